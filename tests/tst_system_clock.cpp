// The system clock works the local time out once a second and reuses the
// offset from UTC within it. Read across the moments where the offset
// changes, one clock must tell the same local date and time as the C library
// at every reading. (Qt 6.8's own conversion puts a moment before 1970 with a
// fraction of a second in the next whole second, so it is no reference there.)

#include "runtime/dates.h"

#include <QTest>
#include <QTimeZone>
#include <cmath>
#include <ctime>

namespace {

// Runs the test under a time zone of its own and puts the suite's back after.
class Zone {
public:
    explicit Zone(const QByteArray &zone) : saved_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~Zone()
    {
        qputenv("TZ", saved_);
        tzset();
    }

private:
    QByteArray saved_;
};

// The offset from UTC in seconds that the C library gives for a moment: the
// offset of the whole second it falls in, counted down before 1970 too.
int cOffset(qint64 msecsSinceEpoch)
{
    const auto second = time_t(std::floor(double(msecsSinceEpoch) / 1000));
    std::tm local{};
    localtime_r(&second, &local);
    return int(local.tm_gmtoff);
}

// The local date and time at a moment, by that offset: the date and time of
// the moment in UTC moved on by it.
QDateTime cLocalTime(qint64 msecsSinceEpoch)
{
    const QDateTime inUtc = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, QTimeZone::utc());
    return inUtc.addSecs(cOffset(msecsSinceEpoch));
}

qint64 utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc()).toMSecsSinceEpoch();
}

} // namespace

class TestSystemClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agreesWithLocalTimeAcrossOffsetChanges_data();
    void agreesWithLocalTimeAcrossOffsetChanges();
    void readsTheSystemClock();
};

void TestSystemClock::agreesWithLocalTimeAcrossOffsetChanges_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("change"); // the moment the offset changes, UTC

    QTest::newRow("Berlin, into summer time") << QByteArray("Europe/Berlin") << utc(2026, 3, 29, 1, 0);
    QTest::newRow("Berlin, back to winter time") << QByteArray("Europe/Berlin") << utc(2026, 10, 25, 1, 0);
    QTest::newRow("St. John's, half-hour offset") << QByteArray("America/St_Johns") << utc(2026, 3, 8, 5, 30);
    QTest::newRow("Lord Howe, half-hour shift") << QByteArray("Australia/Lord_Howe") << utc(2026, 4, 4, 15, 0);
    // Before 1970 the milliseconds since the epoch are negative: the moment
    // 1 ms before the change still falls in the second before it.
    QTest::newRow("New York, back to standard time in 1969")
        << QByteArray("America/New_York") << utc(1969, 10, 26, 6, 0);
}

void TestSystemClock::agreesWithLocalTimeAcrossOffsetChanges()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, change);
    const Zone inZone(zone);

    runtime::SystemClock clock;
    for (const qint64 step : {-3'600'000LL, -1'001LL, -1LL, 0LL, 1LL, 999LL, 1'000LL, 3'600'000LL}) {
        const qint64 moment = change + step;
        const QDateTime expected = cLocalTime(moment);
        const QDateTime read = clock.at(moment);
        const QByteArray where = QByteArray::number(step) + " ms from the change";
        QVERIFY2(read.date() == expected.date(), where + ": " + read.date().toString(Qt::ISODate).toLatin1());
        QVERIFY2(read.time() == expected.time(), where + ": " + read.time().toString(Qt::ISODateWithMs).toLatin1());
        QVERIFY2(read.offsetFromUtc() == cOffset(moment), where);
        QCOMPARE(read.toMSecsSinceEpoch(), moment);
    }
    // The offsets either side really differ, so a clock that kept its first
    // offset would have failed above.
    QVERIFY(cOffset(change - 1) != cOffset(change));
}

void TestSystemClock::readsTheSystemClock()
{
    runtime::Clock now = runtime::systemClock();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QDateTime read = now();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(read.toMSecsSinceEpoch() >= before);
    QVERIFY(read.toMSecsSinceEpoch() <= after);
    // The suite runs in Tokyo time.
    QCOMPARE(read.offsetFromUtc(), 9 * 3600);
}

QTEST_GUILESS_MAIN(TestSystemClock)
#include "tst_system_clock.moc"
