#include "SolidButton.h"

#include <QColor>
#include <QPushButton>

namespace SolidButton
{

void paint(QPushButton* button, const QColor& colour)
{
    // A border in the sheet makes the sheet draw the whole button, so the style adds no gradient.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 2px; }"
                       "QPushButton:pressed { background: %2; }")
            .arg(colour.name(), colour.darker(150).name()));
}

void clear(QPushButton* button)
{
    button->setStyleSheet(QString());
}

} // namespace SolidButton
