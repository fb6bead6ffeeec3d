#pragma once
// The date and time lines of a window and the tick that rewrites them, the
// same for both windows: each window keeps its own date and time labels and
// its own 12-hour option, and hands them in.

#include "widgets/controls.h"
#include "runtime/dates.h"

#include <QDate>
#include <QTime>

namespace windows {

struct TimeLines {
    TimeLines() = default;
    TimeLines(tk::Label *date, tk::Label *time, const tk::OptionButton *twelve)
        : dspdate(date), dsptime(time), twelveHour(twelve)
    {
    }

    tk::Label *dspdate = nullptr;
    tk::Label *dsptime = nullptr;
    const tk::OptionButton *twelveHour = nullptr; // element 0 of outtime

    // What the lines were last made from. The timer ticks ten times a second
    // but the lines change once a second, so a tick that would make the same
    // text again leaves the labels as they are. A window binds them afresh at
    // every load, so the first tick after a load always writes both lines.
    QDate shownDate;
    QTime shownSecond;
    bool shownTwelveHour = false;
};

// Rewrites the date line, then the time line, from two separate readings of
// the clock, the date first. The option is read afresh on every tick. A line
// is formatted and set only when its date, its second or the 12-hour choice
// differs from what it shows.
void showTime(TimeLines &lines, const tk::Clock &now);

} // namespace windows
