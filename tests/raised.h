#pragma once
// Runs f and returns the kind of run-time error it raised, if any: the
// program's own error trap, under a name that reads well in a check.

#include "runtime/runtime_error.h"

#include <optional>

template<class F>
std::optional<runtime::ErrorKind> raised(F f)
{
    return runtime::trap(f);
}
