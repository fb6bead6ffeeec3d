// When the clocks of both windows tick and what each tick shows, through the
// real windows: the date and time lines (Timer1) and the seconds bar
// (Timer2). The timers run on fake time, a pinned wall clock and a steady
// clock that move only when a test moves them, and each timer whose wait runs
// out on the way ticks at that moment, in order; no test waits for a real
// timer but the two that say so.

#include "fakes.h"
#include "repaints.h"
#include "runtime/timer.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QDate day(2008, 3, 5);
const QString marker = u"marker"_s;
const QString datePlaceholder = QString(25, u'x');
const QString timePlaceholder = u"  12:01:02(am)  "_s;

// The wall clock tells the pinned time (queued readings first, one per
// reading, so that a test can make the two readings of one tick differ);
// the steady clock, which the timers wait on, counts milliseconds.
struct FakeClocks {
    QDateTime now = QDateTime(day, QTime(13, 5, 9));
    QList<QDateTime> queued;
    qint64 steady = 5'000'000;

    QDateTime read() { return queued.isEmpty() ? now : queued.takeFirst(); }
};

// A program with faked seams, started the way main() starts it. Its timers
// wait on the fake steady clock, or on the real one where a test asks for
// real timers; the wall clock stays pinned either way.
struct Ticking {
    FakeClocks clock;
    RecordingPrompter prompter;
    app::Program program{[this] { return clock.read(); }, prompter};

    Ticking(QDateTime start, bool realTimers)
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        clock.now = start;
        if (!realTimers)
            program.services().steady = [this] { return clock.steady; };
        program.start();
    }

    // Moves both clocks on by ms. Each running timer whose wait runs out on
    // the way is let run out at that moment, the earliest first, as the
    // event loop would; its real timer must then be set for the same wait.
    void advance(qint64 ms)
    {
        const qint64 end = clock.steady + ms;
        for (int turns = 0;; ++turns) {
            QVERIFY2(turns < 10000, "a timer keeps running out without time passing");
            runtime::Timer *next = nullptr;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                for (runtime::Timer *timer : window->findChildren<runtime::Timer *>()) {
                    if (timer->isActive() && timer->due() <= end && (!next || timer->due() < next->due()))
                        next = timer;
                }
            }
            if (!next)
                break;
            moveTo(next->due());
            next->expire();
            if (next->isActive()) {
                QCOMPARE(next->timerType(), Qt::PreciseTimer);
                QCOMPARE(next->interval(), next->due() - clock.steady);
            }
        }
        moveTo(end);
    }

    // The wall clock set by a step, the steady clock left as it is.
    void step(qint64 ms) { clock.now = clock.now.addMSecs(ms); }

private:
    void moveTo(qint64 steady)
    {
        clock.now = clock.now.addMSecs(steady - clock.steady);
        clock.steady = steady;
    }
};

// One tick of a window's Timer1: when it came, and what it left on the lines.
struct Tick {
    qint64 steady;
    QDateTime wall;
    QString date;
    QString time;
    bool dateChanged;
    bool timeChanged;
};

} // namespace

// Moves the fake time on, and ends the test where that failed.
#define ADVANCE(ms)                                                                                                  \
    do {                                                                                                             \
        h->advance(ms);                                                                                              \
        if (QTest::currentTestFailed())                                                                              \
            return;                                                                                                  \
    } while (false)

class TestTicks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // When the ticks come.
    void firstTickComes100msAfterTheLoad_data();
    void firstTickComes100msAfterTheLoad();
    void linesTickAsEachSecondBegins_data();
    void linesTickAsEachSecondBegins();
    void tickThatWakesEarlyWaitsForItsSecond();
    void optionChangeShowsAtOnce_data();
    void optionChangeShowsAtOnce();
    void midnightChangesBothLinesOnOneTick();
    void clockSetShowsWithinASecond_data();
    void clockSetShowsWithinASecond();
    void systemGivesWordOfTheClockBeingSet();
    void barTicksEveryTwoSecondsFromTheLoad_data();
    void barTicksEveryTwoSecondsFromTheLoad();
    void realTimersTick();
    void unloadedWindowsDoNotTick();

    // What a tick shows and writes.
    void tick_data();
    void tick();
    void midnightBetweenTheTwoReadings();
    void laterTick_data();
    void laterTick();
    void everyLoadWritesBothLinesAtItsFirstTick();
    void secondsBar_data();
    void secondsBar();
    void unchangedTickRepaintsNothing();

private:
    std::unique_ptr<Ticking> h;
    QList<Tick> ticks;

    void startAt(QDateTime start, bool realTimers = false)
    {
        endProgram();
        h = std::make_unique<Ticking>(start, realTimers);
        QVERIFY(main().isLoaded());
    }
    void endProgram()
    {
        h.reset();
        flushDeletes();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
    mekuri &main() { return h->program.mainWindow(); }
    mekuri_jikoku &clockWindow() { return h->program.clockWindow(); }
    widgets::Form &window(bool clock) { return clock ? static_cast<widgets::Form &>(clockWindow()) : main(); }
    widgets::Label *label(const widgets::Form &form, const char *name) { return control<widgets::Label>(form, name); }
    void toClock() { toClockWindow(h->program); }
    void toMain() { toMainWindow(h->program); }
    // Writes down every tick of the window's Timer1 from now on, in ticks.
    void logTicks(const widgets::Form &form);
};

void TestTicks::init()
{
    ticks.clear();
    startAt(QDateTime(day, QTime(13, 5, 9)));
}

void TestTicks::cleanup()
{
    endProgram();
}

void TestTicks::logTicks(const widgets::Form &form)
{
    auto *timer = control<runtime::Timer>(form, "Timer1");
    widgets::Label *date = label(form, "dspdate");
    widgets::Label *time = label(form, "dsptime");
    // Connected after the window's own handler, so it runs after it.
    QObject::connect(timer, &runtime::Timer::tick, timer,
                     [this, date, time, lastDate = date->caption(), lastTime = time->caption()]() mutable {
                         ticks << Tick{h->clock.steady,
                                       h->clock.now,
                                       date->caption(),
                                       time->caption(),
                                       date->caption() != lastDate,
                                       time->caption() != lastTime};
                         lastDate = date->caption();
                         lastTime = time->caption();
                     });
}

void TestTicks::firstTickComes100msAfterTheLoad_data()
{
    QTest::addColumn<bool>("clock");
    QTest::newRow("main window") << false;
    QTest::newRow("clock window") << true;
}

void TestTicks::firstTickComes100msAfterTheLoad()
{
    QFETCH(bool, clock);
    if (clock) {
        ADVANCE(2300);
        toClock();
    }
    widgets::Form &form = window(clock);
    ADVANCE(99);
    QCOMPARE(label(form, "dspdate")->caption(), datePlaceholder);
    QCOMPARE(label(form, "dsptime")->caption(), timePlaceholder);
    ADVANCE(1);
    QCOMPARE(label(form, "dspdate")->caption(), u"  2008年03月05日(水曜日)  "_s);
    QCOMPARE(label(form, "dsptime")->caption(), clock ? u"  13:05:11  "_s : u"  01:05:09 (PM)  "_s);
}

// From its first tick on, the time line changes as each second begins, once
// a second, and the timer ticks at no other time.
void TestTicks::linesTickAsEachSecondBegins_data()
{
    QTest::addColumn<QTime>("load");
    QTest::addColumn<QString>("first");  // the time line after the first tick, 100 ms after the load
    QTest::addColumn<int>("toNext");     // milliseconds from the first tick to the next second
    QTest::addColumn<QString>("second"); // the time line from then on
    QTest::newRow("first tick at .700") << QTime(12, 0, 0, 600) << u"  12:00:00 (PM)  "_s << 300
                                        << u"  12:00:01 (PM)  "_s;
    QTest::newRow("first tick as a second begins")
        << QTime(11, 59, 59, 900) << u"  12:00:00 (PM)  "_s << 1000 << u"  12:00:01 (PM)  "_s;
    QTest::newRow("first tick just after a second")
        << QTime(12, 0, 0, 950) << u"  12:00:01 (PM)  "_s << 950 << u"  12:00:02 (PM)  "_s;
    QTest::newRow("first tick 1 ms before a second")
        << QTime(12, 0, 0, 899) << u"  12:00:00 (PM)  "_s << 1 << u"  12:00:01 (PM)  "_s;
}

void TestTicks::linesTickAsEachSecondBegins()
{
    QFETCH(QTime, load);
    QFETCH(QString, first);
    QFETCH(int, toNext);
    QFETCH(QString, second);
    startAt(QDateTime(day, load));
    logTicks(main());
    ADVANCE(100);
    QCOMPARE(ticks.size(), 1);
    QCOMPARE(ticks[0].time, first);
    ADVANCE(toNext - 1);
    QCOMPARE(ticks.size(), 1);
    ADVANCE(1);
    QCOMPARE(ticks.size(), 2);
    QCOMPARE(ticks[1].time, second);
    QCOMPARE(ticks[1].wall.time().msec(), 0);

    // Ten seconds on: ten ticks, each as its second begins, each showing it.
    ticks.clear();
    const QDateTime from = h->clock.now;
    ADVANCE(10'000);
    QCOMPARE(ticks.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // All within the hour from 12:00 on.
        const QDateTime expected = from.addSecs(i + 1);
        QCOMPARE(ticks[i].wall, expected);
        QCOMPARE(ticks[i].time, u"  %1 (PM)  "_s.arg(expected.time().toString(u"hh:mm:ss"_s)));
        QVERIFY(ticks[i].timeChanged);
        QVERIFY(!ticks[i].dateChanged);
    }
}

// A wait on the steady clock that ends while the wall clock, running a little
// slow, has not yet reached the second it was for: no tick shows the last
// second again, and the next one comes as the second begins.
void TestTicks::tickThatWakesEarlyWaitsForItsSecond()
{
    startAt(QDateTime(day, QTime(12, 0, 0, 900)));
    ADVANCE(100);
    logTicks(main());
    h->step(-3);
    ADVANCE(1000);
    QCOMPARE(ticks.size(), 0);
    QCOMPARE(label(main(), "dsptime")->caption(), u"  12:00:01 (PM)  "_s);
    ADVANCE(2);
    QCOMPARE(ticks.size(), 0);
    ADVANCE(1);
    QCOMPARE(ticks.size(), 1);
    QCOMPARE(ticks[0].wall, QDateTime(day, QTime(12, 0, 2)));
    QCOMPARE(ticks[0].time, u"  12:00:02 (PM)  "_s);
}

// The option buttons have no handler: the clock's timer ticks at once, and
// the next tick still comes as the next second begins.
void TestTicks::optionChangeShowsAtOnce_data()
{
    QTest::addColumn<bool>("clock");
    QTest::addColumn<int>("choose");     // the option clicked
    QTest::addColumn<QString>("before"); // the time line in the window's first form
    QTest::addColumn<QString>("after");
    QTest::newRow("main window, to 24-hour") << false << 1 << u"  01:05:09 (PM)  "_s << u"  13:05:09  "_s;
    QTest::newRow("clock window, to 12-hour") << true << 0 << u"  13:05:09  "_s << u"  01:05:09 (PM)  "_s;
}

void TestTicks::optionChangeShowsAtOnce()
{
    QFETCH(bool, clock);
    QFETCH(int, choose);
    QFETCH(QString, before);
    QFETCH(QString, after);
    if (clock)
        toClock();
    widgets::Form &form = window(clock);
    ADVANCE(400);
    QCOMPARE(label(form, "dsptime")->caption(), before);
    const QString date = label(form, "dspdate")->caption();
    logTicks(form);

    QTest::mouseClick(control<QRadioButton>(form, "outtime", choose), Qt::LeftButton);
    QVERIFY(control<QRadioButton>(form, "outtime", choose)->isChecked());
    QVERIFY(!control<QRadioButton>(form, "outtime", 1 - choose)->isChecked());
    // The tick is an event of its own, after the click's.
    QCOMPARE(label(form, "dsptime")->caption(), before);
    ADVANCE(0);
    QCOMPARE(ticks.size(), 1);
    QCOMPARE(label(form, "dsptime")->caption(), after);
    QCOMPARE(label(form, "dspdate")->caption(), date);
    QCOMPARE(ticks[0].wall.time(), QTime(13, 5, 9, 400));
    ADVANCE(599);
    QCOMPARE(ticks.size(), 1);
    ADVANCE(1);
    QCOMPARE(ticks.size(), 2);
    QCOMPARE(ticks[1].wall.time(), QTime(13, 5, 10));
}

// At midnight one tick changes the date line and the time line together.
void TestTicks::midnightChangesBothLinesOnOneTick()
{
    startAt(QDateTime(day, QTime(23, 59, 58, 500)));
    ADVANCE(100);
    logTicks(main());
    ADVANCE(1400);
    QCOMPARE(ticks.size(), 2);
    QVERIFY(ticks[0].timeChanged);
    QVERIFY(!ticks[0].dateChanged);
    QCOMPARE(ticks[1].wall, QDateTime(day.addDays(1), QTime(0, 0)));
    QVERIFY(ticks[1].dateChanged);
    QVERIFY(ticks[1].timeChanged);
    QCOMPARE(ticks[1].date, u"  2008年03月06日(木曜日)  "_s);
    QCOMPARE(ticks[1].time, u"  12:00:00 (AM)  "_s);
}

// The wall clock set while the lines tick, by a step with the steady clock
// standing still: with word of it the new time shows at once; with none the
// next tick, within a second, shows it. Either way the ticks then come as the
// new clock's seconds begin.
void TestTicks::clockSetShowsWithinASecond_data()
{
    QTest::addColumn<qint64>("stepMs");
    QTest::addColumn<bool>("told"); // whether the system gave word
    QTest::addColumn<int>("after"); // milliseconds from the step to the tick that shows it
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    const QString sameDay = u"  2008年03月05日(水曜日)  "_s;
    const QString nextDay = u"  2008年03月06日(木曜日)  "_s;
    const qint64 hour = 3'600'000;
    QTest::newRow("back an hour, told") << -hour << true << 0 << sameDay << u"  12:05:09 (PM)  "_s;
    QTest::newRow("back an hour, no word") << -hour << false << 600 << sameDay << u"  12:05:10 (PM)  "_s;
    QTest::newRow("forward a day, told") << 24 * hour << true << 0 << nextDay << u"  01:05:09 (PM)  "_s;
    QTest::newRow("forward a day, no word") << 24 * hour << false << 600 << nextDay << u"  01:05:10 (PM)  "_s;
    QTest::newRow("back 1.5 s, no word") << qint64(-1500) << false << 600 << sameDay << u"  01:05:08 (PM)  "_s;
    // Waking from sleep sets the clock too: the steady clock stood still.
    QTest::newRow("woke after 10 h asleep, told") << 10 * hour << true << 0 << sameDay << u"  11:05:09 (PM)  "_s;
}

void TestTicks::clockSetShowsWithinASecond()
{
    QFETCH(qint64, stepMs);
    QFETCH(bool, told);
    QFETCH(int, after);
    QFETCH(QString, date);
    QFETCH(QString, time);
    ADVANCE(400);
    logTicks(main());
    const qint64 stepped = h->clock.steady;
    h->step(stepMs);
    if (told)
        Q_EMIT h->program.services().wallClockSet->set();
    ADVANCE(1000);
    QVERIFY(!ticks.isEmpty());
    QCOMPARE(ticks[0].steady - stepped, after);
    QCOMPARE(ticks[0].date, date);
    QCOMPARE(ticks[0].time, time);
    for (qsizetype i = 1; i < ticks.size(); ++i)
        QCOMPARE(ticks[i].wall.time().msec(), 0);
}

// On Linux the program hears of every setting of the wall clock. (Setting the
// machine's clock is no test's business: that the word then comes is the
// kernel's part.)
void TestTicks::systemGivesWordOfTheClockBeingSet()
{
#ifdef Q_OS_LINUX
    QVERIFY(h->program.services().wallClockSet->watching());
#else
    QSKIP("only Linux gives word");
#endif
}

// The bar keeps its own 2 s from the load, whatever the second, and shows
// the second it reads at its tick.
void TestTicks::barTicksEveryTwoSecondsFromTheLoad_data()
{
    QTest::addColumn<QTime>("load");
    QTest::addColumn<QList<float>>("widths"); // twips, at 2, 4 and 6 s from the load
    QTest::newRow("from .700") << QTime(8, 30, 0, 700) << QList<float>{236.5f, 473.0f, 709.5f};
    QTest::newRow("over the minute") << QTime(8, 30, 57, 300) << QList<float>{6976.75f, 118.25f, 354.75f};
}

void TestTicks::barTicksEveryTwoSecondsFromTheLoad()
{
    QFETCH(QTime, load);
    QFETCH(QList<float>, widths);
    startAt(QDateTime(day, load));
    auto *bar = control<widgets::Shape>(main(), "shpscale");
    int barTicks = 0;
    QObject::connect(control<runtime::Timer>(main(), "Timer2"), &runtime::Timer::tick, bar, [&] { ++barTicks; });
    ADVANCE(1999);
    QCOMPARE(bar->Width(), 735.0f);
    QCOMPARE(barTicks, 0);
    for (float width : widths) {
        ADVANCE(1);
        QCOMPARE(barTicks, 1);
        QCOMPARE(bar->Width(), width);
        barTicks = 0;
        ADVANCE(1999);
        QCOMPARE(barTicks, 0);
    }
}

// The real timers of both windows, wired as loaded, with the wall clock
// pinned: the lines 100 ms after the load, the bar 2 s after it.
void TestTicks::realTimersTick()
{
    startAt(QDateTime(day, QTime(13, 5, 9)), true);
    QCOMPARE(label(main(), "dsptime")->caption(), timePlaceholder);
    QTRY_COMPARE_WITH_TIMEOUT(label(main(), "dspdate")->caption(), u"  2008年03月05日(水曜日)  "_s, 1000);
    QCOMPARE(label(main(), "dsptime")->caption(), u"  01:05:09 (PM)  "_s);
    QTRY_COMPARE_WITH_TIMEOUT(control<widgets::Shape>(main(), "shpscale")->Width(), 1064.25f, 5000);

    // The clock window's own timer, from its placeholders on.
    toClock();
    QCOMPARE(label(clockWindow(), "dsptime")->caption(), timePlaceholder);
    QTRY_COMPARE_WITH_TIMEOUT(label(clockWindow(), "dsptime")->caption(), u"  13:05:09  "_s, 1000);
    QCOMPARE(label(clockWindow(), "dspdate")->caption(), u"  2008年03月05日(水曜日)  "_s);
}

void TestTicks::unloadedWindowsDoNotTick()
{
    startAt(QDateTime(day, QTime(13, 5, 9)), true);
    int mainTicks = 0;
    int clockTicks = 0;
    for (QTimer *t : main().surface()->findChildren<QTimer *>())
        QObject::connect(t, &QTimer::timeout, qApp, [&] { ++mainTicks; });
    toClock();
    for (QTimer *t : clockWindow().surface()->findChildren<QTimer *>())
        QObject::connect(t, &QTimer::timeout, qApp, [&] { ++clockTicks; });
    // The clock window's timer runs out 100 ms after its load and then at
    // least once a second: by its second time a main window still ticking
    // would have ticked too.
    mainTicks = 0;
    QTRY_VERIFY(clockTicks >= 2);
    QCOMPARE(mainTicks, 0);
    toMain();
    clockTicks = 0;
    for (QTimer *t : main().surface()->findChildren<QTimer *>())
        QObject::connect(t, &QTimer::timeout, qApp, [&] { ++mainTicks; });
    QTRY_VERIFY(mainTicks >= 2);
    QCOMPARE(clockTicks, 0);
}

void TestTicks::tick_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("twelve");
    QTest::addColumn<QString>("twentyFour");
    QTest::newRow("13:05:09") << QDateTime(day, QTime(13, 5, 9)) << u"  2008年03月05日(水曜日)  "_s
                              << u"  01:05:09 (PM)  "_s << u"  13:05:09  "_s;
    QTest::newRow("00:07:30") << QDateTime(day, QTime(0, 7, 30)) << u"  2008年03月05日(水曜日)  "_s
                              << u"  12:07:30 (AM)  "_s << u"  00:07:30  "_s;
    QTest::newRow("noon") << QDateTime(day, QTime(12, 0, 0)) << u"  2008年03月05日(水曜日)  "_s
                          << u"  12:00:00 (PM)  "_s << u"  12:00:00  "_s;
    QTest::newRow("23:59:59, leading zeros")
        << QDateTime(QDate(2009, 1, 4), QTime(23, 59, 59)) << u"  2009年01月04日(日曜日)  "_s
        << u"  11:59:59 (PM)  "_s << u"  23:59:59  "_s;
}

void TestTicks::tick()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, twelve);
    QFETCH(QString, twentyFour);
    h->clock.now = now;
    // The main window starts in 12-hour form, the clock window in 24-hour form.
    main().Timer1_Timer();
    QCOMPARE(label(main(), "dspdate")->caption(), date);
    QCOMPARE(label(main(), "dsptime")->caption(), twelve);
    toClock();
    clockWindow().Timer1_Timer();
    QCOMPARE(label(clockWindow(), "dspdate")->caption(), date);
    QCOMPARE(label(clockWindow(), "dsptime")->caption(), twentyFour);
}

void TestTicks::midnightBetweenTheTwoReadings()
{
    h->clock.queued = {QDateTime(day, QTime(23, 59, 59, 999)), QDateTime(day.addDays(1), QTime(0, 0))};
    main().Timer1_Timer();
    QCOMPARE(label(main(), "dspdate")->caption(), u"  2008年03月05日(水曜日)  "_s);
    QCOMPARE(label(main(), "dsptime")->caption(), u"  12:00:00 (AM)  "_s);
    h->clock.now = QDateTime(day.addDays(1), QTime(0, 0, 0, 100));
    main().Timer1_Timer();
    QCOMPARE(label(main(), "dspdate")->caption(), u"  2008年03月06日(木曜日)  "_s);
}

// A tick writes a line only when what it shows would differ: a marker put
// into a label shows which ticks wrote it.
void TestTicks::laterTick_data()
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

void TestTicks::laterTick()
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

void TestTicks::everyLoadWritesBothLinesAtItsFirstTick()
{
    // Switching to the clock window and back within one second: each newly
    // loaded window shows its placeholders, and its first tick, still in the
    // same second, replaces them.
    main().Timer1_Timer();
    toClock();
    QCOMPARE(label(clockWindow(), "dsptime")->caption(), timePlaceholder);
    clockWindow().Timer1_Timer();
    QCOMPARE(label(clockWindow(), "dspdate")->caption(), u"  2008年03月05日(水曜日)  "_s);
    QCOMPARE(label(clockWindow(), "dsptime")->caption(), u"  13:05:09  "_s);

    toMain();
    QCOMPARE(label(main(), "dspdate")->caption(), datePlaceholder);
    main().Timer1_Timer();
    QCOMPARE(label(main(), "dspdate")->caption(), u"  2008年03月05日(水曜日)  "_s);
    QCOMPARE(label(main(), "dsptime")->caption(), u"  01:05:09 (PM)  "_s);
}

void TestTicks::secondsBar_data()
{
    QTest::addColumn<int>("second");
    QTest::addColumn<float>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("second 0") << 0 << 0.0f << 0;
    QTest::newRow("second 9") << 9 << 1064.25f << 71; // 70.95 px rounds to 71
    QTest::newRow("second 59") << 59 << 6976.75f << 465;
}

void TestTicks::secondsBar()
{
    QFETCH(int, second);
    QFETCH(float, twips);
    QFETCH(int, pixels);
    h->clock.now.setTime(QTime(8, 30, second));
    main().Timer2_Timer();
    auto *bar = control<widgets::Shape>(main(), "shpscale");
    QCOMPARE(bar->Width(), twips);
    QCOMPARE(bar->width(), pixels);
    QCOMPARE(bar->pos(), control<widgets::Shape>(main(), "shpwaku")->pos());
    // The bar is drawn green over its white frame.
    if (pixels > 4) {
        const QImage shot = main().surface()->grab().toImage();
        QCOMPARE(shot.pixelColor(bar->x() + pixels / 2, bar->y() + 6), QColor(0, 128, 0));
        QCOMPARE(shot.pixelColor(bar->x() + pixels + 3, bar->y() + 6), QColor(Qt::white));
    }
}

// A tick that changes nothing repaints nothing; a new second repaints the
// time line alone.
void TestTicks::unchangedTickRepaintsNothing()
{
    QWidget *surface = main().surface();
    surface->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(surface));
    main().Timer1_Timer();
    main().Timer2_Timer();
    paintPending(surface, mainBlank);

    PaintSpy spy;
    spy.surface = surface;
    surface->installEventFilter(&spy);
    for (QWidget *w : surface->findChildren<QWidget *>())
        w->installEventFilter(&spy);
    // Stop the timers so that only the ticks below happen.
    for (QTimer *t : surface->findChildren<QTimer *>())
        t->stop();

    main().Timer1_Timer();
    main().Timer2_Timer();
    paintPending(surface, mainBlank);
    // Only the pixel asked for was painted.
    QCOMPARE(spy.paints.keys(), QList<QObject *>{surface});
    QCOMPARE(spy.surfaceRegion, QRegion(QRect(mainBlank, QSize(1, 1))));

    spy.paints.clear();
    spy.surfaceRegion = QRegion();
    h->clock.now = h->clock.now.addSecs(1);
    main().Timer1_Timer();
    paintPending(surface, mainBlank);
    widgets::Label *time = label(main(), "dsptime");
    QCOMPARE(spy.paints.value(time), 1);
    QCOMPARE(spy.paints.value(label(main(), "dspdate")), 0);
    QVERIFY(time->geometry().contains(spy.surfaceRegion.subtracted(QRect(mainBlank, QSize(1, 1))).boundingRect()));
}

MEKURI_WINDOW_TEST_MAIN(TestTicks)
#include "tst_ticks.moc"
