// The program on a real X server under a real window manager (openbox, started
// by with_window_manager.sh), looked at from another X client: the windows'
// outer frames, title bar included, sit in the middle of the screen from the
// moment they appear, at every load and on screens of other sizes; and a
// window destroyed by another client ends the program as closing it does,
// also while a message box is open. Run on a nested server (Xephyr), the
// screen changes size as a resized nested desktop does, which Qt misses.

#include "fakes.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

template<class T>
struct Freed {
    T *reply;
    ~Freed() { std::free(reply); }
    T *operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void framesCentredAtEveryLoad_data();
    void framesCentredAtEveryLoad();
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
    bool managerTellsFrames(xcb_window_t probe);
    QRect outerFrame(WId window);
    void setScreenSize(QSize size);
    void checkFrameCentred(const tk::Form &form, QSize screen);
};

void TestWindowManager::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server with a window manager; ctest runs this under with_window_manager.sh");
    other_ = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(other_));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(other_)).data;
    root_ = screen->root;
    const xcb_window_t probe = xcb_generate_id(other_);
    xcb_create_window(other_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(managerTellsFrames(probe), 10000);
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

// The manager announces itself on the root window some time before it
// handles requests; it is ready once it tells the frame of a window that is
// not yet mapped, as the program asks it to.
bool TestWindowManager::managerTellsFrames(xcb_window_t probe)
{
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(other_, false, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    Freed<xcb_get_property_reply_t> extents{xcb_get_property_reply(
        other_, xcb_get_property(other_, false, probe, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr)};
    return extents && xcb_get_property_value_length(extents.reply) == 16;
}

// The window as the user sees it: the top-level window the window manager
// put it in, in root coordinates, borders included.
QRect TestWindowManager::outerFrame(WId window)
{
    xcb_window_t outer = xcb_window_t(window);
    for (;;) {
        Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(other_, xcb_query_tree(other_, outer), nullptr)};
        if (!tree || tree->parent == root_)
            break;
        outer = tree->parent;
    }
    Freed<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(other_, xcb_get_geometry(other_, outer), nullptr)};
    if (!geometry)
        return {};
    const int border = geometry->border_width;
    return {geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border};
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
// half-pixel position rounds to, from the moment the window is on show: the
// window manager put it there, nothing moved it after.
void TestWindowManager::checkFrameCentred(const tk::Form &form, QSize screen)
{
    QVERIFY(QTest::qWaitForWindowExposed(form.surface()));
    const QRect frame = outerFrame(form.surface()->winId());
    // A frame larger than the window, title bar included: the manager framed it.
    QVERIFY2(frame.height() > form.surface()->height() + 10, "the window manager put no title bar on the window");
    const double left = (screen.width() - frame.width()) / 2.0;
    const double top = (screen.height() - frame.height()) / 2.0;
    qInfo("%s: frame %dx%d at (%d, %d) on %dx%d, centred at (%.1f, %.1f)", qPrintable(form.surface()->windowTitle()),
          frame.width(), frame.height(), frame.x(), frame.y(), screen.width(), screen.height(), left, top);
    QVERIFY(qAbs(frame.x() - left) <= 1);
    QVERIFY(qAbs(frame.y() - top) <= 1);
    // The window's own Width and Height are that frame's size.
    QCOMPARE(form.Width(), frame.width() * 15.0f);
    QCOMPARE(form.Height(), frame.height() * 15.0f);
}

void TestWindowManager::framesCentredAtEveryLoad_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1280x1024") << QSize(1280, 1024);
    QTest::newRow("700x500, smaller than the main window") << QSize(700, 500);
}

void TestWindowManager::framesCentredAtEveryLoad()
{
    QFETCH(QSize, screen);
    setScreenSize(screen);
    RecordingPrompter prompter;
    app::Program program(tk::systemClock(), prompter);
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
    tk::WidgetPrompter prompter;
    app::Program program(tk::systemClock(), prompter);
    program.start();
    tk::Form *form = &program.mainWindow();
    if (clockWindow) {
        QTest::mouseClick(control<QPushButton>(*form, "Command2"), Qt::LeftButton);
        form = &program.clockWindow();
    }
    QVERIFY(QTest::qWaitForWindowExposed(form->surface()));
    const xcb_window_t window = xcb_window_t(form->surface()->winId());

    QElapsedTimer sinceDestroyed;
    auto destroy = [&] {
        xcb_destroy_window(other_, window);
        xcb_flush(other_);
        sinceDestroyed.start();
    };
    QTimer poller;
    if (messageBox) {
        // "ＯＫ" on an empty date: the message of a date out of range.
        QTimer::singleShot(0, form->surface(),
                           [&] { QTest::mouseClick(control<QPushButton>(*form, "okﾎﾞﾀﾝ"), Qt::LeftButton); });
        pollForBoxes(poller, [&](QMessageBox *) {
            if (!sinceDestroyed.isValid())
                destroy();
        });
        poller.start();
    } else {
        QTimer::singleShot(0, qApp, destroy);
    }
    QObject watchdog;
    QTimer::singleShot(3000, &watchdog, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(sinceDestroyed.elapsed() < 1000);
    QVERIFY(program.hasEnded());
    QVERIFY(!program.mainWindow().isLoaded());
}

MEKURI_WINDOW_TEST_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
