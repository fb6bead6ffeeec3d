#include "platform/window_system.h"

#include "platform/qt_only.h"
#include "platform/x11.h"

#include <QGuiApplication>

namespace platform {

WindowSystem &windowSystem()
{
    // The platform is fixed for the life of the application.
    static const std::unique_ptr<WindowSystem> system = QGuiApplication::platformName() == QLatin1StringView("xcb")
                                                            ? makeX11WindowSystem()
                                                            : makeQtOnlyWindowSystem();
    return *system;
}

} // namespace platform
