// How often a tick writes the clock lines, through the real windows with the
// clock pinned. The timer ticks ten times a second and the lines change once
// a second, so a tick writes a line only when what it shows would differ: a
// marker put into a label shows which ticks wrote it. No test here waits for
// a real timer.

#include "fakes.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

const QString marker = u"marker"_s;
const QDate day(2008, 3, 5);

} // namespace

class TestClockTick : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void laterTick_data();
    void laterTick();
    void everyLoadWritesBothLinesAtItsFirstTick();

private:
    mekuri &main() { return h->program.mainWindow(); }
    tk::Label *label(const tk::Form &form, const char *name) { return control<tk::Label>(form, name); }
};

void TestClockTick::laterTick_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("chooseTwentyFour");
    QTest::addColumn<QString>("date"); // what dspdate shows after the tick
    QTest::addColumn<QString>("time"); // what dsptime shows after the tick
    // The first tick is at 13:05:09.000 on 5 March 2008, in 12-hour form.
    QTest::newRow("same second, 100 ms on") << QDateTime(day, QTime(13, 5, 9, 100)) << false << marker << marker;
    QTest::newRow("same second, last millisecond")
        << QDateTime(day, QTime(13, 5, 9, 999)) << false << marker << marker;
    QTest::newRow("next second") << QDateTime(day, QTime(13, 5, 10)) << false << marker << u"  01:05:10 (PM)  "_s;
    QTest::newRow("same second, 24-hour chosen")
        << QDateTime(day, QTime(13, 5, 9, 500)) << true << marker << u"  13:05:09  "_s;
    QTest::newRow("same time of day, next day")
        << QDateTime(day.addDays(1), QTime(13, 5, 9)) << false << u"  2008年03月06日(木曜日)  "_s << marker;
    QTest::newRow("a minute on, same second number")
        << QDateTime(day, QTime(13, 6, 9)) << false << marker << u"  01:06:09 (PM)  "_s;
}

void TestClockTick::laterTick()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, chooseTwentyFour);
    QFETCH(QString, date);
    QFETCH(QString, time);
    h->clock.now = QDateTime(day, QTime(13, 5, 9));
    main().Timer1_Timer();
    QCOMPARE(label(main(), "dspdate")->caption(), u"  2008年03月05日(水曜日)  "_s);
    QCOMPARE(label(main(), "dsptime")->caption(), u"  01:05:09 (PM)  "_s);
    label(main(), "dspdate")->setCaption(marker);
    label(main(), "dsptime")->setCaption(marker);

    if (chooseTwentyFour)
        QTest::mouseClick(control<QRadioButton>(main(), "outtime", 1), Qt::LeftButton);
    h->clock.now = now;
    main().Timer1_Timer();
    QCOMPARE(label(main(), "dspdate")->caption(), date);
    QCOMPARE(label(main(), "dsptime")->caption(), time);
}

void TestClockTick::everyLoadWritesBothLinesAtItsFirstTick()
{
    // Switching to the clock window and back within one second: each newly
    // loaded window shows its placeholders, and its first tick, still in the
    // same second, replaces them.
    main().Timer1_Timer();
    QTest::mouseClick(control<QPushButton>(main(), "Command2"), Qt::LeftButton);
    flushDeletes();
    mekuri_jikoku &clock = h->program.clockWindow();
    QCOMPARE(label(clock, "dsptime")->caption(), u"  12:01:02(am)  "_s);
    clock.Timer1_Timer();
    QCOMPARE(label(clock, "dspdate")->caption(), u"  2008年03月05日(水曜日)  "_s);
    QCOMPARE(label(clock, "dsptime")->caption(), u"  13:05:09  "_s);

    QTest::mouseClick(control<QPushButton>(clock, "Command1"), Qt::LeftButton);
    flushDeletes();
    QCOMPARE(label(main(), "dspdate")->caption(), QString(25, u'x'));
    main().Timer1_Timer();
    QCOMPARE(label(main(), "dspdate")->caption(), u"  2008年03月05日(水曜日)  "_s);
    QCOMPARE(label(main(), "dsptime")->caption(), u"  01:05:09 (PM)  "_s);
}

MEKURI_WINDOW_TEST_MAIN(TestClockTick)
#include "tst_time_lines.moc"
