/*
 * Writes a face's date line and then its time line from the clock on each tick, and formats and
 * sets a line only when the date, the whole second or the 12-hour choice has changed since it was
 * last written.
 */
#include "windows/clock_face.h"

#include "clock/display.h"

namespace windows {

void showTime(ClockFace &face, const tk::Clock &now)
{
    const QDate date = now().date();
    if (date != face.shownDate) {
        face.dspdate->setText(clockdisplay::dateLine(date));
        face.shownDate = date;
    }
    // Element 0 of outtime holding -1 is taken as the 12-hour choice; any other value gives the
    // 24-hour line.
    const bool twelveHour = face.twelveHour->Value() == -1;
    const QTime time = now().time();
    // The line shows whole seconds; the milliseconds never reach it.
    const QTime second(time.hour(), time.minute(), time.second());
    if (second != face.shownSecond || twelveHour != face.shownTwelveHour) {
        face.dsptime->setText(clockdisplay::timeLine(second, twelveHour));
        face.shownSecond = second;
        face.shownTwelveHour = twelveHour;
    }
}

} // namespace windows
