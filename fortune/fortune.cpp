/*
 * Runs the two steps of a press of ＧＯ on the Fortune's own counters and tables; runtime::trap
 * catches any error a step raises, giving NotANumber or Result::error.
 */
#include "fortune/fortune.h"

#include "fortune/draw.h"

namespace fortune {

void Fortune::setunsei()
{
    fortune::setunsei(unseimsg, luckycolor, ketsueki);
}

Number Fortune::takeNumber(QStringView boxText)
{
    std::optional<runtime::Int16> number;
    if (runtime::trap([&] { number = favouriteNumber(boxText); }))
        return Number::NotANumber;
    if (!number)
        return Number::OutOfRange;
    wsuu = *number;
    return Number::InRange;
}

Result Fortune::draw(int second)
{
    Result result;
    result.error = runtime::trap([&] {
        wsec = second;
        advance(wsec, wsuu);
        QString line = unseimsg.at(messageIndex(wsec));
        result.secdisp = line;
        const runtime::Int16 k = colourIndex(wsec, wketsu);
        // The message alone is stored first, so if the colour lookup raises, secdisp still holds
        // the message beside the error.
        line += luckycolor.at(k.value());
        result.secdisp = line;
        result.secdisp2 = ketsueki.at(wketsu.value());
    });
    return result;
}

} // namespace fortune
