#pragma once
// A 16-bit signed integer whose every sum, difference, product and store is
// checked: a result outside -32768..32767 is never stored, it raises the
// overflow run-time error instead. The fortune's working counters are of this
// type, so the growing steps of repeated out-of-range draws end in an error
// rather than in a wrapped value.

#include "runtime/runtime_error.h"

#include <compare>
#include <cstdint>

namespace runtime {

class Int16 {
public:
    constexpr Int16() = default;
    // Storing an int is checked like any arithmetic result.
    constexpr Int16(long long v) : v_(checked(v)) {}

    constexpr std::int16_t value() const { return v_; }
    friend constexpr bool operator==(Int16, Int16) = default;
    friend constexpr auto operator<=>(Int16, Int16) = default;

    friend constexpr Int16 operator+(Int16 a, Int16 b) { return Int16(static_cast<long long>(a.v_) + b.v_); }
    friend constexpr Int16 operator-(Int16 a, Int16 b) { return Int16(static_cast<long long>(a.v_) - b.v_); }
    friend constexpr Int16 operator*(Int16 a, Int16 b) { return Int16(static_cast<long long>(a.v_) * b.v_); }

private:
    static constexpr std::int16_t checked(long long v)
    {
        if (v < -32768 || v > 32767)
            throw RuntimeError(ErrorKind::Overflow);
        return static_cast<std::int16_t>(v);
    }

    std::int16_t v_ = 0;
};

} // namespace runtime
