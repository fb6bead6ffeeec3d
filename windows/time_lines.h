#pragma once
// The date and time lines of a window and the tick that rewrites them, the
// same for both windows: each window keeps its own date and time labels, its
// own 12-hour option and its own Timer1, found by their names.

#include "widgets/builder.h"
#include "widgets/controls.h"
#include "runtime/dates.h"

#include <QDate>
#include <QTime>

namespace windows {

struct TimeLines {
    TimeLines() = default;
    // Takes dspdate, dsptime, element 0 of outtime and Timer1. A change of the
    // option brings Timer1's next tick forward to at once: the option has no
    // handler of its own, and the new form shows as soon as the timer ticks.
    explicit TimeLines(const widgets::Controls &controls);

    widgets::Label *dspdate = nullptr;
    widgets::Label *dsptime = nullptr;
    const widgets::OptionButton *twelveHour = nullptr; // element 0 of outtime

    // What the lines were last made from. A tick may come within a second
    // that is already shown (brought forward by the option or by a clock that
    // was set), and the date changes once a day, so a tick that would make the
    // same text again leaves the label as it is. A window binds them afresh at
    // every load, so the first tick after a load always writes both lines.
    QDate shownDate;
    QTime shownSecond;
    bool shownTwelveHour = false;
};

// Rewrites the date line, then the time line, from two separate readings of
// the clock, the date first. The option is read afresh on every tick. A line
// is formatted and set only when its date, its second or the 12-hour choice
// differs from what it shows.
void showTime(TimeLines &lines, const runtime::Clock &now);

} // namespace windows
