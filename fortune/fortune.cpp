#include "fortune/fortune.h"

#include "fortune/draw.h"

#include <new>

namespace fortune {

void Fortune::setunsei()
{
    fortune::setunsei(unseimsg, luckycolor, ketsueki);
}

Number Fortune::takeNumber(QStringView boxText)
{
    try {
        const std::optional<tk::Int16> number = favouriteNumber(boxText);
        if (!number)
            return Number::OutOfRange;
        wsuu = *number;
        return Number::InRange;
    } catch (const tk::RuntimeError &) {
        return Number::NotANumber;
    } catch (const std::bad_alloc &) {
        return Number::NotANumber;
    }
}

Result Fortune::draw(int second)
{
    Result result;
    try {
        wsec = second;
        advance(wsec, wsuu);
        QString line = unseimsg.at(messageIndex(wsec));
        result.secdisp = line;
        const tk::Int16 k = colourIndex(wsec, wketsu);
        line += luckycolor.at(k.value());
        result.secdisp = line;
        result.secdisp2 = ketsueki.at(wketsu.value());
    } catch (const tk::RuntimeError &e) {
        result.error = e.kind();
    } catch (const std::bad_alloc &) {
        result.error = tk::ErrorKind::OutOfMemory;
    }
    return result;
}

} // namespace fortune
