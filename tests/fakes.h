#pragma once
// Stand-ins for the outside world in window tests: a clock that tells pinned
// times, and a prompter that writes down every message box and beep in order
// instead of showing or sounding them.

#include "app/program.h"
#include "app/startup.h"
#include "widgets/fonts.h"
#include "widgets/form.h"
#include "widgets/prompter.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QDateTime>
#include <QGlyphRun>
#include <QTextLayout>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QWindow>
#include <QTest>
#include <functional>
#include <memory>

class RecordingPrompter final : public widgets::Prompter {
public:
    // "beep", or "box|text|style|title" (title empty when none was given).
    QStringList events;
    // Runs while a box is "open", to look at the window at that moment.
    std::function<void()> whileOpen;

    void message(QStringView text, int style, QStringView title) override
    {
        events << QStringLiteral("box|%1|%2|%3").arg(text.toString()).arg(style).arg(title.toString());
        if (whileOpen)
            whileOpen();
    }
    void beep() override { events << QStringLiteral("beep"); }
};

// Tells the pinned time; queued readings come first, one per reading, so a
// test can make the two readings of one tick differ.
struct PinnedClock {
    QDateTime now = QDateTime(QDate(2008, 3, 5), QTime(13, 5, 9));
    QList<QDateTime> queued;

    QDateTime read() { return queued.isEmpty() ? now : queued.takeFirst(); }
};

// A program with faked seams, started the way main() starts it. Made in a
// test's init(), it also fails the test on any warning Qt prints: a
// connection to a missing signal or a bad property shows up nowhere else.
struct Harness {
    PinnedClock clock;
    RecordingPrompter prompter;
    app::Program program{[this] { return clock.read(); }, prompter};

    Harness()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        program.start();
    }
};

// Finds a control of a loaded window by its name (and index, for arrays).
template<class T>
T *control(const widgets::Form &form, const char *name, int index = -1)
{
    const QString objectName = QString::fromUtf8(name);
    for (T *candidate : form.surface()->findChildren<T *>(objectName)) {
        if (index < 0 || candidate->property("index").toInt() == index)
            return candidate;
    }
    qFatal("no control %s(%d)", name, index);
    return nullptr;
}

// The face that draws Japanese text with full-width letters and digits in a
// font, by its name in lower case: the face of the glyphs as laid out, and not
// what QFontInfo claims; every face that takes a part, joined by "+", when
// more than one does.
inline QString faceDrawing(const QFont &font)
{
    QTextLayout layout(QStringLiteral(u"誕生日ＯＫ2004"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QString face = run.rawFont().familyName().toLower();
        if (!faces.contains(face))
            faces << face;
    }
    return faces.join(u'+');
}

// The builder applied every row of a window's layout table: timers running on
// their row's schedule; every other control with its name, pixel rectangle,
// text colour and caption. tst_layout_as_designed checks the fonts against
// figures of its own.
inline void checkBuiltFromTable(const widgets::Form &form, const widgets::WindowLayout &layout)
{
    for (const widgets::ControlRow &row : layout.controls) {
        const QByteArray tag = QByteArray(row.name) + '(' + QByteArray::number(row.index) + ')';
        if (row.kind == widgets::Kind::Timer) {
            auto *timer = form.surface()->findChild<runtime::Timer *>(QString::fromUtf8(row.name));
            QVERIFY2(timer && timer->isActive() && timer->schedule().first == row.interval, tag);
            QVERIFY2(timer->schedule().eachSecond == row.onEachSecond
                         && timer->schedule().every == (row.onEachSecond ? 0 : row.interval),
                     tag);
            continue;
        }
        auto *w = control<QWidget>(form, row.name, row.index);
        const QRect expected(row.box.left / 15, row.box.top / 15, row.box.width / 15, row.box.height / 15);
        QVERIFY2(w->geometry() == expected, tag);
        if (row.kind == widgets::Kind::Shape)
            continue;
        if (row.text.set && row.kind == widgets::Kind::Label)
            QVERIFY2(w->palette().color(QPalette::WindowText) == QColor(row.text.rgb), tag);
        if (auto *label = qobject_cast<widgets::Label *>(w); label && !row.caption.isEmpty())
            QVERIFY2(label->caption() == row.caption.toString() || QByteArray(row.name) == "secdisp2", tag);
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            QVERIFY2(button->text() == row.caption.toString(), tag);
    }
}

// The client areas of the two windows as laid out, in twips.
inline constexpr QSize mainWindowTwips(12000, 8970);
inline constexpr QSize clockWindowTwips(9195, 4575);

// The window sits in the middle of the screen. Its outer size is the client
// area as laid out with the platform's frame around it, at 15 twips a pixel;
// its Left and Top are (screen - outer size) / 2 in twips, kept unrounded;
// and its outer frame is where they say (on a real X server only once the
// window manager has placed it).
inline void checkCentred(const widgets::Form &form, QSize clientTwips)
{
    const QMargins frame = form.surface()->windowHandle()->frameMargins();
    const float outerWidth = float(clientTwips.width() + (frame.left() + frame.right()) * 15);
    const float outerHeight = float(clientTwips.height() + (frame.top() + frame.bottom()) * 15);
    QCOMPARE(form.Width(), outerWidth);
    QCOMPARE(form.Height(), outerHeight);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(form.Left(), (float(screen.width() * 15) - outerWidth) / 2);
    QCOMPARE(form.Top(), (float(screen.height() * 15) - outerHeight) / 2);
    QTRY_COMPARE(form.surface()->frameGeometry().topLeft(),
                 QPoint(widgets::toPixels(form.Left()), widgets::toPixels(form.Top())));
}

// Armed before a blocking call: every 50 ms it hands an open message box to
// look, which reads it and closes it as a user would.
inline void pollForBoxes(QTimer &poller, std::function<void(QMessageBox *)> look)
{
    poller.setInterval(50);
    QObject::connect(&poller, &QTimer::timeout, qApp, [look = std::move(look)] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            look(box);
    });
}

// Lets deferred deletions of unloaded windows happen.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Switches windows as the user does, with a click on the main window's
// switch button or the clock window's back button; the window left behind
// is deleted.
inline void toClockWindow(app::Program &program)
{
    QTest::mouseClick(control<QPushButton>(program.mainWindow(), "Command2"), Qt::LeftButton);
    flushDeletes();
}
inline void toMainWindow(app::Program &program)
{
    QTest::mouseClick(control<QPushButton>(program.clockWindow(), "Command1"), Qt::LeftButton);
    flushDeletes();
}

// Ends a test's program and checks that it took every window with it.
inline void endProgram(std::unique_ptr<Harness> &h)
{
    h.reset();
    flushDeletes();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The fixture of the window tests: before each test function a program of its
// own, started the way main() starts it, its main window loaded and shown, and
// active for the tests that type or move the focus; after it, the program gone
// and every window it made with it.
class WindowTest : public QObject {
    Q_OBJECT
public:
    enum class Start { Shown, Active };
    explicit WindowTest(Start start = Start::Shown) : start_(start) {}

protected:
    std::unique_ptr<Harness> h;
    mekuri &window() { return h->program.mainWindow(); }

protected Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        QVERIFY(window().isLoaded());
        if (start_ == Start::Active) {
            window().surface()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window().surface()));
        }
    }
    void cleanup() { endProgram(h); }

private:
    Start start_;
};

// Every window test starts from the same application set-up as the program.
#define MEKURI_WINDOW_TEST_MAIN(TestClass)                                                                           \
    int main(int argc, char **argv)                                                                                  \
    {                                                                                                                \
        app::prepareProcess();                                                                                       \
        QApplication app(argc, argv);                                                                                \
        app::setUpApplication();                                                                                     \
        TestClass test;                                                                                              \
        return QTest::qExec(&test, argc, argv);                                                                      \
    }
