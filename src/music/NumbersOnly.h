#pragma once

#include <QString>
#include <optional>

class QLineEdit;

namespace NumbersOnly
{

// Only the digits 0 to 9 can be typed or pasted into the box, and it has no context menu.
void makeNumbersOnly(QLineEdit* box);

// The box's number as a 16-bit value; std::nullopt when the box is empty or the number does
// not fit.
std::optional<qint16> value16(const QString& text);

} // namespace NumbersOnly
