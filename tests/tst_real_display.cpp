// The program on a real X server (run under Xvfb): the windows are centred on
// the real screen, the clock runs on its own timers, the switch to the clock
// window and back works, and closing the window ends the event loop.

#include "fakes.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <functional>

using namespace Qt::StringLiterals;

class TestRealDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void runsCentredAndSwitchesAndEnds();
    void clockLinesAfterRealSecondsAsFreshlyDrawn();
};

void TestRealDisplay::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server; ctest runs this under xvfb-run");
}

void TestRealDisplay::runsCentredAndSwitchesAndEnds()
{
    RecordingPrompter prompter;
    app::Program program(tk::systemClock(), prompter);
    program.start();
    mekuri &main = program.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main.surface()));
    checkCentred(main);
    QTRY_VERIFY_WITH_TIMEOUT(control<tk::Label>(main, "dspdate")->caption().endsWith(u")  "_s), 1000);

    QTest::mouseClick(control<QPushButton>(main, "Command2"), Qt::LeftButton);
    mekuri_jikoku &clock = program.clockWindow();
    QVERIFY(QTest::qWaitForWindowExposed(clock.surface()));
    checkCentred(clock);
    QTRY_VERIFY_WITH_TIMEOUT(control<tk::Label>(clock, "dsptime")->caption().count(u':') == 2, 1000);
    QTest::mouseClick(control<QPushButton>(clock, "Command1"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(main.surface()));
    checkCentred(main);

    QTimer::singleShot(0, qApp, [&] { main.surface()->close(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(program.hasEnded());
    QVERIFY(prompter.events.isEmpty());
}

// The clock window on its own timer for a few real seconds: what the X server
// then shows of its date and time lines, built up by the repaints of each
// second, is what the same captions drawn afresh look like.
void TestRealDisplay::clockLinesAfterRealSecondsAsFreshlyDrawn()
{
    RecordingPrompter prompter;
    app::Program program(tk::systemClock(), prompter);
    program.start();
    QTest::mouseClick(control<QPushButton>(program.mainWindow(), "Command2"), Qt::LeftButton);
    mekuri_jikoku &clock = program.clockWindow();
    QWidget *surface = clock.surface();
    QVERIFY(QTest::qWaitForWindowExposed(surface));
    auto *time = control<tk::Label>(clock, "dsptime");
    auto *date = control<tk::Label>(clock, "dspdate");
    // The caption each paint of the time line drew.
    QString painted;
    struct PaintWatch final : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                onPaint();
            return false;
        }
    } watch;
    watch.onPaint = [&] { painted = time->caption(); };
    time->installEventFilter(&watch);
    for (int second = 0; second < 3; ++second) {
        const QString shown = time->caption();
        QTRY_VERIFY_WITH_TIMEOUT(time->caption() != shown, 2000);
    }
    surface->findChild<QTimer *>(u"Timer1"_s)->stop();
    QTRY_COMPARE(painted, time->caption());
    QCoreApplication::sendPostedEvents();

    QScreen *screen = surface->screen();
    const QImage onScreen = screen->grabWindow(surface->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen.size(), fresh.size());
    for (tk::Label *line : {time, date})
        QCOMPARE(onScreen.copy(line->geometry()), fresh.copy(line->geometry()));
    surface->close();
}

MEKURI_WINDOW_TEST_MAIN(TestRealDisplay)
#include "tst_real_display.moc"
