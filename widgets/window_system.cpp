#include "widgets/window_system.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace tk {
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

std::array<xcb_atom_t, AtomCount> internAtoms(xcb_connection_t *c)
{
    static constexpr std::array<const char *, AtomCount> names = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                                  "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies;
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(c, false, uint16_t(qstrlen(names[i])), names[i]);
    std::array<xcb_atom_t, AtomCount> atoms{};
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

// A window manager runs that will tell a window's frame before mapping it.
// What it announced on the root window outlives it if it dies, so its check
// window must still be there and name itself.
bool managerTellsFrames(xcb_connection_t *c, xcb_window_t root, const std::array<xcb_atom_t, AtomCount> &atoms)
{
    const QList<quint32> check = property(c, root, atoms[SupportingWmCheck], XCB_ATOM_WINDOW, 1);
    if (check.size() != 1 || property(c, check[0], atoms[SupportingWmCheck], XCB_ATOM_WINDOW, 1) != check)
        return false;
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

} // namespace

QMargins frameToCome(QWidget *window)
{
    const xcb_window_t id = xcb_window_t(window->winId());
    xcb_connection_t *c = x11Connection();
    if (!c) {
        // Elsewhere Qt knows the frame of a window once it is created, or
        // there is none.
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    }
    const std::array<xcb_atom_t, AtomCount> atoms = internAtoms(c);
    const xcb_window_t root = rootOf(c, id);
    if (root == XCB_WINDOW_NONE || !managerTellsFrames(c, root, atoms))
        return {};
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atoms[RequestFrameExtents];
    xcb_send_event(c, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(c);
    // The answer is a property on the window. Waiting for its change event
    // would mean running the event loop inside the load, so the property is
    // read until it is there.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QList<quint32> extents = property(c, id, atoms[FrameExtents], XCB_ATOM_CARDINAL, 4);
        if (extents.size() == 4) // left, right, top, bottom
            return {int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])};
        if (waited.hasExpired(frameAnswerMs))
            return {};
        QThread::usleep(500);
    }
}

QSize screenSizeFor(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return {};
    const QSize known = screen->geometry().size();
    xcb_connection_t *c = x11Connection();
    if (!c || !window->internalWinId())
        return known;
    // Qt learns that an X screen changed size from the server's notices that
    // its monitors changed. Some servers announce only that the screen as a
    // whole changed, and update their monitors once a client asks them to
    // look at the outputs again (Xephyr, when its window is resized); until
    // then Qt keeps the old size. When the screens Qt knows no longer span
    // the X screen, the server is asked to look, and the monitor's size taken
    // from its answer; Qt names its screens after the monitors.
    const xcb_window_t root = rootOf(c, xcb_window_t(window->internalWinId()));
    const qreal ratio = screen->devicePixelRatio();
    const QRect spanned = screen->virtualGeometry();
    const QSize spannedPixels =
        (QSizeF(spanned.x() + spanned.width(), spanned.y() + spanned.height()) * ratio).toSize();
    if (root == XCB_WINDOW_NONE || sizeOf(c, root) == spannedPixels)
        return known;
    const QSize current = monitorSize(c, root, screen->name());
    return current.isEmpty() ? known : (QSizeF(current) / ratio).toSize();
}

WindowGoneWatch::WindowGoneWatch(QWidget *window, std::function<void()> gone)
    : window_(window), gone_(std::move(gone))
{
    if (x11Connection())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

bool WindowGoneWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
    const WId id = window_->internalWinId();
    if (id == 0 || destroyed->window != id)
        return false;
    // Told from the event loop, as any other event of the window.
    QMetaObject::invokeMethod(window_, gone_, Qt::QueuedConnection);
    return false;
}

} // namespace tk
