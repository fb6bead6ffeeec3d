#pragma once
#include "widgets/builder.h"

namespace windows {
// The main window's layout: its own settings and one row per control.
extern const widgets::WindowLayout mainWindow;
} // namespace windows
