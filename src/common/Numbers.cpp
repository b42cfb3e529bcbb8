/*
 * Reads a leading number from text and writes numbers with a space before non-negative values and
 * a space after every value. leadingNumber accepts optional spaces or tabs, a sign, digits with an
 * optional fraction, and an exponent only when it has digits. It gives 0 when it finds no digits
 * or the value is not finite. Whole values print without a fraction. roundHalfEven and toInt16
 * clamp instead of overflowing.
 */
#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Numbers
{

double leadingNumber(const QString& text)
{
    // toLatin1 turns characters outside Latin-1 into '?', which stops the scan like any other
    // non-digit.
    const QByteArray bytes = text.toLatin1();
    const char* s = bytes.constData();
    const int n = bytes.size();
    int i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    const int start = i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // For example, "-.e5" holds no digits and gives 0.
    if (digits == 0)
        return 0.0;
    int end = i;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        int expDigits = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9') {
            ++j;
            ++expDigits;
        }
        // An exponent without digits is left off: "3.5e" and "2e+x" parse as 3.5 and 2.
        if (expDigits > 0)
            end = j;
    }
    const QByteArray number(s + start, end - start);
    bool ok = false;
    const double v = number.toDouble(&ok);
    // Overflowing text such as "1e999" reads as infinity and so gives 0.
    if (!ok || !std::isfinite(v))
        return 0.0;
    return v;
}

namespace
{

template <typename Real> QString formatReal(Real value)
{
    if (!std::isfinite(value))
        return QStringLiteral(" 0 ");
    // Below 1e15 a whole value fits qint64 exactly: 42.0 gives " 42 " and -3.0 gives "-3 ".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return numberText(qint64(value));
    char buf[64];
    // to_chars without a format writes the shortest text that reads back as the same value, so
    // 0.1f prints "0.1" in the float overload.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    return (value < 0 ? QString() : QStringLiteral(" ")) + text + QLatin1Char(' ');
}

} // namespace

QString numberText(double value)
{
    return formatReal(value);
}

QString numberText(float value)
{
    return formatReal(value);
}

QString numberText(qint64 value)
{
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value) +
           QLatin1Char(' ');
}

QString numberText(int value)
{
    return numberText(qint64(value));
}

qint64 roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    // 9e18 lies below the qint64 maximum, so the cast after clamping is always defined.
    constexpr double limit = 9.0e18;
    if (value > limit)
        return qint64(limit);
    if (value < -limit)
        return qint64(-limit);
    // For example, 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

qint16 toInt16(double value)
{
    // Out-of-range values saturate: 40000.0 gives 32767.
    const qint64 v = roundHalfEven(value);
    if (v > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (v < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return qint16(v);
}

} // namespace Numbers
