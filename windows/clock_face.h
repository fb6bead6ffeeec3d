#pragma once
// The clock tick shared by both windows: each window keeps its own date and
// time labels and its own 12-hour option, and hands them in.

#include "toolkit/controls.h"
#include "toolkit/dates.h"

namespace windows {

struct ClockFace {
    tk::Label *dspdate = nullptr;
    tk::Label *dsptime = nullptr;
    const tk::OptionButton *twelveHour = nullptr;  // element 0 of outtime
};

// Rewrites the date line, then the time line, from two separate readings of
// the clock, the date first. The option is read afresh on every tick. A label
// whose text did not change is not repainted.
void Timer1_Timer(const ClockFace &face, const tk::Clock &now);

} // namespace windows
