#pragma once
// The clock tick shared by both windows: each window keeps its own date and
// time labels and its own 12-hour option, and hands them in.

#include "toolkit/controls.h"
#include "toolkit/dates.h"

#include <QDate>
#include <QTime>

namespace windows {

struct ClockFace {
    ClockFace() = default;
    ClockFace(tk::Label *date, tk::Label *time, const tk::OptionButton *twelve)
        : dspdate(date), dsptime(time), twelveHour(twelve)
    {
    }

    tk::Label *dspdate = nullptr;
    tk::Label *dsptime = nullptr;
    const tk::OptionButton *twelveHour = nullptr;  // element 0 of outtime

    // What the lines were last made from. The timer ticks ten times a second
    // but the lines change once a second, so a tick that would make the same
    // text again leaves the labels as they are. A window binds a fresh face at
    // every load, so the first tick after a load always writes both lines.
    QDate shownDate;
    QTime shownSecond;
    bool shownTwelveHour = false;
};

// Rewrites the date line, then the time line, from two separate readings of
// the clock, the date first. The option is read afresh on every tick. A line
// is formatted and set only when its date, its second or the 12-hour choice
// differs from what it shows.
void showTime(ClockFace &face, const tk::Clock &now);

} // namespace windows
