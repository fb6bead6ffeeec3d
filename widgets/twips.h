#pragma once
// The layouts are in twips, drawn for 96 dpi: 15 twips to a logical pixel.

#include <cmath>

namespace widgets {

inline constexpr int twipsPerPixel = 15;

// The nearest whole pixel, halves away from zero.
inline int toPixels(float twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

} // namespace widgets
