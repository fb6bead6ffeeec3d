#pragma once
// A reply from the X library, which the caller frees; held for one scope.

#include <cstdlib>

template<class T>
struct Freed {
    T *reply;
    ~Freed() { std::free(reply); }
    T *operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};
