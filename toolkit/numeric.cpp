#include "toolkit/numeric.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>

namespace tk {
namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Length of the decimal number at the start of s (0 when there is none).
qsizetype numberLength(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(s[i].unicode())) { ++i; ++digits; }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isDigit(s[i].unicode())) { ++i; ++digits; }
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

double parse(QStringView number)
{
    // The number is plain ASCII by construction, so Latin-1 is exact.
    const QByteArray ascii = number.toLatin1();
    return std::strtod(ascii.constData(), nullptr);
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

} // namespace tk
