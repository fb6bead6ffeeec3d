#pragma once
// Date services of the Japanese locale, as far as the program needs them:
// reading a typed year/month/day, the weekday of a date, and the clock that
// tells the current date and time.

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <functional>
#include <limits>

namespace runtime {

// The date a typed text denotes. Accepted: a year of 3 or 4 digits from 100 to
// 9999, a month and a day of one or two digits, separated by "/" or by "-"
// (the same one twice), optionally followed by U+0020 blanks - the weekday
// lookup appends one on Enter. Dates are proleptic Gregorian. Anything else,
// a one- or two-digit year included (it is rejected, not guessed), raises the
// invalid-date error.
QDate dateValue(QStringView text);

// Weekday of a date counted from Sunday: 1 is Sunday, 7 is Saturday.
int weekdayOf(QDate date);

// Where the current local date and time come from. The program reads the
// system clock; tests install one that returns pinned values.
using Clock = std::function<QDateTime()>;

// The date and time at a moment given in milliseconds since 1970-01-01 UTC:
// in the local time of the C library (the zone TZ names), and at a fixed
// offset from UTC in seconds.
QDateTime localTimeAt(qint64 msecsSinceEpoch);
QDateTime offsetTimeAt(qint64 msecsSinceEpoch, int offsetFromUtc);

Clock systemClock();

// The system clock behind systemClock(). Each window reads it ten times a
// second, and asking the C library for the local time (the time zone read
// afresh each time) costs many times what reading the clock does; the offset
// from UTC can change only at a whole second, so it is worked out once for
// each second and reused for the readings within it.
class SystemClock {
public:
    QDateTime operator()();
    // The local date and time at a moment given in milliseconds since
    // 1970-01-01 UTC; the reading above passes the clock's current moment.
    QDateTime at(qint64 msecsSinceEpoch);

private:
    qint64 second_ = std::numeric_limits<qint64>::min();
    int offsetFromUtc_ = 0;
};

} // namespace runtime
