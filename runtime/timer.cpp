#include "runtime/timer.h"

#include <chrono>

namespace runtime {

SteadyClock steadyClock()
{
    // CLOCK_MONOTONIC on Linux, as QTimer's.
    return [] {
        const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
    };
}

Timer::Timer(TickSchedule schedule, QObject *parent) : QTimer(parent), schedule_(schedule)
{
    // A coarse timer may fire up to 5 % of its wait early or late, which
    // would put the new second on the screen up to 50 ms after it began.
    setTimerType(Qt::PreciseTimer);
    setSingleShot(true);
    setInterval(schedule_.first);
    connect(this, &QTimer::timeout, this, &Timer::expire);
}

void Timer::begin(const Clock &now, const SteadyClock &steady)
{
    now_ = &now;
    steady_ = &steady;
    second_.reset();
    waitFrom((*steady_)(), schedule_.first);
}

void Timer::tickNow()
{
    if (!isActive())
        return;
    second_.reset();
    waitFrom((*steady_)(), 0);
}

void Timer::expire()
{
    const qint64 steadyNow = (*steady_)();
    if (steadyNow < due_) {
        waitFrom(steadyNow, due_ - steadyNow);
        return;
    }
    if (schedule_.eachSecond) {
        const qint64 wall = (*now_)().toMSecsSinceEpoch();
        // The wall clock may run a little slow against the steady one (a time
        // service slews it so) and the wait end just before the second it was
        // for: the tick then waits for that second rather than show the last
        // one again. A wall clock set back further than a second ticks now.
        if (second_ && wall < *second_ && *second_ - wall <= 1000) {
            waitFrom(steadyNow, *second_ - wall);
            return;
        }
        const qint64 sinceSecond = wall % 1000 < 0 ? wall % 1000 + 1000 : wall % 1000;
        second_ = wall - sinceSecond + 1000;
        waitFrom(steadyNow, *second_ - wall);
    } else {
        // A fixed interval counts from when the ticks were due, so late wakeups
        // do not add up; one that is later than a whole interval starts afresh.
        const qint64 next = due_ + schedule_.every > steadyNow ? due_ + schedule_.every : steadyNow + schedule_.every;
        waitFrom(steadyNow, next - steadyNow);
    }
    // The next wait is set before the handler runs, which may unload the
    // window and stop the timer.
    Q_EMIT tick();
}

void Timer::waitFrom(qint64 steadyNow, qint64 ms)
{
    due_ = steadyNow + ms;
    start(int(ms));
}

} // namespace runtime
