#pragma once
// A window's timer, and when it ticks. A timer that shows the time of day
// ticks as each second of the wall clock begins, so that each new second shows
// as it starts and the program sleeps in between; any other ticks at a fixed
// interval. The first tick comes a set time after the timer starts.
//
// The waits are on the steady clock, which QTimer waits on too: it runs on
// when the wall clock is set and stands still while the machine sleeps. A
// wait for the next second is never longer than a second, so a wall clock
// set without word, or a machine waking from sleep, shows within a second;
// word that the wall clock was set (WallClockWatch) brings the tick forward
// to at once.

#include "runtime/dates.h"

#include <QTimer>
#include <functional>
#include <optional>

namespace runtime {

// Milliseconds on the steady clock, from a start of its own. Tests install
// one that moves only when they move it, beside a pinned wall clock.
using SteadyClock = std::function<qint64()>;
SteadyClock steadyClock();

struct TickSchedule {
    int first = 0;           // milliseconds from the start to the first tick
    int every = 0;           // milliseconds between ticks after the first, or
    bool eachSecond = false; // a tick as each second of the wall clock begins
};

class Timer final : public QTimer {
    Q_OBJECT
public:
    Timer(TickSchedule schedule, QObject *parent);

    const TickSchedule &schedule() const { return schedule_; }

    // Starts the ticks, the first one schedule().first from now. The clocks
    // are read on every wait and must outlive the timer.
    void begin(const Clock &now, const SteadyClock &steady);
    // The next tick comes at once, for what it shows has changed before the
    // next second: the 12/24-hour choice, or the wall clock was set. Does
    // nothing to a stopped timer.
    void tickNow();
    // The wait has run out: the real timer's timeout, or a test's steady
    // clock reaching due(). Ticks, unless neither clock has got there yet.
    void expire();
    // When the current wait runs out, on the steady clock.
    qint64 due() const { return due_; }

Q_SIGNALS:
    // The tick itself, on which the window's handler runs.
    void tick();

private:
    void waitFrom(qint64 steadyNow, qint64 ms);

    TickSchedule schedule_;
    const Clock *now_ = nullptr;
    const SteadyClock *steady_ = nullptr;
    qint64 due_ = 0;
    // The second of the wall clock, in milliseconds since 1970-01-01 UTC, that
    // the current wait is for.
    std::optional<qint64> second_;
};

} // namespace runtime
