#include "windows/clock_face.h"

#include "clock/display.h"

namespace windows {

void Timer1_Timer(const ClockFace &face, const tk::Clock &now)
{
    face.dspdate->setText(clockdisplay::dateLine(now().date()));
    const bool twelveHour = face.twelveHour->Value() == -1;
    face.dsptime->setText(clockdisplay::timeLine(now().time(), twelveHour));
}

} // namespace windows
