#include "runtime/wall_clock.h"

#include <QSocketNotifier>

#ifdef __linux__
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <limits>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace runtime {

WallClockWatch::WallClockWatch(QObject *parent) : QObject(parent)
{
#ifdef __linux__
    fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0)
        return;
    if (!arm()) {
        close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &WallClockWatch::heard);
#endif
}

WallClockWatch::~WallClockWatch()
{
    // The event loop stops watching the descriptor before it is closed.
    delete notifier_;
#ifdef __linux__
    if (fd_ >= 0)
        close(fd_);
#endif
}

bool WallClockWatch::arm()
{
#ifdef __linux__
    // The latest moment there is: the timer never runs out, and is only ever
    // cancelled.
    itimerspec never{};
    never.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) == 0;
#else
    return false;
#endif
}

void WallClockWatch::heard()
{
#ifdef __linux__
    // The read fails with ECANCELED once for each time the clock was set
    // (however often since the last read) and leaves the timer disarmed.
    std::uint64_t expirations = 0;
    if (read(fd_, &expirations, sizeof expirations) < 0 && errno == ECANCELED) {
        arm();
        Q_EMIT set();
    }
#endif
}

} // namespace runtime
