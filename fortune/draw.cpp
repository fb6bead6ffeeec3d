#include "fortune/draw.h"

#include "runtime/numeric.h"

#include <cstdlib>

namespace fortune {

std::optional<runtime::Int16> favouriteNumber(QStringView text)
{
    // The lower and the upper bound are each tested on a reading of their own,
    // and the stored value comes from the lenient reading; for any text that
    // passes the strict reading all three agree.
    const double low = runtime::toDouble(text);
    const double high = runtime::toDouble(text);
    if (low < 0 || high > 9)
        return std::nullopt;
    return runtime::toInt16(runtime::leadingNumber(text));
}

void advance(runtime::Int16 &wsec, runtime::Int16 &wsuu)
{
    // The step is computed in full before anything is stored, so an overflow
    // leaves wsuu as it was.
    const runtime::Int16 step = (wsuu + 1) * 2 - 3;
    wsuu = step;
    if (wsuu < 0)
        wsuu = 1;
    wsec = wsec + wsuu;
    if (wsec > 59)
        wsec = wsec - 59;
}

int messageIndex(runtime::Int16 wsec)
{
    constexpr int messages = 61;
    return (wsec.value() % messages + messages) % messages;
}

runtime::Int16 colourIndex(runtime::Int16 wsec, runtime::Int16 wketsu)
{
    runtime::Int16 k = wsec + wketsu;
    if (k > 11) {
        // The last character of k written in decimal, as a number.
        const runtime::Int16 lastDigit = std::abs(k.value()) % 10;
        k = lastDigit + wketsu;
    }
    return k;
}

} // namespace fortune
