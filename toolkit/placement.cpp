#include "toolkit/placement.h"

#include "toolkit/runtime_error.h"

#include <cfenv>

namespace tk {

float centred(float screen, float window)
{
    constexpr float divisor = 2.0f;
    std::feclearexcept(FE_ALL_EXCEPT);
    // volatile keeps the compiler from folding or reordering the arithmetic
    // around the status test.
    volatile float difference = screen - window;
    volatile float result = difference / divisor;
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
        throw RuntimeError(ErrorKind::FloatingPoint);
    return result;
}

Placement centre(float screenWidth, float screenHeight, float windowWidth, float windowHeight)
{
    const float left = centred(screenWidth, windowWidth);
    const float top = centred(screenHeight, windowHeight);
    return {left, top};
}

} // namespace tk
