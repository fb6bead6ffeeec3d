#pragma once
// Word that the wall clock was set: stepped by hand or by a time service, or
// found moved on when the machine wakes from sleep. Linux says so through a
// timer that the kernel cancels whenever the wall clock is set (a timerfd
// armed with TFD_TIMER_CANCEL_ON_SET, for a moment that never comes), watched
// with the event loop's other descriptors; it costs no wakeup of its own.
// Where there is no such timer no word comes, and a clock that ticks on each
// second finds the new time at its next tick, within a second.

#include <QObject>

class QSocketNotifier;

namespace runtime {

class WallClockWatch final : public QObject {
    Q_OBJECT
public:
    explicit WallClockWatch(QObject *parent = nullptr);
    ~WallClockWatch() override;
    WallClockWatch(const WallClockWatch &) = delete;
    WallClockWatch &operator=(const WallClockWatch &) = delete;

    // Whether the system gives word at all.
    bool watching() const { return fd_ >= 0; }

Q_SIGNALS:
    // The wall clock was set.
    void set();

private:
    bool arm();
    void heard();

    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace runtime
