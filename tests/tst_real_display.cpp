// The program on a real X server (run under Xvfb): the windows are centred on
// the real screen, the clock runs on its own timers, the switch to the clock
// window and back works, and closing the window ends the event loop.

#include "fakes.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

class TestRealDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void runsCentredAndSwitchesAndEnds();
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

MEKURI_WINDOW_TEST_MAIN(TestRealDisplay)
#include "tst_real_display.moc"
