#pragma once
#include "widgets/builder.h"

namespace windows {
// The clock window's layout: its own settings and one row per control.
extern const widgets::WindowLayout clockWindow;
} // namespace windows
