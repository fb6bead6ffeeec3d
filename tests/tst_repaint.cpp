// What the repaints of the clock's lines leave in the two windows, step by
// step through every kind of change a tick makes, held against the whole
// window drawn afresh with the same captions (repaints.h). ctest runs this at
// the scales 1, 1.5 and 2 (QT_SCALE_FACTOR). The label alone is tested in
// tst_label.

#include "fakes.h"
#include "repaints.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

class TestRepaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { h = std::make_unique<Harness>(); }
    void cleanup() { endProgram(h); }

    void clockStepsLookAsRepaintedWhole_data();
    void clockStepsLookAsRepaintedWhole();
    void barStepsLookAsRepaintedWhole();

private:
    std::unique_ptr<Harness> h;
};

void TestRepaint::clockStepsLookAsRepaintedWhole_data()
{
    QTest::addColumn<bool>("clock");
    QTest::addColumn<bool>("twelveHour");
    QTest::newRow("main window, 12-hour") << false << true;
    QTest::newRow("main window, 24-hour") << false << false;
    QTest::newRow("clock window, 12-hour") << true << true;
    QTest::newRow("clock window, 24-hour") << true << false;
}

// The pinned clock goes through every kind of change of the two lines, each
// tick a step; after each, the window must be as if repainted whole.
void TestRepaint::clockStepsLookAsRepaintedWhole()
{
    QFETCH(bool, clock);
    QFETCH(bool, twelveHour);
    const QDate day(2008, 3, 5);
    h->clock.now = QDateTime(day, QTime(13, 5, 8));
    if (clock) {
        QTest::mouseClick(control<QPushButton>(h->program.mainWindow(), "Command2"), Qt::LeftButton);
        flushDeletes();
    }
    widgets::Form &form = clock ? static_cast<widgets::Form &>(h->program.clockWindow()) : h->program.mainWindow();
    auto tick = [&] {
        if (clock)
            h->program.clockWindow().Timer1_Timer();
        else
            h->program.mainWindow().Timer1_Timer();
    };
    QWidget *surface = form.surface();
    QVERIFY(QTest::qWaitForWindowExposed(surface));
    // Only the ticks below change the window.
    for (QTimer *t : surface->findChildren<QTimer *>())
        t->stop();
    control<QRadioButton>(form, "outtime", twelveHour ? 0 : 1)->setChecked(true);
    // From a whole repaint on, only the lines change.
    surface->repaint();
    PaintCounter counter;
    surface->installEventFilter(&counter);
    auto *time = control<widgets::Label>(form, "dsptime");
    auto *date = control<widgets::Label>(form, "dspdate");

    const struct {
        const char *step;
        QDateTime now;
    } steps[] = {
        {"first tick", QDateTime(day, QTime(13, 5, 8))},
        {"a digit", QDateTime(day, QTime(13, 5, 9))},
        {"ten seconds", QDateTime(day, QTime(13, 5, 10))},
        {"a second before the minute", QDateTime(day, QTime(13, 5, 59))},
        {"the minute", QDateTime(day, QTime(13, 6, 0))},
        {"a second before the hour", QDateTime(day, QTime(13, 59, 59))},
        {"the hour", QDateTime(day, QTime(14, 0, 0))},
        {"a second before noon", QDateTime(day, QTime(11, 59, 59))},
        {"noon", QDateTime(day, QTime(12, 0, 0))},
        {"a second after noon", QDateTime(day, QTime(12, 0, 1))},
        {"a second before midnight", QDateTime(day, QTime(23, 59, 59))},
        {"the next day", QDateTime(day.addDays(1), QTime(0, 0, 0))},
        {"a second on", QDateTime(day.addDays(1), QTime(0, 0, 1))},
    };
    for (const auto &step : steps) {
        const int paints = counter.paints;
        h->clock.now = step.now;
        tick();
        const QString difference = partialAgainstWhole(surface, counter, paints);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(u"%1 (%2 | %3): %4"_s.arg(QString::fromUtf8(step.step), date->caption(), time->caption(),
                                                      difference)));
    }

    // The other form, chosen while the clock runs, at the next tick.
    const int paints = counter.paints;
    control<QRadioButton>(form, "outtime", twelveHour ? 1 : 0)->setChecked(true);
    h->clock.now = h->clock.now.addSecs(1);
    tick();
    const QString difference = partialAgainstWhole(surface, counter, paints);
    QVERIFY2(difference.isEmpty(), qPrintable(u"the other form (%1): %2"_s.arg(time->caption(), difference)));
}

// The seconds bar repaints only the strip a new width changes, growing and
// shrinking; after each tick of Timer2 the window must be as if repainted
// whole.
void TestRepaint::barStepsLookAsRepaintedWhole()
{
    const QDate day(2008, 3, 5);
    h->clock.now = QDateTime(day, QTime(13, 5, 0));
    mekuri &form = h->program.mainWindow();
    QWidget *surface = form.surface();
    QVERIFY(QTest::qWaitForWindowExposed(surface));
    for (QTimer *t : surface->findChildren<QTimer *>())
        t->stop();
    surface->repaint();
    // A bar that grows paints itself alone; one that shrinks uncovers its
    // frame under it.
    PaintCounter counter;
    auto *bar = control<widgets::Shape>(form, "shpscale");
    bar->installEventFilter(&counter);
    control<widgets::Shape>(form, "shpwaku")->installEventFilter(&counter);
    for (const int second : {2, 4, 31, 59, 1, 0, 2, 58, 10}) {
        const int paints = counter.paints;
        const float was = bar->Width();
        h->clock.now = QDateTime(day, QTime(13, 5, second));
        form.Timer2_Timer();
        if (bar->Width() == was)
            continue;
        const QString difference = partialAgainstWhole(surface, counter, paints);
        QVERIFY2(
            difference.isEmpty(),
            qPrintable(u"second %1, width %2 twips: %3"_s.arg(second).arg(double(bar->Width())).arg(difference)));
    }
}

MEKURI_WINDOW_TEST_MAIN(TestRepaint)
#include "tst_repaint.moc"
