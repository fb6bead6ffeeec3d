// The program on a real X server (run under Xvfb): the windows are centred on
// the real screen, the clock runs on its own timers, the switch to the clock
// window and back works, and closing the window ends the event loop. Then the
// program file itself, main() and all, run as a desktop starts it: it shows
// its window, says nothing, and ends with 0 when the window is closed.

#include "fakes.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/layout.h"
#include "windows/mekuri/mekuri.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <cstdlib>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

// The X server, as a window manager sees it: the windows on the screen, who
// made them, and the request to close one, as a click on its close box sends.
class XServer {
public:
    XServer() : c_(xcb_connect(nullptr, nullptr)) {}
    ~XServer() { xcb_disconnect(c_); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool connected() const { return xcb_connection_has_error(c_) == 0; }

    // The top-level windows on show that the process of this id made.
    QList<xcb_window_t> shownWindowsOf(qint64 pid)
    {
        QList<xcb_window_t> found;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, root), nullptr));
        if (!tree)
            return found;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const Reply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr));
            const QByteArray owner = property(children[i], "_NET_WM_PID");
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && owner.size() == 4
                && *reinterpret_cast<const quint32 *>(owner.constData()) == quint32(pid))
                found << children[i];
        }
        return found;
    }

    QByteArray property(xcb_window_t window, const char *name)
    {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c_, xcb_get_property(c_, false, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
        if (!reply)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    // The protocols a window takes part in, by name.
    QList<QByteArray> protocols(xcb_window_t window)
    {
        QList<QByteArray> names;
        const QByteArray atoms = property(window, "WM_PROTOCOLS");
        for (qsizetype i = 0; i + 4 <= atoms.size(); i += 4) {
            const xcb_atom_t a = *reinterpret_cast<const quint32 *>(atoms.constData() + i);
            const Reply<xcb_get_atom_name_reply_t> name(
                xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, a), nullptr));
            if (name)
                names << QByteArray(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
        }
        return names;
    }

    QSize size(xcb_window_t window)
    {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
        return geometry ? QSize(geometry->width, geometry->height) : QSize();
    }

    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(c_);
    }

private:
    // The library's replies are the caller's to free.
    struct Free {
        void operator()(void *reply) const { std::free(reply); }
    };
    template<class T>
    using Reply = std::unique_ptr<T, Free>;

    xcb_atom_t atom(const char *name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, false, uint16_t(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t *c_;
};

} // namespace

class TestRealDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void runsCentredAndSwitchesAndEnds();
    void clockLinesAfterRealSecondsAsFreshlyDrawn();
    void programShowsItsWindowAndEndsWhenClosed_data();
    void programShowsItsWindowAndEndsWhenClosed();
};

void TestRealDisplay::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server; ctest runs this under xvfb-run");
}

void TestRealDisplay::runsCentredAndSwitchesAndEnds()
{
    RecordingPrompter prompter;
    app::Program program(runtime::systemClock(), prompter);
    program.start();
    mekuri &main = program.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(main.surface()));
    checkCentred(main, mainWindowTwips);
    QTRY_VERIFY_WITH_TIMEOUT(control<widgets::Label>(main, "dspdate")->caption().endsWith(u")  "_s), 1000);

    QTest::mouseClick(control<QPushButton>(main, "Command2"), Qt::LeftButton);
    mekuri_jikoku &clock = program.clockWindow();
    QVERIFY(QTest::qWaitForWindowExposed(clock.surface()));
    checkCentred(clock, clockWindowTwips);
    QTRY_VERIFY_WITH_TIMEOUT(control<widgets::Label>(clock, "dsptime")->caption().count(u':') == 2, 1000);
    QTest::mouseClick(control<QPushButton>(clock, "Command1"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(main.surface()));
    checkCentred(main, mainWindowTwips);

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
    app::Program program(runtime::systemClock(), prompter);
    program.start();
    QTest::mouseClick(control<QPushButton>(program.mainWindow(), "Command2"), Qt::LeftButton);
    mekuri_jikoku &clock = program.clockWindow();
    QWidget *surface = clock.surface();
    QVERIFY(QTest::qWaitForWindowExposed(surface));
    auto *time = control<widgets::Label>(clock, "dsptime");
    auto *date = control<widgets::Label>(clock, "dspdate");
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
    for (widgets::Label *line : {time, date})
        QCOMPARE(onScreen.copy(line->geometry()), fresh.copy(line->geometry()));
    surface->close();
}

// Under a Japanese locale the font list names the face "IPA Pゴシック";
// the program finds it all the same, and says nothing about it. A Wayland
// desktop with XWayland names both servers, and the program goes straight to
// X, where it can place its windows: had it let Qt try Wayland first, Qt
// would say that it found no Wayland platform or server (the one named here
// does not exist) before it fell back to X.
void TestRealDisplay::programShowsItsWindowAndEndsWhenClosed_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("wayland");
    QTest::newRow("C") << u"C.UTF-8"_s << false;
    QTest::newRow("Japanese") << u"ja_JP.UTF-8"_s << false;
    QTest::newRow("Wayland desktop with XWayland") << u"ja_JP.UTF-8"_s << true;
}

void TestRealDisplay::programShowsItsWindowAndEndsWhenClosed()
{
    QFETCH(QString, lang);
    QFETCH(bool, wayland);
    XServer x;
    QVERIFY(x.connected());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"LANG"_s, lang);
    // A desktop names no platform and silences none of Qt's messages: the
    // program picks its own platform, and anything Qt says on the way shows.
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"QT_LOGGING_RULES"_s);
    if (wayland) {
        env.insert(u"XDG_SESSION_TYPE"_s, u"wayland"_s);
        env.insert(u"WAYLAND_DISPLAY"_s, u"mekuri-test-no-such-display"_s);
    }
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MEKURI_PROGRAM), {});
    QVERIFY(program.waitForStarted());

    QList<xcb_window_t> shown;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(shown = x.shownWindowsOf(program.processId())).isEmpty() || program.state() == QProcess::NotRunning, 10000);
    // What the program says, from its start to its end.
    QString said = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(!shown.isEmpty(), qPrintable(u"no window; the program said: "_s + said));
    QCOMPARE(shown.size(), 1);
    // The main window as its table makes it.
    QCOMPARE(QString::fromUtf8(x.property(shown[0], "_NET_WM_NAME")), windows::mainWindow.caption.toString());
    QCOMPARE(x.size(shown[0]), QSize(windows::mainWindow.width, windows::mainWindow.height) / widgets::twipsPerPixel);
    QVERIFY(x.protocols(shown[0]).contains("WM_DELETE_WINDOW"));
    // WM_CLASS, by which a dock or task bar matches the window to the desktop
    // entry's StartupWMClass: the instance is the program file's name, which
    // Qt reads from the name main() hands on, and the class the application
    // name; without either, Qt sets no WM_CLASS at all.
    QCOMPARE(x.property(shown[0], "WM_CLASS"), QByteArray("mekuri\0mekuri\0", 14));

    x.askToClose(shown[0]);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    said += QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(said.isEmpty(), qPrintable(said));
}

MEKURI_WINDOW_TEST_MAIN(TestRealDisplay)
#include "tst_real_display.moc"
