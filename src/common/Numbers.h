#pragma once

#include <QString>
#include <QtGlobal>

// The number conventions of every file the program writes and reads.
namespace Numbers
{

// Leading-number parse: leading blanks skipped, the longest prefix that forms a decimal number
// (sign, digits, one point, an exponent when digits follow it) taken, 0 when there is none.
// " 12.75 abc" gives 12.75.
double leadingNumber(const QString& text);

// A number as the files hold it: one space before it when not negative (the minus sign in that
// place otherwise) and one space after it. Whole values have no point; other values take the
// shortest decimal that reads back to the same value: " 3 ", "-1 ", " 2.5 ".
QString numberText(double value);
QString numberText(float value);
QString numberText(qint64 value);
QString numberText(int value);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
qint64 roundHalfEven(double value);

// A whole number read from a file into a 16-bit field: rounded half to even, then clamped to
// the range of the field so that an out-of-range value can never wrap around.
qint16 toInt16(double value);

} // namespace Numbers
