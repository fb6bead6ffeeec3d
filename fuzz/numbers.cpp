// Fuzzes the strict and the lenient number reading and the favourite number
// that the fortune draw takes from them.
//
// Properties, for any text:
// - the strict reading either gives a value or raises the type-mismatch or the
//   overflow error; the lenient reading and nothing else raises nothing at
//   all; no other exception escapes;
// - where the strict reading accepts, the lenient one gives the same value;
// - both agree with std::strtod in the C locale (the process never changes
//   its locale) on the text without its blanks, whenever that text is made of
//   the characters of a plain decimal number only;
// - a favourite number lies within half a unit of the strict value, which is
//   in 0..9, and a tie goes to the even neighbour; no favourite number means
//   the strict value is out of range; the fortune takes that number into wsuu
//   and tells the three cases apart in the same way.

#include "fortune/draw.h"
#include "fortune/fortune.h"
#include "runtime/numeric.h"
#include "runtime/runtime_error.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

[[noreturn]] void broken(const char *property, const QString &text)
{
    std::fprintf(stderr, "property broken: %s\ntext: \"%s\"\n", property, text.toUtf8().constData());
    std::abort();
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

bool isPlainNumberCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E';
}

// The text without blanks at either end, when what is left is made of the
// characters of a plain decimal number only.
std::optional<QByteArray> plainCore(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    for (qsizetype i = first; i < last; ++i)
        if (!isPlainNumberCharacter(text[i]))
            return std::nullopt;
    return text.mid(first, last - first).toLatin1();
}

bool same(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    double strict = 0;
    const auto strictError = runtime::trap([&] { strict = runtime::toDouble(text); });
    if (strictError && strictError != runtime::ErrorKind::TypeMismatch && strictError != runtime::ErrorKind::Overflow)
        broken("the strict reading raised an error other than type mismatch or overflow", text);

    double lenient = 0;
    if (runtime::trap([&] { lenient = runtime::leadingNumber(text); }))
        broken("the lenient reading raised an error", text);

    if (!strictError && !same(strict, lenient))
        broken("the lenient reading disagrees where the strict one accepts", text);

    if (const auto core = plainCore(text)) {
        char *end = nullptr;
        const double reference = std::strtod(core->constData(), &end);
        const bool whole = !core->isEmpty() && end == core->constData() + core->size();
        if (!whole && !strictError)
            broken("the strict reading accepts what strtod does not read whole", text);
        if (whole) {
            if (std::isinf(reference) ? strictError != runtime::ErrorKind::Overflow
                                      : strictError || !same(strict, reference))
                broken("the strict reading disagrees with strtod", text);
            if (!same(lenient, reference))
                broken("the lenient reading disagrees with strtod", text);
        }
    }

    std::optional<runtime::Int16> favourite;
    const auto favouriteError = runtime::trap([&] { favourite = fortune::favouriteNumber(text); });
    if (favouriteError != strictError)
        broken("the favourite number fails otherwise than the strict reading", text);

    fortune::Fortune state;
    state.wsuu = 17;
    const fortune::Number taken = state.takeNumber(text);
    const fortune::Number expected = strictError ? fortune::Number::NotANumber
                                     : favourite ? fortune::Number::InRange
                                                 : fortune::Number::OutOfRange;
    if (taken != expected)
        broken("the fortune takes the favourite number otherwise than it reads", text);
    if (state.wsuu.value() != (favourite ? favourite->value() : 17))
        broken("the fortune stored another favourite number, or one out of range", text);
    if (strictError)
        return 0;
    const bool inRange = strict >= 0 && strict <= 9;
    if (favourite.has_value() != inRange)
        broken("the favourite number disagrees with the range 0..9", text);
    if (favourite) {
        const int n = favourite->value();
        const double distance = std::fabs(strict - n);
        if (distance > 0.5 || (distance == 0.5 && n % 2 != 0))
            broken("the favourite number is not the strict value rounded half to even", text);
    }
    return 0;
}
