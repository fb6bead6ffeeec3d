#pragma once
// Date services of the Japanese locale, as far as the program needs them:
// reading a typed year/month/day, the weekday of a date, and the clock that
// tells the current date and time.

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <functional>

namespace tk {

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

Clock systemClock();

} // namespace tk
