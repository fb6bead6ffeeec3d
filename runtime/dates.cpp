#include "runtime/dates.h"

#include "runtime/runtime_error.h"

#include <QTimeZone>
#include <ctime>

namespace runtime {
namespace {

// Reads 1..maxDigits ASCII digits at pos; returns -1 when there are none.
int readNumber(QStringView s, qsizetype &pos, int minDigits, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (pos < s.size() && digits < maxDigits && s[pos] >= u'0' && s[pos] <= u'9') {
        value = value * 10 + (s[pos].unicode() - u'0');
        ++pos;
        ++digits;
    }
    return digits >= minDigits ? value : -1;
}

} // namespace

QDate dateValue(QStringView text)
{
    qsizetype pos = 0;
    const int year = readNumber(text, pos, 3, 4);
    if (year < 100 || pos >= text.size())
        throw RuntimeError(ErrorKind::InvalidDate);
    const QChar separator = text[pos];
    if (separator != u'/' && separator != u'-')
        throw RuntimeError(ErrorKind::InvalidDate);
    ++pos;
    const int month = readNumber(text, pos, 1, 2);
    if (month < 0 || pos >= text.size() || text[pos] != separator)
        throw RuntimeError(ErrorKind::InvalidDate);
    ++pos;
    const int day = readNumber(text, pos, 1, 2);
    if (day < 0)
        throw RuntimeError(ErrorKind::InvalidDate);
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    if (pos != text.size() || !QDate::isValid(year, month, day))
        throw RuntimeError(ErrorKind::InvalidDate);
    return QDate(year, month, day);
}

int weekdayOf(QDate date)
{
    // QDate counts Monday as 1 and Sunday as 7.
    return date.dayOfWeek() % 7 + 1;
}

// Qt 6.5 names local time and fixed offsets as kinds of time zone and later
// deprecates the Qt::TimeSpec overloads, which are all that Qt 6.4 has.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
QDateTime localTimeAt(qint64 msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, QTimeZone::LocalTime);
}

QDateTime offsetTimeAt(qint64 msecsSinceEpoch, int offsetFromUtc)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, QTimeZone::fromSecondsAheadOfUtc(offsetFromUtc));
}
#else
QDateTime localTimeAt(qint64 msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::LocalTime);
}

QDateTime offsetTimeAt(qint64 msecsSinceEpoch, int offsetFromUtc)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, offsetFromUtc);
}
#endif

Clock systemClock()
{
    return SystemClock();
}

QDateTime SystemClock::operator()()
{
    return at(QDateTime::currentMSecsSinceEpoch());
}

QDateTime SystemClock::at(qint64 msecsSinceEpoch)
{
    // The whole second the moment falls in, rounded down before 1970 too.
    const qint64 second = msecsSinceEpoch / 1000 - (msecsSinceEpoch % 1000 < 0 ? 1 : 0);
    if (second != second_) {
        // The C library's offset for that second, asked for as Qt asks for
        // local time (the zone read afresh, then the broken-down time), but
        // without turning it into a local date and time and back through
        // mktime, which costs several times as much at every second.
        const auto t = std::time_t(second);
        std::tm local{};
        tzset();
        offsetFromUtc_ = localtime_r(&t, &local) ? int(local.tm_gmtoff) : localTimeAt(second * 1000).offsetFromUtc();
        second_ = second;
    }
    return offsetTimeAt(msecsSinceEpoch, offsetFromUtc_);
}

} // namespace runtime
