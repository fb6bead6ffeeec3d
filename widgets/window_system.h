#pragma once
// What the windows need to know from the window system beyond what Qt tells
// a widget: the frame a window manager will put around a window before it is
// first shown, the size of the screen a window goes on, and the moment
// another program destroys a window of ours. On X11 these are asked of the X
// server itself; elsewhere Qt's answers are taken as they are.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QSize>
#include <functional>

class QWidget;

namespace tk {

// The frame the window manager will draw around a top-level window that is
// not yet shown: the title bar and the borders, in pixels. Before a window is
// mapped Qt does not know it on X11, so the window manager is asked through
// _NET_REQUEST_FRAME_EXTENTS and its answer awaited, for a few hundred
// milliseconds at most. No frame without a window manager that answers.
QMargins frameToCome(QWidget *window);

// The size in pixels of the screen the window is on, or goes on when shown,
// as it is at this moment. On X11 the monitor's size is asked of the server:
// Qt misses some changes of it.
QSize screenSizeFor(const QWidget *window);

// Calls gone, from the event loop, when the native window of the widget is
// destroyed by another X client, as `xdotool windowclose` does. A window
// the program destroys itself is deleted with its widget, and with it the
// watch, first.
class WindowGoneWatch final : public QAbstractNativeEventFilter {
public:
    WindowGoneWatch(QWidget *window, std::function<void()> gone);
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget *window_;
    std::function<void()> gone_;
};

} // namespace tk
