// The program on a real X server under a real window manager (openbox, or
// mutter or KWin with the program on their XWayland, started by
// with_window_manager.sh), looked at from another X client: the windows'
// outer frames, title bar included, sit in the middle of the screen when they
// appear, at every load and on screens of other sizes; each window's title bar
// offers to close it, and closing it there ends the program; and a window
// destroyed by another client ends the program as closing it does, also while
// a message box is open. Run on a nested server (Xephyr), the screen changes
// size as a resized nested desktop does, which Qt misses.

#include "fakes.h"
#include "xcb_reply.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Starts the program and gives the window under test: the main window, or
// the clock window switched to as the user does.
widgets::Form &startShowing(app::Program &program, bool clockWindow)
{
    program.start();
    if (!clockWindow)
        return program.mainWindow();
    toClockWindow(program);
    return program.clockWindow();
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void framesCentredAtEveryLoad_data();
    void framesCentredAtEveryLoad();
    void closedFromTitleBarEndsTheProgram_data();
    void closedFromTitleBarEndsTheProgram();
    void destroyedWindowEndsTheProgram_data();
    void destroyedWindowEndsTheProgram();

private:
    // The other X client, the one that looks at and destroys our windows.
    xcb_connection_t *other_ = nullptr;
    xcb_window_t root_ = 0;
    // The server a nested server runs on, and the nested server's window there.
    xcb_connection_t *host_ = nullptr;
    xcb_window_t nestedWindow_ = 0;

    xcb_atom_t atom(const char *name);
    std::optional<bool> managerAnswersFrameRequests();
    std::optional<QMargins> frameExtents(xcb_window_t window);
    QRect outerFrame(WId window);
    void setScreenSize(QSize size);
    void checkFrameCentred(const widgets::Form &form, QSize screen);
    void checkCloseOffered(const widgets::Form &form);
    bool screenIsFixed();
};

void TestWindowManager::initTestCase()
{
    // with_window_manager.sh names what it could not start. Installed by
    // scripts/deps.sh, so a continuous-integration run must not do without.
    const QByteArray missing = qgetenv("MEKURI_WINDOW_MANAGER_MISSING");
    if (!missing.isEmpty()) {
        const QByteArray why = "not installed: " + missing + " (scripts/deps.sh test installs it)";
        if (qgetenv("CI") == "true")
            QFAIL(why.constData());
        QSKIP(why.constData());
    }
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server with a window manager; ctest runs this under with_window_manager.sh");
    other_ = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(other_));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(other_)).data;
    root_ = screen->root;
    // The manager announces itself on the root window some time before it
    // handles requests, and a window mapped in between may never be framed.
    // It is ready once it tells the frame of a window that is not yet mapped,
    // as the program asks it to; a manager that does not answer that (KWin)
    // is asked to frame the window instead.
    const xcb_window_t probe = xcb_generate_id(other_);
    xcb_create_window(other_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    bool mapped = false;
    auto ready = [&] {
        const std::optional<bool> answers = managerAnswersFrameRequests();
        if (!answers)
            return false;
        if (*answers) {
            xcb_client_message_event_t request = {};
            request.response_type = XCB_CLIENT_MESSAGE;
            request.format = 32;
            request.window = probe;
            request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
            xcb_send_event(other_, false, root_,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char *>(&request));
        } else if (!mapped) {
            xcb_map_window(other_, probe);
            mapped = true;
        }
        xcb_flush(other_);
        return frameExtents(probe).has_value();
    };
    QTRY_VERIFY_WITH_TIMEOUT(ready(), 20000);
    xcb_destroy_window(other_, probe);
    xcb_flush(other_);

    const QByteArray host = qgetenv("MEKURI_HOST_DISPLAY");
    if (host.isEmpty())
        return;
    host_ = xcb_connect(host.constData(), nullptr);
    QVERIFY(!xcb_connection_has_error(host_));
    // No window manager runs there: the nested server's window is the one
    // window on show.
    const xcb_window_t hostRoot = xcb_setup_roots_iterator(xcb_get_setup(host_)).data->root;
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(host_, xcb_query_tree(host_, hostRoot), nullptr)};
    QVERIFY(tree);
    const xcb_window_t *children = xcb_query_tree_children(tree.reply);
    for (int i = 0; i < xcb_query_tree_children_length(tree.reply); ++i) {
        Freed<xcb_get_window_attributes_reply_t> attributes{
            xcb_get_window_attributes_reply(host_, xcb_get_window_attributes(host_, children[i]), nullptr)};
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            nestedWindow_ = children[i];
    }
    QVERIFY(nestedWindow_);
}

void TestWindowManager::cleanupTestCase()
{
    if (other_)
        xcb_disconnect(other_);
    if (host_)
        xcb_disconnect(host_);
}

xcb_atom_t TestWindowManager::atom(const char *name)
{
    Freed<xcb_intern_atom_reply_t> reply{
        xcb_intern_atom_reply(other_, xcb_intern_atom(other_, false, uint16_t(qstrlen(name)), name), nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A compositor's XWayland screen is its monitor, of the size the compositor
// was started with; RandR there only pretends to switch modes, for one client.
// XWayland says so in an extension of its own from version 23 on; before,
// only in the names of its outputs.
bool TestWindowManager::screenIsFixed()
{
    Freed<xcb_query_extension_reply_t> xwayland{
        xcb_query_extension_reply(other_, xcb_query_extension(other_, 8, "XWAYLAND"), nullptr)};
    return (xwayland && xwayland->present) || QGuiApplication::primaryScreen()->name().startsWith(u"XWAYLAND"_s);
}

// Whether the window manager tells the frame of a window before it frames it
// (_NET_REQUEST_FRAME_EXTENTS), once it has announced what it supports.
std::optional<bool> TestWindowManager::managerAnswersFrameRequests()
{
    Freed<xcb_get_property_reply_t> supported{xcb_get_property_reply(
        other_, xcb_get_property(other_, false, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 1024), nullptr)};
    if (!supported || xcb_get_property_value_length(supported.reply) == 0)
        return std::nullopt;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.reply));
    const int count = xcb_get_property_value_length(supported.reply) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, atom("_NET_REQUEST_FRAME_EXTENTS")) != atoms + count;
}

// The frame the window manager put around the window: the borders and the
// title bar, as it tells them, once it has taken the window.
std::optional<QMargins> TestWindowManager::frameExtents(xcb_window_t window)
{
    Freed<xcb_get_property_reply_t> extents{xcb_get_property_reply(
        other_, xcb_get_property(other_, false, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr)};
    if (!extents || xcb_get_property_value_length(extents.reply) != 16)
        return std::nullopt;
    const auto *sides = static_cast<const uint32_t *>(xcb_get_property_value(extents.reply));
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

// The window as the user sees it, in root coordinates: the window itself and
// the frame its manager tells around it. Not the manager's own frame window,
// which may be larger than what it draws (mutter's holds invisible borders to
// resize by) or none at all.
QRect TestWindowManager::outerFrame(WId window)
{
    const xcb_window_t inner = xcb_window_t(window);
    Freed<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(other_, xcb_get_geometry(other_, inner), nullptr)};
    Freed<xcb_translate_coordinates_reply_t> position{
        xcb_translate_coordinates_reply(other_, xcb_translate_coordinates(other_, inner, root_, 0, 0), nullptr)};
    if (!geometry || !position)
        return {};
    const QRect inside(position->dst_x, position->dst_y, geometry->width, geometry->height);
    return inside.marginsAdded(frameExtents(inner).value_or(QMargins()));
}

// Switches the screen to a mode of that size, made for it, and waits until
// Qt has heard of the change. A nested screen is resized with its window, and
// only the server is waited for.
void TestWindowManager::setScreenSize(QSize size)
{
    if (host_) {
        const uint32_t values[] = {uint32_t(size.width()), uint32_t(size.height())};
        xcb_configure_window(host_, nestedWindow_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(host_);
        auto rootSize = [&] {
            Freed<xcb_get_geometry_reply_t> root{
                xcb_get_geometry_reply(other_, xcb_get_geometry(other_, root_), nullptr)};
            return root ? QSize(root->width, root->height) : QSize();
        };
        QTRY_COMPARE(rootSize(), size);
        return;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen->geometry().size() == size)
        return;
    QVERIFY2(!screenIsFixed(), "the compositor's screen keeps the size it was started with");
    const QString name = u"%1x%2"_s.arg(size.width()).arg(size.height());
    const QStringList timings = {u"10"_s,
                                 QString::number(size.width()),
                                 QString::number(size.width() + 1),
                                 QString::number(size.width() + 2),
                                 QString::number(size.width() + 3),
                                 QString::number(size.height()),
                                 QString::number(size.height() + 1),
                                 QString::number(size.height() + 2),
                                 QString::number(size.height() + 3)};
    // The mode may be there from an earlier switch.
    QProcess::execute(u"xrandr"_s, QStringList{u"--newmode"_s, name} + timings);
    QProcess::execute(u"xrandr"_s, {u"--addmode"_s, screen->name(), name});
    QCOMPARE(QProcess::execute(u"xrandr"_s, {u"--output"_s, screen->name(), u"--mode"_s, name, u"--fb"_s, name}), 0);
    QTRY_COMPARE(screen->geometry().size(), size);
}

// The frame stands where a centred frame stands, to the pixel that its
// half-pixel position rounds to, once the window is on show: put there by the
// window manager before it is seen, or moved there at once after, where the
// manager tells the frame only as it frames the window.
void TestWindowManager::checkFrameCentred(const widgets::Form &form, QSize screen)
{
    QVERIFY(QTest::qWaitForWindowExposed(form.surface()));
    const WId window = form.surface()->winId();
    QTRY_VERIFY2(frameExtents(xcb_window_t(window)), "the window manager tells no frame of the window");
    QRect frame;
    QPointF error;
    auto measure = [&] {
        frame = outerFrame(window);
        error = QPointF(frame.x() - (screen.width() - frame.width()) / 2.0,
                        frame.y() - (screen.height() - frame.height()) / 2.0);
        return qAbs(error.x()) <= 1 && qAbs(error.y()) <= 1;
    };
    const bool atOnce = measure();
    const QPointF firstError = error;
    const bool centred = atOnce || QTest::qWaitFor(measure, 2000);
    const QString firstSeen =
        atOnce ? QString() : QString::asprintf(", first seen off by (%.1f, %.1f)", firstError.x(), firstError.y());
    const QByteArray report =
        QString::asprintf("%s: frame %dx%d at (%d, %d) on %dx%d, off centre by (%.1f, %.1f)%s",
                          qPrintable(form.surface()->windowTitle()), frame.width(), frame.height(), frame.x(),
                          frame.y(), screen.width(), screen.height(), error.x(), error.y(), qPrintable(firstSeen))
            .toUtf8();
    qInfo("%s", report.constData());
    // A frame larger than the window, title bar included: the manager framed it.
    QVERIFY2(frame.height() > form.surface()->height() + 10, "the window manager put no title bar on the window");
    QVERIFY2(centred, report.constData());
    // The window's own Width and Height are that frame's size.
    QCOMPARE(form.Width(), frame.width() * 15.0f);
    QCOMPARE(form.Height(), frame.height() * 15.0f);
}

// The title bar offers to close the window: the window does not take the
// function away (_MOTIF_WM_HINTS), and the manager lists it among the
// actions it allows on the window.
void TestWindowManager::checkCloseOffered(const widgets::Form &form)
{
    const xcb_window_t window = xcb_window_t(form.surface()->winId());
    const xcb_atom_t motif = atom("_MOTIF_WM_HINTS");
    Freed<xcb_get_property_reply_t> hints{
        xcb_get_property_reply(other_, xcb_get_property(other_, false, window, motif, motif, 0, 5), nullptr)};
    if (hints && xcb_get_property_value_length(hints.reply) >= 12) {
        const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(hints.reply));
        const uint32_t flags = value[0], functions = value[1], decorations = value[2];
        enum : uint32_t { hasFunctions = 1, hasDecorations = 2, all = 1, close = 32, title = 8 };
        // With "all" set, the bits that follow are taken away instead.
        if (flags & hasFunctions)
            QVERIFY2(bool(functions & all) != bool(functions & close), "the window takes the close function away");
        if (flags & hasDecorations)
            QVERIFY2(bool(decorations & all) != bool(decorations & title), "the window asks for no title bar");
    }
    const xcb_atom_t closeAction = atom("_NET_WM_ACTION_CLOSE");
    auto allowsClose = [&] {
        Freed<xcb_get_property_reply_t> actions{xcb_get_property_reply(
            other_, xcb_get_property(other_, false, window, atom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64),
            nullptr)};
        if (!actions)
            return false;
        const auto *listed = static_cast<const xcb_atom_t *>(xcb_get_property_value(actions.reply));
        const int count = xcb_get_property_value_length(actions.reply) / int(sizeof(xcb_atom_t));
        return std::find(listed, listed + count, closeAction) != listed + count;
    };
    QTRY_VERIFY2(allowsClose(), "the window manager does not offer to close the window");
}

void TestWindowManager::framesCentredAtEveryLoad_data()
{
    QTest::addColumn<QSize>("screen");
    if (screenIsFixed()) {
        const QSize size = QGuiApplication::primaryScreen()->geometry().size();
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
        return;
    }
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1280x1024") << QSize(1280, 1024);
    QTest::newRow("700x500, smaller than the main window") << QSize(700, 500);
}

void TestWindowManager::framesCentredAtEveryLoad()
{
    QFETCH(QSize, screen);
    setScreenSize(screen);
    if (QTest::currentTestFailed())
        return;
    RecordingPrompter prompter;
    app::Program program(runtime::systemClock(), prompter);
    program.start();
    mekuri &main = program.mainWindow();
    checkFrameCentred(main, screen);
    if (QTest::currentTestFailed())
        return;
    // Moved by the user, then back from the clock window: centred again.
    main.surface()->move(10, 20);
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(control<QPushButton>(main, "Command2"), Qt::LeftButton);
        checkFrameCentred(program.clockWindow(), screen);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(control<QPushButton>(program.clockWindow(), "Command1"), Qt::LeftButton);
        checkFrameCentred(main, screen);
        if (QTest::currentTestFailed())
            return;
    }
    program.end(0);
    QVERIFY(prompter.events.isEmpty());
}

void TestWindowManager::closedFromTitleBarEndsTheProgram_data()
{
    QTest::addColumn<bool>("clockWindow");
    QTest::newRow("main window") << false;
    QTest::newRow("clock window") << true;
}

// Closed as the close button in its title bar closes it: the manager is
// asked to, and asks the program in turn (WM_DELETE_WINDOW).
void TestWindowManager::closedFromTitleBarEndsTheProgram()
{
    QFETCH(bool, clockWindow);
    widgets::WidgetPrompter prompter;
    app::Program program(runtime::systemClock(), prompter);
    widgets::Form *form = &startShowing(program, clockWindow);
    QVERIFY(QTest::qWaitForWindowExposed(form->surface()));
    checkCloseOffered(*form);
    if (QTest::currentTestFailed())
        return;

    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(form->surface()->winId());
    request.type = atom("_NET_CLOSE_WINDOW");
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = 2; // from a pager or the like, which a manager never refuses
    QTimer::singleShot(0, qApp, [&] {
        xcb_send_event(other_, false, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&request));
        xcb_flush(other_);
    });
    QObject watchdog;
    QTimer::singleShot(10000, &watchdog, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(program.hasEnded());
    QVERIFY(!program.mainWindow().isLoaded());
}

void TestWindowManager::destroyedWindowEndsTheProgram_data()
{
    QTest::addColumn<bool>("clockWindow");
    QTest::addColumn<bool>("messageBox");
    QTest::newRow("main window") << false << false;
    QTest::newRow("main window with a message box open") << false << true;
    QTest::newRow("clock window") << true << false;
}

void TestWindowManager::destroyedWindowEndsTheProgram()
{
    QFETCH(bool, clockWindow);
    QFETCH(bool, messageBox);
    widgets::WidgetPrompter prompter;
    app::Program program(runtime::systemClock(), prompter);
    widgets::Form *form = &startShowing(program, clockWindow);
    QVERIFY(QTest::qWaitForWindowExposed(form->surface()));
    const xcb_window_t window = xcb_window_t(form->surface()->winId());

    bool destroyed = false;
    auto destroy = [&] {
        xcb_destroy_window(other_, window);
        xcb_flush(other_);
        destroyed = true;
    };
    QTimer poller;
    if (messageBox) {
        // "ＯＫ" on an empty date: the message of a date out of range.
        QTimer::singleShot(0, form->surface(),
                           [&] { QTest::mouseClick(control<QPushButton>(*form, "okﾎﾞﾀﾝ"), Qt::LeftButton); });
        pollForBoxes(poller, [&](QMessageBox *) {
            if (!destroyed)
                destroy();
        });
        poller.start();
    } else {
        QTimer::singleShot(0, qApp, destroy);
    }
    QObject watchdog;
    QTimer::singleShot(10000, &watchdog, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(destroyed);
    QVERIFY(program.hasEnded());
    QVERIFY(!program.mainWindow().isLoaded());
}

MEKURI_WINDOW_TEST_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
