#include "windows/time_lines.h"

#include "clockdisplay/clockdisplay.h"

namespace windows {

void showTime(TimeLines &lines, const tk::Clock &now)
{
    const QDate date = now().date();
    if (date != lines.shownDate) {
        lines.dspdate->setCaption(clockdisplay::dateLine(date));
        lines.shownDate = date;
    }
    const bool twelveHour = lines.twelveHour->Value() == -1;
    const QTime time = now().time();
    // The line shows whole seconds; the milliseconds never reach it.
    const QTime second(time.hour(), time.minute(), time.second());
    if (second != lines.shownSecond || twelveHour != lines.shownTwelveHour) {
        lines.dsptime->setCaption(clockdisplay::timeLine(second, twelveHour));
        lines.shownSecond = second;
        lines.shownTwelveHour = twelveHour;
    }
}

} // namespace windows
