#pragma once
// The window system as Qt tells it, on any platform other than X11.

#include "platform/window_system.h"

#include <memory>

namespace platform {

std::unique_ptr<WindowSystem> makeQtOnlyWindowSystem();

} // namespace platform
