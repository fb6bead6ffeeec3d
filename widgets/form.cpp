#include "widgets/form.h"

#include "platform/window_system.h"
#include "runtime/placement.h"

#include <QWindow>

namespace widgets {

QSize screenSizeFor(const QWidget *window)
{
    return platform::windowSystem().screenSize(window->windowHandle());
}

Form::Form(const WindowLayout &layout, Services &services) : layout_(layout), services_(services) {}

Form::~Form()
{
    delete surface_;
}

void Form::Show()
{
    if (!surface_)
        load();
    if (!surface_)
        return; // the load failed, and the program has ended
    surface_->show();
    surface_->activateWindow();
}

void Form::load()
{
    surface_ = makeSurface(layout_);
    const Controls controls = build(surface_, layout_);
    timers_ = controls.timers();
    surface_->onClose = [this] {
        Unload();
        if (services_.closedBySystem)
            services_.closedBySystem();
    };
    bind(controls);
    // The window is made now, so that the window system can be asked about it.
    surface_->winId();
    QWindow *window = surface_->windowHandle();
    platform::WindowSystem &system = platform::windowSystem();
    platform::WindowEvents events;
    // A window unloaded a moment ago may still be told of; it is not this load's.
    events.framed = [this, surface = surface_](QMargins frame) {
        if (surface == surface_)
            framed(frame);
    };
    events.gone = [surface = surface_] {
        if (surface->onClose)
            surface->onClose();
    };
    system.watch(window, std::move(events));
    // Width and Height are the outer size, and the window is placed before
    // it is first shown: so its frame must be known before that, where the
    // window manager tells it.
    frame_ = system.frameToCome(window);
    centred_ = false;
    if (!runUnhandled([this] { Form_Load(); }))
        return;
    // Timers tick from the end of the load on; the first tick comes one interval
    // later. A clock that ticks on each second shows a wall clock that was set
    // at once.
    for (runtime::Timer *timer : std::as_const(timers_)) {
        if (timer->schedule().eachSecond && services_.wallClockSet)
            QObject::connect(services_.wallClockSet, &runtime::WallClockWatch::set, timer, &runtime::Timer::tickNow);
        timer->begin(services_.now, services_.steady);
    }
}

void Form::Unload()
{
    if (!surface_)
        return;
    for (runtime::Timer *timer : std::as_const(timers_))
        timer->stop();
    timers_.clear();
    Surface *gone = surface_;
    surface_ = nullptr;
    gone->onClose = nullptr;
    gone->hide();
    // The handler that unloads may be running inside an event of one of the
    // controls, so the surface goes once control is back in the event loop.
    gone->deleteLater();
}

float Form::Width() const
{
    return float((frame_.left() + surface_->width() + frame_.right()) * twipsPerPixel);
}

float Form::Height() const
{
    return float((frame_.top() + surface_->height() + frame_.bottom()) * twipsPerPixel);
}

void Form::setLeft(float twips)
{
    left_ = twips;
    applyPosition();
}

void Form::setTop(float twips)
{
    top_ = twips;
    applyPosition();
}

void Form::applyPosition()
{
    // Left and Top place the outer frame. Qt places a window that is not yet
    // shown by its inside, which the window manager leaves where it is asked
    // to and frames around it.
    if (surface_) {
        const QPoint inside(toPixels(left_) + frame_.left(), toPixels(top_) + frame_.top());
        surface_->setGeometry(QRect(inside, surface_->size()));
    }
}

// Some window managers tell no frame before they show a window, or a wrong
// one; the frame is known once the window is shown. The load placed the
// outer frame by the frame expected then; when it differs, the window is
// placed again, as the load placed it, now that its outer size is known.
void Form::framed(QMargins frame)
{
    if (frame == frame_)
        return;
    frame_ = frame;
    if (centred_)
        runUnhandled([this] { placeInMiddleOfScreen(); });
    else
        applyPosition();
}

void Form::placeInMiddleOfScreen()
{
    centred_ = true;
    const QSize screenSize = services_.screenSize(surface_);
    const float windowWidth = Width();
    const float screenWidth = float(screenSize.width() * twipsPerPixel);
    setLeft(runtime::centred(screenWidth, windowWidth));
    const float windowHeight = Height();
    const float screenHeight = float(screenSize.height() * twipsPerPixel);
    setTop(runtime::centred(screenHeight, windowHeight));
}

bool Form::runUnhandled(const std::function<void()> &f)
{
    const std::optional<runtime::ErrorKind> error = runtime::trap(f);
    if (!error)
        return true;
    services_.prompter->message(runtime::describe(*error), Critical);
    services_.end(1);
    return false;
}

} // namespace widgets
