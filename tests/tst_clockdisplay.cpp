// The texts and the seconds bar of the live clock, without a window: the date
// line, both forms of the time line and the width of the bar.

#include "clockdisplay/clockdisplay.h"
#include "runtime/runtime_error.h"

#include "raised.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

using runtime::ErrorKind;
using namespace Qt::StringLiterals;

namespace {

// QCOMPARE on floats forgives small differences; the bar must be bit-exact,
// since a one-unit difference is the whole point of the order of operations.
bool sameFloat(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

QByteArray describe(float actual, float expected)
{
    return QByteArray::number(actual, 'g', 9) + " instead of " + QByteArray::number(expected, 'g', 9);
}

} // namespace

class TestClockDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateLine_data();
    void dateLine();
    void timeLines_data();
    void timeLines();
    void barWidth_data();
    void barWidth();
    void laidOutFrameIsExactAtEverySecond();
    void emptyFrameAtEverySecond();
    void frameWidthsThatAreNoNumber();
};

void TestClockDisplay::dateLine_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("line");

    // A whole week, Sunday to Saturday, with one-digit month and day.
    QTest::newRow("Sunday") << QDate(2008, 3, 2) << u"  2008年03月02日(日曜日)  "_s;
    QTest::newRow("Monday") << QDate(2008, 3, 3) << u"  2008年03月03日(月曜日)  "_s;
    QTest::newRow("Tuesday") << QDate(2008, 3, 4) << u"  2008年03月04日(火曜日)  "_s;
    QTest::newRow("Wednesday") << QDate(2008, 3, 5) << u"  2008年03月05日(水曜日)  "_s;
    QTest::newRow("Thursday") << QDate(2008, 3, 6) << u"  2008年03月06日(木曜日)  "_s;
    QTest::newRow("Friday") << QDate(2008, 3, 7) << u"  2008年03月07日(金曜日)  "_s;
    QTest::newRow("Saturday") << QDate(2008, 3, 8) << u"  2008年03月08日(土曜日)  "_s;
    QTest::newRow("two-digit month and day") << QDate(2008, 12, 25) << u"  2008年12月25日(木曜日)  "_s;
    QTest::newRow("year 100 keeps four digits") << QDate(100, 1, 1) << u"  0100年01月01日(金曜日)  "_s;
    QTest::newRow("year 9999") << QDate(9999, 12, 31) << u"  9999年12月31日(金曜日)  "_s;
}

void TestClockDisplay::dateLine()
{
    QFETCH(QDate, date);
    QFETCH(QString, line);
    const QString shown = clockdisplay::dateLine(date);
    QCOMPARE(shown, line);
    // Four-digit year, three-character weekday, two blanks on either side.
    QCOMPARE(shown.size(), 20);
}

void TestClockDisplay::timeLines_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("twelveHour");
    QTest::addColumn<QString>("twentyFourHour");

    QTest::newRow("13:05:09") << QTime(13, 5, 9) << u"  01:05:09 (PM)  "_s << u"  13:05:09  "_s;
    QTest::newRow("midnight") << QTime(0, 0, 0) << u"  12:00:00 (AM)  "_s << u"  00:00:00  "_s;
    QTest::newRow("hour 0") << QTime(0, 7, 30) << u"  12:07:30 (AM)  "_s << u"  00:07:30  "_s;
    QTest::newRow("one-digit hour, minute, second") << QTime(1, 2, 3) << u"  01:02:03 (AM)  "_s << u"  01:02:03  "_s;
    QTest::newRow("last second of the morning") << QTime(11, 59, 59) << u"  11:59:59 (AM)  "_s << u"  11:59:59  "_s;
    QTest::newRow("noon") << QTime(12, 0, 0) << u"  12:00:00 (PM)  "_s << u"  12:00:00  "_s;
    QTest::newRow("hour 12") << QTime(12, 59, 59) << u"  12:59:59 (PM)  "_s << u"  12:59:59  "_s;
    QTest::newRow("13:00:00") << QTime(13, 0, 0) << u"  01:00:00 (PM)  "_s << u"  13:00:00  "_s;
    QTest::newRow("last second of the day") << QTime(23, 59, 59) << u"  11:59:59 (PM)  "_s << u"  23:59:59  "_s;
}

void TestClockDisplay::timeLines()
{
    QFETCH(QTime, time);
    QFETCH(QString, twelveHour);
    QFETCH(QString, twentyFourHour);
    QCOMPARE(clockdisplay::timeLine(time, true), twelveHour);
    QCOMPARE(clockdisplay::timeLine(time, false), twentyFourHour);
}

void TestClockDisplay::barWidth_data()
{
    QTest::addColumn<float>("frame");
    QTest::addColumn<int>("second");
    QTest::addColumn<float>("bar");

    QTest::newRow("7095 twips, second 9") << 7095.0f << 9 << 1064.25f;
    QTest::newRow("7095 twips, second 59") << 7095.0f << 59 << 6976.75f;
    // With a frame of 7000 twips, (7000 / 60) * 7 and (7000 * 7) / 60 round to
    // neighbouring floats; the bar takes the width per second first.
    // The other order would give 0x1.985556p+9f.
    QTest::newRow("quotient first") << 7000.0f << 7 << 0x1.985554p+9f;
}

void TestClockDisplay::barWidth()
{
    QFETCH(float, frame);
    QFETCH(int, second);
    QFETCH(float, bar);
    const float width = clockdisplay::barWidth(frame, second);
    QVERIFY2(sameFloat(width, bar), describe(width, bar).constData());
}

// With the frame as laid out, 7095 twips wide, the width per second is
// exactly 118.25 twips, so every bar from second 0 to 59 is an exact multiple.
void TestClockDisplay::laidOutFrameIsExactAtEverySecond()
{
    for (int second = 0; second <= 59; ++second) {
        const float width = clockdisplay::barWidth(7095.0f, second);
        const float expected = 118.25f * float(second);
        QVERIFY2(sameFloat(width, expected), describe(width, expected).constData());
    }
}

void TestClockDisplay::emptyFrameAtEverySecond()
{
    for (int second = 0; second <= 59; ++second) {
        const float width = clockdisplay::barWidth(0.0f, second);
        QVERIFY2(sameFloat(width, 0.0f), describe(width, 0.0f).constData());
    }
}

// The floating-point status is tested after the division only. Dividing a
// quiet NaN or an infinity by 60 sets no flag, so those widths pass through;
// only a signalling NaN makes the division itself invalid.
void TestClockDisplay::frameWidthsThatAreNoNumber()
{
    // Kept volatile so that the compiler neither folds nor quiets the value.
    volatile float signalling = std::numeric_limits<float>::signaling_NaN();
    QCOMPARE(raised([&] { clockdisplay::barWidth(signalling, 30); }), std::optional(ErrorKind::FloatingPoint));

    float width = 0;
    QCOMPARE(raised([&] { width = clockdisplay::barWidth(std::numeric_limits<float>::quiet_NaN(), 30); }),
             std::nullopt);
    QVERIFY(std::isnan(width));

    constexpr float inf = std::numeric_limits<float>::infinity();
    QCOMPARE(raised([&] { width = clockdisplay::barWidth(inf, 30); }), std::nullopt);
    QCOMPARE(width, inf);
}

QTEST_APPLESS_MAIN(TestClockDisplay)
#include "tst_clockdisplay.moc"
