#pragma once
// Where a window goes when it is loaded: in the middle of the screen.
//
// All sizes are single-precision twips; window sizes are outer sizes, frame and
// title bar included. The result is neither rounded nor clamped: an odd
// difference gives a half twip, a window larger than the screen a negative
// position. The floating-point status is tested (runtime/floating.h), and an
// invalid operation, a division by zero or an overflow raises the
// floating-point run-time error.

namespace runtime {

// (screen - window) / 2, checked.
float centred(float screen, float window);

} // namespace runtime
