#include "platform/x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {
namespace {

// How long a window manager that says it tells frames before mapping is
// given to answer; one that is alive answers in a millisecond or two.
constexpr int frameAnswerMs = 300;

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template<class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

enum Atom { SupportingWmCheck, Supported, RequestFrameExtents, FrameExtents, AtomCount };
using Atoms = std::array<xcb_atom_t, AtomCount>;

Atoms internAtoms(xcb_connection_t *c)
{
    static constexpr std::array<const char *, AtomCount> names = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                                  "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies;
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(c, false, uint16_t(qstrlen(names[i])), names[i]);
    Atoms atoms{};
    for (int i = 0; i < AtomCount; ++i) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return atoms;
}

// The 32-bit values of a window's property; empty when it has none or the
// window is gone. An error is taken here, not left for Qt to report.
QList<quint32> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint32_t count)
{
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, window, name, type, 0, count), &error));
    std::free(error);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QList<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// The frame a window manager put around the window, from the property it
// keeps on it; nothing while it has not framed it.
std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t window, const Atoms &atoms)
{
    const QList<quint32> extents = property(c, window, atoms[FrameExtents], XCB_ATOM_CARDINAL, 4);
    if (extents.size() != 4) // left, right, top, bottom
        return std::nullopt;
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
}

QSize sizeOf(xcb_connection_t *c, xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

// The window a running window manager names itself on, or none. What it
// announced on the root window outlives it if it dies, so its check window
// must still be there and name itself.
xcb_window_t managerOf(xcb_connection_t *c, xcb_window_t root, const Atoms &atoms)
{
    const QList<quint32> check = property(c, root, atoms[SupportingWmCheck], XCB_ATOM_WINDOW, 1);
    if (check.size() != 1 || property(c, check[0], atoms[SupportingWmCheck], XCB_ATOM_WINDOW, 1) != check)
        return XCB_WINDOW_NONE;
    return check[0];
}

bool managerTellsFrames(xcb_connection_t *c, xcb_window_t root, const Atoms &atoms)
{
    return property(c, root, atoms[Supported], XCB_ATOM_ATOM, 1024).contains(atoms[RequestFrameExtents]);
}

// The size in device pixels of the monitor of that name, once the X server
// has looked at its outputs again; nothing when it knows no such monitor.
// Looking again is what tells the server's clients, Qt among them, of a
// change it had not announced.
QSize monitorSize(xcb_connection_t *c, xcb_window_t root, const QString &name)
{
    Reply<xcb_randr_get_screen_resources_reply_t> lookedAgain(
        xcb_randr_get_screen_resources_reply(c, xcb_randr_get_screen_resources(c, root), nullptr));
    if (!lookedAgain)
        return {};
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_randr_get_monitors_reply_t> monitors(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, true), &error));
    std::free(error);
    if (!monitors)
        return {};
    auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get());
    for (; it.rem; xcb_randr_monitor_info_next(&it)) {
        Reply<xcb_get_atom_name_reply_t> atomName(
            xcb_get_atom_name_reply(c, xcb_get_atom_name(c, it.data->name), nullptr));
        if (!atomName)
            continue;
        const QLatin1StringView monitor(xcb_get_atom_name_name(atomName.get()),
                                        xcb_get_atom_name_name_length(atomName.get()));
        if (monitor == name)
            return {it.data->width, it.data->height};
    }
    return {};
}

class X11WindowSystem;

// Looks at the events the X server sends about one window of ours. A child
// of the window, so it ends with it.
class Watch final : public QObject, public QAbstractNativeEventFilter {
public:
    Watch(X11WindowSystem &system, QWindow *window, WindowEvents events);
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    X11WindowSystem &system_;
    WindowEvents events_;
    bool mapped_ = false;
    bool framedTold_ = false;
};

class X11WindowSystem final : public WindowSystem {
public:
    explicit X11WindowSystem(xcb_connection_t *c) : c_(c), atoms_(internAtoms(c)) {}

    QMargins frameToCome(QWindow *window) override;
    QSize screenSize(QWindow *window) override;
    void watch(QWindow *window, WindowEvents events) override { new Watch(*this, window, std::move(events)); }

    xcb_connection_t *connection() const { return c_; }
    const Atoms &atoms() const { return atoms_; }
    // The frame the window manager put around a window of ours at its first
    // showing.
    void framed(xcb_window_t window, QMargins frame);

private:
    xcb_connection_t *c_;
    const Atoms atoms_;
    // A window manager frames each normal window alike, so the frame it gave
    // the last window as it mapped it is the one the next gets. It is worth
    // more than what the manager tells of a window it has not mapped: KWin
    // tells nothing, mutter 48 a frame without its title bar.
    xcb_window_t lastManager_ = XCB_WINDOW_NONE;
    QMargins lastFrame_;
};

QMargins X11WindowSystem::frameToCome(QWindow *window)
{
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(c_, id);
    if (root == XCB_WINDOW_NONE)
        return {};
    const xcb_window_t manager = managerOf(c_, root, atoms_);
    if (manager == XCB_WINDOW_NONE)
        return {};
    if (manager == lastManager_)
        return lastFrame_;
    if (!managerTellsFrames(c_, root, atoms_))
        return {};
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atoms_[RequestFrameExtents];
    xcb_send_event(c_, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(c_);
    // The answer is a property on the window. Waiting for its change event
    // would mean running the event loop inside the load, so the property is
    // read until it is there.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (const std::optional<QMargins> frame = frameExtents(c_, id, atoms_))
            return *frame;
        if (waited.hasExpired(frameAnswerMs))
            return {};
        QThread::usleep(500);
    }
}

void X11WindowSystem::framed(xcb_window_t window, QMargins frame)
{
    const xcb_window_t root = rootOf(c_, window);
    lastManager_ = root == XCB_WINDOW_NONE ? xcb_window_t(XCB_WINDOW_NONE) : managerOf(c_, root, atoms_);
    lastFrame_ = frame;
}

QSize X11WindowSystem::screenSize(QWindow *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return {};
    const QSize known = screen->geometry().size();
    if (!window->handle())
        return known;
    // Qt learns that an X screen changed size from the server's notices that
    // its monitors changed. Some servers announce only that the screen as a
    // whole changed, and update their monitors once a client asks them to
    // look at the outputs again (Xephyr, when its window is resized); until
    // then Qt keeps the old size. When the screens Qt knows no longer span
    // the X screen, the server is asked to look, and the monitor's size taken
    // from its answer; Qt names its screens after the monitors.
    const xcb_window_t root = rootOf(c_, xcb_window_t(window->winId()));
    const qreal ratio = screen->devicePixelRatio();
    const QRect spanned = screen->virtualGeometry();
    const QSize spannedPixels =
        (QSizeF(spanned.x() + spanned.width(), spanned.y() + spanned.height()) * ratio).toSize();
    if (root == XCB_WINDOW_NONE || sizeOf(c_, root) == spannedPixels)
        return known;
    const QSize current = monitorSize(c_, root, screen->name());
    return current.isEmpty() ? known : (QSizeF(current) / ratio).toSize();
}

Watch::Watch(X11WindowSystem &system, QWindow *window, WindowEvents events)
    : QObject(window), system_(system), events_(std::move(events))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool Watch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *window = static_cast<QWindow *>(parent());
    if (!window->handle())
        return false;
    const xcb_window_t id = xcb_window_t(window->winId());
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    // Told from the event loop, as any other event of the window.
    if (type == XCB_DESTROY_NOTIFY) {
        if (static_cast<const xcb_destroy_notify_event_t *>(message)->window == id && events_.gone)
            QMetaObject::invokeMethod(this, events_.gone, Qt::QueuedConnection);
        return false;
    }
    // The frame is the one on the window when the manager maps it, or, where
    // it puts none there before (KWin), the first it puts there after.
    if (framedTold_ || !events_.framed)
        return false;
    if (type == XCB_MAP_NOTIFY && static_cast<const xcb_map_notify_event_t *>(message)->window == id) {
        mapped_ = true;
    } else if (type == XCB_PROPERTY_NOTIFY && mapped_) {
        const auto *changed = static_cast<const xcb_property_notify_event_t *>(message);
        if (changed->window != id || changed->atom != system_.atoms()[FrameExtents])
            return false;
    } else {
        return false;
    }
    const std::optional<QMargins> frame = frameExtents(system_.connection(), id, system_.atoms());
    if (!frame)
        return false;
    framedTold_ = true;
    system_.framed(id, *frame);
    QMetaObject::invokeMethod(
        this, [this, frame = *frame] { events_.framed(frame); }, Qt::QueuedConnection);
    return false;
}

} // namespace

std::unique_ptr<WindowSystem> makeX11WindowSystem()
{
    return std::make_unique<X11WindowSystem>(x11Connection());
}

} // namespace platform
