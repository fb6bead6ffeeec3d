// The clock window and the switching between the windows, through the real
// windows with the clock pinned: how the clock's lines draw as they change,
// the clock window's layout, and that a return to the main window brings it
// back exactly as at program start. When the clocks tick and what a tick
// shows are tst_ticks' business.

#include "fakes.h"
#include "repaints.h"
#include "windows/jikoku/layout.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

class TestClockWindow : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void newSecondRepaintsOnlyItsCharacters_data();
    void newSecondRepaintsOnlyItsCharacters();
    void clockWindowLayout();
    void twelveHourLineShownWhole();
    void switchAndBackKeepsNothing();
    void clockWindowAlwaysOpensIn24HourForm();
    void closingTheClockWindowEndsTheEventLoop();
    void eventLoopSurvivesTheWayBack();
    void placedOnTheScreenAsItIsAtLoad();
    void switchingLeavesNothingBehind();
    void switchingLeavesNoDrawingsCached();

private:
    mekuri &main() { return h->program.mainWindow(); }
    mekuri_jikoku &clockWindow() { return h->program.clockWindow(); }
    widgets::Label *label(const widgets::Form &form, const char *name) { return control<widgets::Label>(form, name); }
    void toClock() { toClockWindow(h->program); }
    void toMain() { toMainWindow(h->program); }
};

// A new second repaints the characters that changed, not the whole line, and
// what the window then shows is what a repaint of everything would show.
void TestClockWindow::newSecondRepaintsOnlyItsCharacters_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<bool>("narrow"); // the changed part is under half the label
    QTest::newRow("one digit") << QTime(13, 5, 8) << QTime(13, 5, 9) << true;
    QTest::newRow("two digits") << QTime(13, 5, 9) << QTime(13, 5, 10) << true;
    QTest::newRow("minute") << QTime(13, 5, 59) << QTime(13, 6, 0) << true;
    QTest::newRow("morning to afternoon") << QTime(11, 59, 59) << QTime(12, 0, 0) << false;
}

void TestClockWindow::newSecondRepaintsOnlyItsCharacters()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(bool, narrow);
    QWidget *surface = main().surface();
    surface->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(surface));
    for (QTimer *t : surface->findChildren<QTimer *>())
        t->stop();
    h->clock.now.setTime(from);
    main().Timer1_Timer();
    paintPending(surface, mainBlank);

    widgets::Label *time = label(main(), "dsptime");
    PaintSpy spy;
    spy.surface = surface;
    surface->installEventFilter(&spy);
    time->installEventFilter(&spy);
    const QRect before = time->geometry();
    h->clock.now.setTime(to);
    main().Timer1_Timer();
    paintPending(surface, mainBlank);
    QCOMPARE(spy.paints.value(time), 1);
    const QRect repainted = spy.surfaceRegion.subtracted(QRect(mainBlank, QSize(1, 1))).boundingRect();
    QVERIFY(!repainted.isEmpty());
    // The label may grow with its caption.
    QVERIFY(before.united(time->geometry()).contains(repainted));
    if (narrow)
        QVERIFY2(repainted.width() < time->width() / 2,
                 qPrintable(u"%1 of %2 pixels repainted"_s.arg(repainted.width()).arg(time->width())));
    surface->removeEventFilter(&spy);
    time->removeEventFilter(&spy);
    // The line still fits its label, border and all.
    QVERIFY(time->width()
            >= std::ceil(QFontMetricsF(time->font()).horizontalAdvance(time->caption())) + 2 * time->frameWidth());

    QScreen *screen = surface->screen();
    const QImage shown = screen->grabWindow(surface->winId()).toImage();
    QVERIFY(!shown.isNull());
    surface->repaint();
    QCOMPARE(shown, screen->grabWindow(surface->winId()).toImage());
}

void TestClockWindow::clockWindowLayout()
{
    toClock();
    // tst_layout_as_designed checks its title, size and fonts against figures of its own.
    QWidget *w = clockWindow().surface();
    QVERIFY(w->windowIcon().availableSizes().contains(QSize(32, 32)));
    checkBuiltFromTable(clockWindow(), windows::clockWindow);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(label(clockWindow(), "dspdate")->caption(), QString(25, u'x'));
    QVERIFY(label(clockWindow(), "dsptime")->alignment() & Qt::AlignHCenter);
    // Tab walks between the option group and the back button only.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(w->focusWidget(), control<QWidget>(clockWindow(), "outtime", 1));
    QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
    QCOMPARE(w->focusWidget(), control<QWidget>(clockWindow(), "Command1"));
    QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
    QCOMPARE(w->focusWidget(), control<QWidget>(clockWindow(), "outtime", 1));
}

// The clock window's time line in its 12-hour form: the label holds it on one
// line, growing with it where it is the wider, so it shows whole, "(PM)" and
// all, within the window; and, as on the main window, a new second repaints
// only the characters that changed.
void TestClockWindow::twelveHourLineShownWhole()
{
    toClock();
    QWidget *surface = clockWindow().surface();
    QVERIFY(QTest::qWaitForWindowExposed(surface));
    for (QTimer *t : surface->findChildren<QTimer *>())
        t->stop();
    control<QRadioButton>(clockWindow(), "outtime", 0)->setChecked(true);
    h->clock.now.setTime(QTime(13, 5, 8));
    clockWindow().Timer1_Timer();
    widgets::Label *time = label(clockWindow(), "dsptime");
    QCOMPARE(time->caption(), u"  01:05:08 (PM)  "_s);
    const qreal advance = QFontMetricsF(time->font()).horizontalAdvance(time->caption());
    QVERIFY2(time->contentsRect().width() >= std::floor(advance),
             qPrintable(u"%1 px shown of a %2 px line"_s.arg(time->contentsRect().width()).arg(advance)));
    QVERIFY(surface->rect().contains(time->geometry()));

    const QPoint blank(10, 290);
    paintPending(surface, blank);
    PaintSpy spy;
    spy.surface = surface;
    surface->installEventFilter(&spy);
    time->installEventFilter(&spy);
    h->clock.now.setTime(QTime(13, 5, 9));
    clockWindow().Timer1_Timer();
    paintPending(surface, blank);
    QCOMPARE(spy.paints.value(time), 1);
    const QRect repainted = spy.surfaceRegion.subtracted(QRect(blank, QSize(1, 1))).boundingRect();
    QVERIFY2(!repainted.isEmpty() && repainted.width() < time->width() / 2,
             qPrintable(u"%1 of %2 pixels repainted"_s.arg(repainted.width()).arg(time->width())));
    surface->removeEventFilter(&spy);
    time->removeEventFilter(&spy);
}

void TestClockWindow::switchAndBackKeepsNothing()
{
    const fortune::Table messages = main().unsei.unseimsg;
    const fortune::Table colours = main().unsei.luckycolor;
    const fortune::Table texts = main().unsei.ketsueki;
    // Change everything the user can change, and move the window away.
    control<QRadioButton>(main(), "outtime", 1)->setChecked(true);
    control<QLineEdit>(main(), "inymd")->setText(u"2004/09/18"_s);
    QTest::mouseClick(control<QPushButton>(main(), "okﾎﾞﾀﾝ"), Qt::LeftButton);
    static_cast<widgets::ComboBox *>(control<QComboBox>(main(), "Combo1"))->setListIndex(6);
    control<QLineEdit>(main(), "insuu")->setText(u"4"_s);
    QTest::mouseClick(control<QWidget>(main(), "stop"), Qt::LeftButton);
    main().setLeft(150);
    main().setTop(90);

    toClock();
    QVERIFY(!main().isLoaded());
    QVERIFY(clockWindow().isLoaded() && clockWindow().surface()->isVisible());
    toMain();
    QVERIFY(!clockWindow().isLoaded());
    QVERIFY(main().isLoaded() && main().surface()->isVisible());

    QVERIFY(control<QRadioButton>(main(), "outtime", 0)->isChecked());
    auto *combo = control<QComboBox>(main(), "Combo1");
    QCOMPARE(combo->count(), 8);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(main().unsei.wketsu, runtime::Int16(0));
    QCOMPARE(control<QLineEdit>(main(), "inymd")->text(), QString());
    QCOMPARE(control<QLineEdit>(main(), "insuu")->text(), QString());
    QCOMPARE(label(main(), "outyoubi")->caption(), QString());
    QCOMPARE(label(main(), "secdisp")->caption(), QString(45, u'\u3000') + u' ');
    QVERIFY(label(main(), "secdisp2")->caption().startsWith(QString(64, u'\u3000')));
    QCOMPARE(label(main(), "dsptime")->caption(), u"  12:01:02(am)  "_s);
    QCOMPARE(control<widgets::Shape>(main(), "shpscale")->Width(), 735.0f);
    QVERIFY(main().unsei.unseimsg == messages && main().unsei.luckycolor == colours
            && main().unsei.ketsueki == texts);
    checkCentred(main(), mainWindowTwips);
    // Back in focus in the date box, and the lookup works on the reloaded window.
    QCOMPARE(main().surface()->focusWidget(), control<QWidget>(main(), "inymd"));
}

void TestClockWindow::clockWindowAlwaysOpensIn24HourForm()
{
    toClock();
    QVERIFY(control<QRadioButton>(clockWindow(), "outtime", 1)->isChecked());
    control<QRadioButton>(clockWindow(), "outtime", 0)->setChecked(true);
    clockWindow().Timer1_Timer();
    QCOMPARE(label(clockWindow(), "dsptime")->caption(), u"  01:05:09 (PM)  "_s);
    toMain();
    toClock();
    QVERIFY(control<QRadioButton>(clockWindow(), "outtime", 1)->isChecked());
    checkCentred(clockWindow(), clockWindowTwips);
}

void TestClockWindow::closingTheClockWindowEndsTheEventLoop()
{
    QTimer::singleShot(0, qApp, [&] {
        toClock();
        clockWindow().surface()->close();
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(h->program.hasEnded());
    QVERIFY(!main().isLoaded());
    QVERIFY(!clockWindow().isLoaded());
}

void TestClockWindow::eventLoopSurvivesTheWayBack()
{
    QTimer::singleShot(0, qApp, [&] {
        toClock();
        toMain();
        // Still running a while later, with the main window back.
        QTimer::singleShot(300, qApp, [&] { QCoreApplication::exit(main().isLoaded() ? 42 : 1); });
    });
    QCOMPARE(QCoreApplication::exec(), 42);
    QVERIFY(!h->program.hasEnded());
}

// Each load reads the size of the screen its window goes on as it is then: a
// screen that shrank while the main window was on show gets the clock window
// in its middle, and the main window too on the way back, though it no
// longer fits.
void TestClockWindow::placedOnTheScreenAsItIsAtLoad()
{
    QSize screen(1400, 1000);
    QList<const QWidget *> askedFor;
    h->program.services().screenSize = [&](const QWidget *window) {
        askedFor << window;
        return screen;
    };
    toClock();
    QCOMPARE(askedFor, QList<const QWidget *>{clockWindow().surface()});
    QCOMPARE(clockWindow().Left(), (1400 * 15.0f - clockWindow().Width()) / 2);
    QCOMPARE(clockWindow().Top(), (1000 * 15.0f - clockWindow().Height()) / 2);
    screen = QSize(700, 500);
    toMain();
    QCOMPARE(askedFor.last(), main().surface());
    QCOMPARE(main().Left(), (700 * 15.0f - main().Width()) / 2);
    QCOMPARE(main().Top(), (500 * 15.0f - main().Height()) / 2);
    QVERIFY(main().Top() < 0);
    toClock();
    QCOMPARE(clockWindow().Left(), (700 * 15.0f - clockWindow().Width()) / 2);
    QCOMPARE(clockWindow().Top(), (500 * 15.0f - clockWindow().Height()) / 2);
    QCOMPARE(clockWindow().surface()->frameGeometry().topLeft(),
             QPoint(widgets::toPixels(clockWindow().Left()), widgets::toPixels(clockWindow().Top())));
}

void TestClockWindow::switchingLeavesNothingBehind()
{
    toClock();
    toMain();
    const qsizetype widgets = QApplication::allWidgets().size();
    auto liveObjects = [] {
        qsizetype n = qApp->findChildren<QObject *>().size();
        for (QWidget *top : QApplication::topLevelWidgets())
            n += 1 + top->findChildren<QObject *>().size();
        return n;
    };
    const qsizetype objects = liveObjects();
    for (int i = 0; i < 50; ++i) {
        toClock();
        toMain();
    }
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    QCOMPARE(liveObjects(), objects);
}

// The style keeps its drawings of buttons and boxes in Qt's picture cache;
// each load of a window draws with new widgets, and its drawings must be
// found again rather than added beside those of the earlier loads.
void TestClockWindow::switchingLeavesNoDrawingsCached()
{
    auto drawBoth = [this] {
        toClock();
        clockWindow().surface()->grab();
        toMain();
        main().surface()->grab();
    };
    // The cache tells what it holds only by what it drops: when it is full it
    // drops the picture used longest ago. So it is made to hold one load's
    // drawings and a marker of 1 MiB with less than 1 MiB to spare, and the marker
    // is never looked at again: the drawings of 30 more loads, about 70 KiB
    // each, would push it out; drawings found again do not.
    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(2 * 1024);
    drawBoth();
    QPixmap marker(512, 512);
    marker.fill(Qt::gray);
    QCOMPARE(marker.depth(), 32);
    const QPixmapCache::Key key = QPixmapCache::insert(marker);
    QVERIFY(key.isValid());
    for (int i = 0; i < 30; ++i)
        drawBoth();
    const bool kept = QPixmapCache::find(key, nullptr);
    QPixmapCache::setCacheLimit(limit);
    QVERIFY2(kept, "the loads added drawings to the cache");
}

MEKURI_WINDOW_TEST_MAIN(TestClockWindow)
#include "tst_clock_window.moc"
