// The main window as the user first sees it: icon, controls, colours,
// stacking, tab order and focus; where it is placed; and the two ways out.
// tst_layout_as_designed checks its title, size and fonts against figures of
// its own.

#include "fakes.h"
#include "windows/mekuri/layout.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QComboBox>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestMainWindow : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void iconInEverySize();
    void everyRowAsBuilt();
    void pictureCoversTheWindow();
    void childWindowsAboveLabels_data();
    void childWindowsAboveLabels();
    void earlierLabelsDrawnOverLater();
    void focusAtShowAndTabWalk();
    void tabEntersOptionGroupAtSelection();
    void stateAtLoad();
    void centredBeforeShown();
    void exitButtonEndsTheEventLoop();
    void closingTheWindowEndsTheEventLoop();
    void unhandledErrorIsReportedAndEnds();
    void iconsMadeOncePerProcess();
};

void TestMainWindow::iconInEverySize()
{
    QWidget *w = window().surface();
    // Every size a desktop asks for, each a picture of its own.
    QList<int> iconSizes;
    for (const QSize &size : w->windowIcon().availableSizes()) {
        QCOMPARE(size.width(), size.height());
        iconSizes << size.width();
    }
    std::sort(iconSizes.begin(), iconSizes.end());
    QCOMPARE(iconSizes, QList<int>({16, 24, 32, 48, 64, 128, 256}));
    QVERIFY(w->isVisible());
}

void TestMainWindow::everyRowAsBuilt()
{
    checkBuiltFromTable(window(), windows::mainWindow);
}

void TestMainWindow::pictureCoversTheWindow()
{
    // A blank spot of the window shows the beige paper, not the white back colour.
    const QImage shot = window().surface()->grab().toImage();
    const QColor paper = shot.pixelColor(300, 290);
    QVERIFY2(paper.red() > 200 && paper.blue() < paper.red() - 15, qPrintable(paper.name()));
    QVERIFY(paper != QColor(Qt::white));
}

void TestMainWindow::childWindowsAboveLabels_data()
{
    QTest::addColumn<QByteArray>("above");
    QTest::addColumn<QByteArray>("below");
    QTest::addColumn<QPoint>("where");
    // clang-format off
    QTest::newRow("insuu over the end of Label3") << "insuu"_ba << "Label3"_ba << QPoint(186, 115);
    QTest::newRow("Combo1 over nothing but the window") << "Combo1"_ba << ""_ba << QPoint(400, 118);
    // clang-format on
}

void TestMainWindow::childWindowsAboveLabels()
{
    QFETCH(QByteArray, above);
    QFETCH(QByteArray, below);
    QFETCH(QPoint, where);
    QWidget *hit = window().surface()->childAt(where);
    QWidget *expected = control<QWidget>(window(), above.constData());
    QVERIFY(hit == expected || expected->isAncestorOf(hit));
    // Every child window stands above every label and shape.
    const QObjectList order = window().surface()->children();
    qsizetype lowestChildWindow = order.size();
    qsizetype highestLabel = -1;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (qobject_cast<QLabel *>(order[i]) || dynamic_cast<widgets::Shape *>(order[i]))
            highestLabel = i;
        else if (order[i]->isWidgetType())
            lowestChildWindow = std::min(lowestChildWindow, i);
    }
    QVERIFY(highestLabel < lowestChildWindow);
}

void TestMainWindow::earlierLabelsDrawnOverLater()
{
    // Stacking order: Qt draws later siblings over earlier ones.
    const QObjectList order = window().surface()->children();
    auto position = [&](const char *name) { return order.indexOf(control<QWidget>(window(), name)); };
    QVERIFY(position("shpscale") > position("shpwaku")); // the bar lies on its frame
    QVERIFY(position("Label6") > position("Label5"));    // where the two overlap, Label6 is drawn last
    QVERIFY(position("secdisp2") > position("dspdate"));
    // Inside the frame, index 1 overlaps index 0 and lies on top of it.
    QWidget *frame = control<QWidget>(window(), "Frame1");
    QCOMPARE(frame->childAt(QPoint(20, 40)), control<QWidget>(window(), "outtime", 1));
}

namespace {

// The name of the control that holds the focus; the list's text field counts as the list.
QString focusedName(QWidget *surface)
{
    QWidget *f = surface->focusWidget();
    if (!f)
        return u"(none)"_s;
    if (auto *combo = qobject_cast<QComboBox *>(f->parentWidget()))
        f = combo;
    const QVariant index = f->property("index");
    return index.isValid() ? f->objectName() + u'(' + index.toString() + u')' : f->objectName();
}

} // namespace

void TestMainWindow::focusAtShowAndTabWalk()
{
    QWidget *surface = window().surface();
    surface->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(surface));
    QCOMPARE(focusedName(surface), u"inymd"_s);
    QStringList walk;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(surface->focusWidget(), Qt::Key_Tab);
        walk << focusedName(surface);
    }
    QCOMPARE(walk, QStringList({u"outtime(0)"_s, u"noﾎﾞﾀﾝ"_s, u"okﾎﾞﾀﾝ"_s, u"insuu"_s, u"Command1"_s, u"Command2"_s,
                                u"Combo1"_s, u"inymd"_s}));
}

void TestMainWindow::tabEntersOptionGroupAtSelection()
{
    QWidget *surface = window().surface();
    surface->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(surface));
    control<QRadioButton>(window(), "outtime", 1)->setChecked(true);
    control<QWidget>(window(), "inymd")->setFocus();
    QTest::keyClick(surface->focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(surface), u"outtime(1)"_s);
    QTest::keyClick(surface->focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(surface), u"noﾎﾞﾀﾝ"_s);
    // The labels and the frame never take the focus, and GO cannot be reached from the keyboard.
    for (const char *name : {"stop", "secdisp", "Frame1", "Label1"})
        QCOMPARE(control<QWidget>(window(), name)->focusPolicy() & Qt::TabFocus, 0);
}

void TestMainWindow::stateAtLoad()
{
    QCOMPARE(control<QRadioButton>(window(), "outtime", 0)->isChecked(), true);
    QCOMPARE(control<QRadioButton>(window(), "outtime", 1)->isChecked(), false);
    QCOMPARE(control<QLineEdit>(window(), "inymd")->text(), QString());
    QCOMPARE(control<widgets::Label>(window(), "outyoubi")->caption(), QString());
    QCOMPARE(control<widgets::Label>(window(), "dspdate")->caption(), QString(25, u'x'));
    QCOMPARE(control<widgets::Label>(window(), "dsptime")->caption(), u"  12:01:02(am)  "_s);
    QCOMPARE(control<widgets::Shape>(window(), "shpscale")->Width(), 735.0f);
    QCOMPARE(control<widgets::Shape>(window(), "shpwaku")->Width(), 7095.0f);
    // Accessible names on the boxes, the list and the frame; labels and buttons speak their captions.
    QCOMPARE(control<QWidget>(window(), "inymd")->accessibleName(), u"年月日"_s);
    QCOMPARE(control<QWidget>(window(), "insuu")->accessibleName(), u"好きな数字"_s);
    QCOMPARE(control<QWidget>(window(), "Combo1")->accessibleName(), u"血液型"_s);
    QVERIFY(!control<QWidget>(window(), "Frame1")->accessibleName().isEmpty());
    QVERIFY(control<QWidget>(window(), "secdisp")->accessibleName().isEmpty());
    QVERIFY(control<QWidget>(window(), "okﾎﾞﾀﾝ")->accessibleName().isEmpty());
}

void TestMainWindow::centredBeforeShown()
{
    checkCentred(window(), mainWindowTwips);
}

void TestMainWindow::exitButtonEndsTheEventLoop()
{
    int ticksAfterExit = 0;
    QList<QPointer<QTimer>> timers;
    QTimer::singleShot(0, qApp, [&] {
        for (QTimer *timer : window().surface()->findChildren<QTimer *>()) {
            timers << timer;
            QObject::connect(timer, &QTimer::timeout, qApp, [&] { ++ticksAfterExit; });
        }
        QTest::mouseClick(control<QPushButton>(window(), "Command1"), Qt::LeftButton);
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(h->program.hasEnded());
    QVERIFY(!window().isLoaded());
    QCOMPARE(ticksAfterExit, 0);
    // No tick can follow either: each timer has stopped, or gone with its window.
    QCOMPARE(timers.size(), 2);
    for (const QPointer<QTimer> &timer : std::as_const(timers))
        QVERIFY(!timer || !timer->isActive());
}

void TestMainWindow::closingTheWindowEndsTheEventLoop()
{
    QTimer::singleShot(0, qApp, [&] { window().surface()->close(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(h->program.hasEnded());
    QVERIFY(!window().isLoaded());
}

namespace {

// A window whose load raises a run-time error, as a failed placement would.
const widgets::ControlRow labelAndTimer[] = {
    {.name = "Label1", .kind = widgets::Kind::Label, .box = {0, 0, 1500, 300}},
    {.name = "Timer1", .kind = widgets::Kind::Timer, .interval = 100}};
const widgets::WindowLayout brokenLayout = {.caption = u"broken",
                                            .width = 3000,
                                            .height = 3000,
                                            .picture = ":/clock_background.bmp",
                                            .icons = {},
                                            .font = {900},
                                            .controls = labelAndTimer};

class BrokenForm final : public widgets::Form {
public:
    using widgets::Form::Form;

protected:
    void bind(const widgets::Controls &) override {}
    void Form_Load() override { throw runtime::RuntimeError(runtime::ErrorKind::FloatingPoint); }
};

} // namespace

void TestMainWindow::unhandledErrorIsReportedAndEnds()
{
    RecordingPrompter prompter;
    int endedWith = -1;
    widgets::Services services;
    services.prompter = &prompter;
    services.end = [&](int code) { endedWith = code; };
    BrokenForm form(brokenLayout, services);
    form.Show();
    QCOMPARE(prompter.events, QStringList(u"box|%1|16|"_s.arg(runtime::describe(runtime::ErrorKind::FloatingPoint))));
    QCOMPARE(endedWith, 1);
    // This end leaves the window loaded, so what the load did after the error
    // shows: it went no further, and its timer was never started.
    QVERIFY(form.isLoaded());
    for (QTimer *timer : form.surface()->findChildren<QTimer *>())
        QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
}

void TestMainWindow::iconsMadeOncePerProcess()
{
    // Each load of a window shares the icon made at its first load; a new
    // icon at every load would add its pictures to Qt's cache at every switch.
    const qint64 mainIcon = window().surface()->windowIcon().cacheKey();
    mekuri_jikoku &clock = h->program.clockWindow();
    clock.Show();
    const qint64 clockIcon = clock.surface()->windowIcon().cacheKey();
    QVERIFY(clockIcon != mainIcon);
    clock.Unload();
    flushDeletes();
    clock.Show();
    QCOMPARE(clock.surface()->windowIcon().cacheKey(), clockIcon);
    endProgram(h);
    h = std::make_unique<Harness>();
    QCOMPARE(window().surface()->windowIcon().cacheKey(), mainIcon);
}

MEKURI_WINDOW_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
