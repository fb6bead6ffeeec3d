#include "platform/qt_only.h"

#include <QScreen>
#include <QWindow>

namespace platform {
namespace {

class QtOnlyWindowSystem final : public WindowSystem {
public:
    // Qt knows the frame of a window once it is created, or there is none.
    QMargins frameToCome(QWindow *window) override { return window->frameMargins(); }

    QSize screenSize(QWindow *window) override
    {
        const QScreen *screen = window->screen();
        return screen ? screen->geometry().size() : QSize();
    }

    // Nothing to tell: the frame is known before showing, and another
    // program can at most ask a window to close, which Qt reports itself.
    void watch(QWindow *, WindowEvents) override {}
};

} // namespace

std::unique_ptr<WindowSystem> makeQtOnlyWindowSystem()
{
    return std::make_unique<QtOnlyWindowSystem>();
}

} // namespace platform
