// The program under a window manager that tells no frame before it maps a
// window (it does not support _NET_REQUEST_FRAME_EXTENTS, as KWin does not)
// or tells one short of its title bar (as mutter 48 does): the frame becomes
// known only as the window is mapped. The manager is this
// test, a few lines of one on a connection of its own to a private X server,
// which puts no frame window around ours and only says, in
// _NET_FRAME_EXTENTS, how large its frame is; so the window's own position
// is where the outer frame's top-left corner lies plus the frame's left and
// top. The window ends up with its outer frame centred; from the second
// window on, it asks for that place before it is mapped.

#include "fakes.h"
#include "xcb_reply.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QPushButton>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <map>

using namespace Qt::StringLiterals;

namespace {

enum class Framing {
    BeforeMapping,
    AfterMapping,
    // It answers _NET_REQUEST_FRAME_EXTENTS with a frame short of its title
    // bar, and frames windows before mapping them, as mutter 48 does.
    ShortAnswerThenBeforeMapping,
};

// Maps each window it is asked to and does what a window asks in a configure
// request. It sets _NET_FRAME_EXTENTS on a window as it maps it, or once the
// program has seen the window on show.
class StandInManager {
public:
    StandInManager(QMargins frame, Framing framing)
        : c_(xcb_connect(nullptr, nullptr)), frame_(frame), framing_(framing)
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        root_ = screen->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        Freed<xcb_generic_error_t> refused{
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &events))};
        if (refused)
            qFatal("another window manager runs");
        // It names itself as a running manager does, and says which hints it
        // supports: not _NET_REQUEST_FRAME_EXTENTS.
        const xcb_window_t check = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, check, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t checkAtom = atom("_NET_SUPPORTING_WM_CHECK");
        for (xcb_window_t on : {root_, check})
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, on, checkAtom, XCB_ATOM_WINDOW, 32, 1, &check);
        QList<xcb_atom_t> supported = {checkAtom, atom("_NET_FRAME_EXTENTS")};
        if (framing == Framing::ShortAnswerThenBeforeMapping)
            supported << atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            uint32_t(supported.size()), supported.constData());
        xcb_flush(c_);
        // Events may wait in the connection's queue after a reply was read,
        // where the socket shows none; so the queue is looked at often.
        QObject::connect(&poller_, &QTimer::timeout, qApp, [this] { handleEvents(); });
        poller_.start(5);
    }
    ~StandInManager()
    {
        poller_.stop();
        // Its check window goes with its connection, and with it the manager.
        xcb_disconnect(c_);
    }

    // Where the window asked to be when it asked to be mapped.
    std::map<xcb_window_t, QPoint> askedAtMapping;

    QPoint position(WId window)
    {
        Freed<xcb_get_geometry_reply_t> geometry{
            xcb_get_geometry_reply(c_, xcb_get_geometry(c_, xcb_window_t(window)), nullptr)};
        return geometry ? QPoint(geometry->x, geometry->y) : QPoint();
    }

private:
    xcb_connection_t *c_;
    xcb_window_t root_ = 0;
    QMargins frame_;
    Framing framing_;
    QTimer poller_;

    xcb_atom_t atom(const char *name)
    {
        Freed<xcb_intern_atom_reply_t> reply{
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, false, uint16_t(qstrlen(name)), name), nullptr)};
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

public:
    // Frames a window once it is on show, where this manager does so.
    void frameOnShow(QWidget *window)
    {
        if (framing_ != Framing::AfterMapping)
            return;
        QVERIFY(QTest::qWaitForWindowExposed(window));
        setFrame(xcb_window_t(window->winId()), frame_);
        xcb_flush(c_);
    }

private:
    void setFrame(xcb_window_t window, QMargins frame)
    {
        const uint32_t extents[] = {uint32_t(frame.left()), uint32_t(frame.right()), uint32_t(frame.top()),
                                    uint32_t(frame.bottom())};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4,
                            extents);
    }

    void handleEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c_)) {
            switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t *>(event)->window;
                askedAtMapping[window] = position(window);
                if (framing_ != Framing::AfterMapping)
                    setFrame(window, frame_);
                xcb_map_window(c_, window);
                break;
            }
            case XCB_CLIENT_MESSAGE: {
                const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
                if (framing_ == Framing::ShortAnswerThenBeforeMapping
                    && message->type == atom("_NET_REQUEST_FRAME_EXTENTS"))
                    setFrame(message->window, QMargins(frame_.left(), 0, frame_.right(), frame_.bottom()));
                break;
            }
            case XCB_CONFIGURE_REQUEST: {
                const auto *request = reinterpret_cast<xcb_configure_request_event_t *>(event);
                const std::pair<uint16_t, int32_t> fields[] = {
                    {XCB_CONFIG_WINDOW_X, request->x},
                    {XCB_CONFIG_WINDOW_Y, request->y},
                    {XCB_CONFIG_WINDOW_WIDTH, request->width},
                    {XCB_CONFIG_WINDOW_HEIGHT, request->height},
                    {XCB_CONFIG_WINDOW_BORDER_WIDTH, request->border_width},
                    {XCB_CONFIG_WINDOW_SIBLING, int32_t(request->sibling)},
                    {XCB_CONFIG_WINDOW_STACK_MODE, request->stack_mode},
                };
                QList<uint32_t> values;
                for (const auto &[mask, value] : fields) {
                    if (request->value_mask & mask)
                        values << uint32_t(value);
                }
                xcb_configure_window(c_, request->window, request->value_mask, values.constData());
                break;
            }
            default: break;
            }
            std::free(event);
        }
        xcb_flush(c_);
    }
};

} // namespace

class TestLateFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void outerFrameCentred_data();
    void outerFrameCentred();
};

void TestLateFrame::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server of its own; ctest runs this under xvfb-run");
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
}

void TestLateFrame::outerFrameCentred_data()
{
    QTest::addColumn<Framing>("framing");
    QTest::addColumn<QMargins>("frame");
    // Where each window's inside lies, and its Left and Top in pixels.
    QTest::addColumn<QPoint>("mainInside");
    QTest::addColumn<QPointF>("mainPlace");
    QTest::addColumn<QPoint>("clockInside");
    QTest::addColumn<QPointF>("clockPlace");
    // On 1280x1024 with a frame of 4 px around and 24 above, the main window
    // (800x598 inside) is 808x626 outside: Left (1280 - 808) / 2 = 236,
    // Top (1024 - 626) / 2 = 199. The clock window (613x305) is 621x333:
    // Left 329.5, Top 345.5, which the window system gets as 330 and 346.
    QTest::newRow("frame set as the window is taken, before mapping")
        << Framing::BeforeMapping << QMargins(4, 24, 4, 4) << QPoint(240, 223) << QPointF(236, 199)
        << QPoint(334, 370) << QPointF(329.5, 345.5);
    // With 3 left, 5 right, 37 above and 2 below: 808x637 and 621x344 outside.
    QTest::newRow("frame set once on show") << Framing::AfterMapping << QMargins(3, 37, 5, 2) << QPoint(239, 231)
                                            << QPointF(236, 193.5) << QPoint(333, 377) << QPointF(329.5, 340);
    // With 2 around and 30 above: 804x630 and 617x337 outside.
    QTest::newRow("frame told short of the title bar, set before mapping")
        << Framing::ShortAnswerThenBeforeMapping << QMargins(2, 30, 2, 2) << QPoint(240, 227) << QPointF(238, 197)
        << QPoint(334, 374) << QPointF(331.5, 343.5);
}

// The first window is placed again once framed; the next ones ask for their
// centred place before they are mapped. Each row's manager frames windows
// otherwise than the last row's, whose frame the program knows.
void TestLateFrame::outerFrameCentred()
{
    QFETCH(Framing, framing);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, mainInside);
    QFETCH(QPointF, mainPlace);
    QFETCH(QPoint, clockInside);
    QFETCH(QPointF, clockPlace);
    StandInManager manager(frame, framing);
    auto h = std::make_unique<Harness>();
    mekuri &main = h->program.mainWindow();

    manager.frameOnShow(main.surface());
    QTRY_COMPARE(manager.position(main.surface()->winId()), mainInside);
    QCOMPARE(main.Left(), float(mainPlace.x() * 15));
    QCOMPARE(main.Top(), float(mainPlace.y() * 15));

    control<QPushButton>(main, "Command2")->click();
    mekuri_jikoku &clock = h->program.clockWindow();
    const WId clockId = clock.surface()->winId();
    QTRY_VERIFY(manager.askedAtMapping.count(clockId));
    QCOMPARE(manager.askedAtMapping[clockId], clockInside);
    manager.frameOnShow(clock.surface());
    QCOMPARE(clock.Left(), float(clockPlace.x() * 15));
    QCOMPARE(clock.Top(), float(clockPlace.y() * 15));

    control<QPushButton>(clock, "Command1")->click();
    const WId mainId = main.surface()->winId();
    QTRY_VERIFY(manager.askedAtMapping.count(mainId));
    QCOMPARE(manager.askedAtMapping[mainId], mainInside);
    manager.frameOnShow(main.surface());
    endProgram(h);
}

MEKURI_WINDOW_TEST_MAIN(TestLateFrame)
#include "tst_late_frame.moc"
