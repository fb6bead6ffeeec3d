// Fuzzes the weekday lookup: the range test on the plain string, the date
// reading and the weekday it answers with.
//
// Properties, for any entry:
// - the lookup answers, or finds the entry out of range exactly when the range
//   test fails, or finds no date exactly when the date reading fails; nothing
//   escapes it;
// - the date reading either gives a real date of the years 100..9999 or raises
//   the invalid-date error; no other error and no other exception escapes;
// - the weekday of an accepted date agrees with a count of days from
//   1970-01-01, a Thursday, done here without QDate;
// - the date written back as YYYY/MM/DD reads as the same date, and that text
//   is in range exactly when the date is not after 9999/01/01, because for such
//   texts the code-unit order is the order of the dates.

#include "runtime/dates.h"
#include "runtime/runtime_error.h"
#include "weekday/weekday.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *property, const QString &entry)
{
    std::fprintf(stderr, "property broken: %s\nentry: \"%s\"\n", property, entry.toUtf8().constData());
    std::abort();
}

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar, counting
// whole 400-year eras of 146097 days from 1 March of year 0.
long long daysFromCivil(long long y, long long m, long long d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString entry = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const weekday::Lookup lookup = weekday::lookup(entry);
    const bool inRange = weekday::inRange(entry);

    QDate date;
    if (const auto error = runtime::trap([&] { date = runtime::dateValue(entry); })) {
        if (*error != runtime::ErrorKind::InvalidDate)
            broken("the date reading raised an error other than invalid-date", entry);
        if (lookup.outcome != (inRange ? weekday::Lookup::NotADate : weekday::Lookup::OutOfRange))
            broken("the lookup of an entry that is no date neither found it out of range nor no date", entry);
        return 0;
    }
    if (!inRange) {
        if (lookup.outcome != weekday::Lookup::OutOfRange)
            broken("the lookup of an entry out of range did not say so", entry);
    } else if (lookup.outcome != weekday::Lookup::Answer) {
        broken("the lookup of a date in range gave no answer", entry);
    }

    const int y = date.year();
    const int m = date.month();
    const int d = date.day();
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        broken("the date reading accepted no real date of the years 100..9999", entry);

    // 1970-01-01 was a Thursday, weekday 5 when Sunday is 1.
    const long long days = daysFromCivil(y, m, d);
    const int expected = int(((days + 4) % 7 + 7) % 7) + 1;
    if (runtime::weekdayOf(date) != expected)
        broken("the weekday disagrees with the day count from 1970-01-01", entry);
    if (inRange && lookup.answer != weekday::answer(expected))
        broken("the lookup answers with another weekday than the day count's", entry);

    const QString canonical = QString::asprintf("%04d/%02d/%02d", y, m, d);
    if (runtime::dateValue(canonical) != date)
        broken("the date written as YYYY/MM/DD reads as another date", entry);
    const bool notAfterUpperBound = daysFromCivil(y, m, d) <= daysFromCivil(9999, 1, 1);
    if (weekday::inRange(canonical) != notAfterUpperBound)
        broken("the range test on YYYY/MM/DD disagrees with the order of the dates", entry);
    return 0;
}
