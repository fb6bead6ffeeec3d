#include "runtime/numeric.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace runtime {
namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Length of the decimal number at the start of s (0 when there is none).
qsizetype numberLength(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(s[i].unicode())) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isDigit(s[i].unicode())) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it; "2e" reads as 2.
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        const qsizetype first = j;
        while (j < n && isDigit(s[j].unicode()))
            ++j;
        if (j > first)
            i = j;
    }
    return i;
}

// Whether a number that does not fit a double is too large rather than too
// small: its first significant digit stands at or left of the units place once
// the exponent is applied. An exponent beyond 10^12 counts as 10^12, so the
// sum cannot overflow; numbers that far out are nowhere near the boundary.
bool isTooLarge(const QByteArray &number)
{
    qsizetype i = 0;
    const qsizetype n = number.size();
    if (number[i] == '+' || number[i] == '-')
        ++i;
    // The digits are counted without the point; the first significant one
    // then stands at decimal position integerDigits - 1 - firstSignificant
    // (0 for units, 1 for tens, -1 for tenths).
    long long integerDigits = 0;
    long long digits = 0;
    long long firstSignificant = -1;
    bool afterPoint = false;
    for (; i < n && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (firstSignificant < 0 && number[i] != '0')
            firstSignificant = digits;
        ++digits;
        if (!afterPoint)
            ++integerDigits;
    }
    long long exponent = 0;
    if (i < n) {
        ++i;
        const bool negative = number[i] == '-';
        if (number[i] == '+' || number[i] == '-')
            ++i;
        for (; i < n; ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    return integerDigits - 1 - firstSignificant + exponent >= 0;
}

// Reads a number that numberLength has accepted, in the same way whatever the
// process's locale says: std::strtod would take the decimal mark from
// LC_NUMERIC and stop at the point in a German or Turkish locale. A number too
// small for a double reads as 0 and keeps its sign; one too large is infinite.
double parse(QStringView number)
{
    // The number is plain ASCII by construction, so Latin-1 is exact.
    const QByteArray ascii = number.toLatin1();
    // from_chars takes no plus sign.
    const char *first = ascii.constData();
    const char *last = first + ascii.size();
    const bool negative = *first == '-';
    if (*first == '+')
        ++first;
    double value = 0;
    [[maybe_unused]] const auto [end, error] = std::from_chars(first, last, value);
    Q_ASSERT(end == last);
    if (error == std::errc::result_out_of_range) {
        const double magnitude = isTooLarge(ascii) ? HUGE_VAL : 0.0;
        return negative ? -magnitude : magnitude;
    }
    return value;
}

qsizetype skipBlanks(QStringView s, qsizetype i)
{
    while (i < s.size() && isBlank(s[i].unicode()))
        ++i;
    return i;
}

} // namespace

double toDouble(QStringView text)
{
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype length = numberLength(text.mid(start));
    if (length == 0 || skipBlanks(text, start + length) != text.size())
        throw RuntimeError(ErrorKind::TypeMismatch);
    const double value = parse(text.mid(start, length));
    if (std::isinf(value))
        throw RuntimeError(ErrorKind::Overflow);
    return value;
}

double leadingNumber(QStringView text)
{
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype length = numberLength(text.mid(start));
    return length == 0 ? 0.0 : parse(text.mid(start, length));
}

Int16 toInt16(double value)
{
    // nearbyint follows the current rounding mode, which is round-half-even.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        throw RuntimeError(ErrorKind::Overflow);
    return Int16(static_cast<long long>(rounded));
}

} // namespace runtime
