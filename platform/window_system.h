#pragma once
// What the windows need to know from the window system beyond what Qt tells
// a window: the frame a window manager puts around a window, the size of the
// screen a window goes on, and the moment another program destroys a window
// of ours. On X11 these are asked of the X server itself (x11.cpp); elsewhere
// Qt's answers are taken as they are (qt_only.cpp). windowSystem() picks one
// for the platform Qt runs on.

#include <QMargins>
#include <QSize>
#include <functional>

class QWindow;

namespace platform {

// What a watched window is told, each from the event loop.
struct WindowEvents {
    // The window manager has taken the window at its first showing and put
    // this frame around it: borders and title bar, in pixels. Told once.
    std::function<void(QMargins frame)> framed;
    // Another program destroyed the window outright, as `xdotool windowclose`
    // does.
    std::function<void()> gone;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The frame the window manager will put around a top-level window that is
    // created but not yet shown, in pixels; none where it cannot be known
    // before the window is shown.
    virtual QMargins frameToCome(QWindow *window) = 0;

    // The size in pixels of the screen the window is on, or goes on when
    // shown, as it is at this moment.
    virtual QSize screenSize(QWindow *window) = 0;

    // Tells events of a created window for as long as the window lives. A
    // window the program destroys itself takes the watch with it.
    virtual void watch(QWindow *window, WindowEvents events) = 0;
};

// The window system of the platform Qt runs on; the application must exist.
WindowSystem &windowSystem();

} // namespace platform
