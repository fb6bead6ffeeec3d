/*
 * Places a window halfway into the screen's leftover space, with the floating-point status checked
 * around the arithmetic.
 */
#include "runtime/placement.h"

#include "runtime/floating.h"

namespace runtime {

float centred(float screen, float window)
{
    return checkedFloat([&] {
        volatile float difference = screen - window;
        return difference / 2.0f;
    });
}

} // namespace runtime
