#pragma once
// Where a window goes when it is loaded: in the middle of the screen.
//
// All sizes are single-precision twips; window sizes are outer sizes, frame and
// title bar included. The result is neither rounded nor clamped: an odd
// difference gives a half twip, a window larger than the screen a negative
// position. After each division the floating-point status is tested, and an
// invalid operation, a division by zero or an overflow raises the
// floating-point run-time error.

namespace tk {

// (screen - window) / 2, checked.
float centred(float screen, float window);

struct Placement {
    float left;
    float top;
};

// Left is computed (and checked) before top.
Placement centre(float screenWidth, float screenHeight, float windowWidth, float windowHeight);

} // namespace tk
