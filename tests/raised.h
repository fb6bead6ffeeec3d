#pragma once
// Runs f and returns the kind of run-time error it raised, if any.

#include "runtime/runtime_error.h"

#include <optional>

template<class F>
std::optional<tk::ErrorKind> raised(F f)
{
    try {
        f();
    } catch (const tk::RuntimeError &e) {
        return e.kind();
    }
    return std::nullopt;
}
