/*
 * Binds a loaded window's date label, time label and 12-hour option by name, and rewrites the
 * lines on each tick only when their text would change. The constructor also makes a switch of the
 * option fire the window's Timer1 at once.
 */
#include "windows/time_lines.h"

#include "clockdisplay/clockdisplay.h"

namespace windows {

TimeLines::TimeLines(const widgets::Controls &controls)
    : dspdate(controls.get<widgets::Label>("dspdate")), dsptime(controls.get<widgets::Label>("dsptime")),
      twelveHour(controls.get<widgets::OptionButton>("outtime", 0))
{
    // Element 0 is toggled either way, whichever button the user picks.
    auto *timer = controls.get<runtime::Timer>("Timer1");
    // The time line thus follows a switch without waiting for the next tick.
    QObject::connect(twelveHour, &QAbstractButton::toggled, timer, &runtime::Timer::tickNow);
}

void showTime(TimeLines &lines, const runtime::Clock &now)
{
    const QDate date = now().date();
    if (date != lines.shownDate) {
        lines.dspdate->setCaption(clockdisplay::dateLine(date));
        lines.shownDate = date;
    }
    // Element 0 holding -1 is the 12-hour choice.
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
