/*
 * Limits line edits to digits and reads their text back as a non-negative 16-bit number.
 */
#include "NumbersOnly.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace NumbersOnly
{

void makeNumbersOnly(QLineEdit* box)
{
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setContextMenuPolicy(Qt::NoContextMenu);
}

std::optional<qint16> value16(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Empty text fails toInt, and anything below 0 or above 32767, the largest qint16, is refused.
    if (!ok || value < 0 || value > 32767)
        return std::nullopt;
    return qint16(value);
}

} // namespace NumbersOnly
