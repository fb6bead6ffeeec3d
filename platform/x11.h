#pragma once
// The window system as an X server and its window manager tell it.

#include "platform/window_system.h"

#include <memory>

namespace platform {

// Needs Qt running on xcb.
std::unique_ptr<WindowSystem> makeX11WindowSystem();

} // namespace platform
