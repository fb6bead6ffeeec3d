#pragma once
// A window of the program. The instance lives for the whole run and keeps its
// window-level values; its surface - the on-screen window with its controls
// and timers - exists only while the window is loaded.
//
//   Show()    loads the window if needed (surface and controls in their
//             state at load, bind(), Form_Load(), timers started), then
//             shows it, modeless.
//   Unload()  stops the timers and destroys the surface and its controls; the
//             instance and its values stay.
//
// Handlers are connected with wire(): a run-time error that escapes one is
// reported in a message box and ends the program. None escapes the two
// handlers with an error trap (the weekday lookup and the fortune draw): the
// rules they call trap it with runtime::trap() and return what happened, which the
// handler shows.

#include "widgets/builder.h"
#include "widgets/surface.h"
#include "runtime/dates.h"
#include "runtime/timer.h"
#include "runtime/wall_clock.h"
#include "widgets/prompter.h"
#include "runtime/runtime_error.h"

#include <QMargins>
#include <QObject>
#include <QSize>
#include <functional>

namespace widgets {

// The size in pixels of the screen a window is on, as it is at this moment;
// the window must have been made (winId()), as a form makes its own at load.
QSize screenSizeFor(const QWidget *window);

// What a window needs from the world around it.
struct Services {
    runtime::Clock now;
    // What the timers wait on, and word of the wall clock being set (none: the
    // clock's ticks find a new time within a second all the same).
    runtime::SteadyClock steady = runtime::steadyClock();
    runtime::WallClockWatch *wallClockSet = nullptr;
    Prompter *prompter = nullptr;
    // Switching: each shows the other window, loading it first if needed.
    std::function<void()> showClockWindow;
    std::function<void()> showMainWindow;
    // The one way the program ends: every window is unloaded at once and no
    // handler runs after.
    std::function<void(int exitCode)> end;
    // Called after a window was closed through the window system and unloaded;
    // the program ends there if no window is left.
    std::function<void()> closedBySystem;
    // The size in pixels of the screen a window goes on, read when it is placed.
    std::function<QSize(const QWidget *window)> screenSize = screenSizeFor;
};

class Form {
public:
    Form(const WindowLayout &layout, Services &services);
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    void Show();
    void Unload();
    bool isLoaded() const { return surface_ != nullptr; }
    Surface *surface() const { return surface_; }

    // Outer size of the window and its position, in twips.
    float Width() const;
    float Height() const;
    float Left() const { return left_; }
    float Top() const { return top_; }
    void setLeft(float twips);
    void setTop(float twips);

protected:
    // Takes the pointers to the freshly built controls and wires their events.
    virtual void bind(const Controls &controls) = 0;
    virtual void Form_Load() = 0;

    // Centres the window on the screen: the first step of every load.
    void placeInMiddleOfScreen();

    Services &services() const { return services_; }

    // Connects a control's event to a handler of the window. The handler
    // takes the event's arguments it names (a key code by reference, say) and
    // runs as a handler without an error trap of its own.
    template<class Sender, class Signal, class Self, class... Args>
    void wire(Sender *sender, Signal signal, void (Self::*handler)(Args...))
    {
        auto *self = static_cast<Self *>(this);
        QObject::connect(sender, signal, surface_, [self, handler](Args... args) {
            self->runUnhandled([&] { (self->*handler)(std::forward<Args>(args)...); });
        });
    }

    // Runs f; a run-time error in it is reported and ends the program.
    // Returns false when that happened.
    bool runUnhandled(const std::function<void()> &f);

private:
    void load();
    void applyPosition();
    void framed(QMargins frame);

    const WindowLayout &layout_;
    Services &services_;
    Surface *surface_ = nullptr;
    QList<runtime::Timer *> timers_;
    // The frame the window manager puts around the window, from its load on.
    QMargins frame_;
    // The load placed the window by the rule.
    bool centred_ = false;
    float left_ = 0;
    float top_ = 0;
};

} // namespace widgets
