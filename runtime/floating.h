#pragma once
// Single-precision arithmetic whose floating-point status is tested, as the
// window toolkit does after its divisions: an invalid operation, a division by
// zero or an overflow anywhere in the computation raises the floating-point
// run-time error instead of passing on an infinity or a NaN.

#include "runtime/runtime_error.h"

#include <cfenv>

namespace runtime {

// Runs compute, which must do its arithmetic through volatile temporaries so
// that the compiler keeps it between the clearing and the testing of the status.
template<class Compute>
float checkedFloat(Compute compute)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    const volatile float result = compute();
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
        throw RuntimeError(ErrorKind::FloatingPoint);
    return result;
}

} // namespace runtime
