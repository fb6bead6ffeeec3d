#pragma once
// The run-time errors the program can meet. Every one of them is thrown as a
// runtime::RuntimeError, and running out of memory counts as one more. trap() is
// the one place that tells them from other exceptions: the rules behind the
// two handlers with an error trap (the weekday lookup and the fortune draw)
// trap them and say what happened; in every other handler the window's report
// of unhandled errors traps them, tells the user and ends the program.

#include <QString>
#include <exception>
#include <new>
#include <optional>

namespace runtime {

enum class ErrorKind {
    Overflow,            // a 16-bit result or store outside -32768..32767
    SubscriptOutOfRange, // a table read outside its bounds
    TypeMismatch,        // a text that is not a number
    FloatingPoint,       // invalid operation, division by zero or overflow in floating point
    OutOfMemory,
    InvalidDate, // a text that denotes no date
};

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(ErrorKind kind) noexcept : kind_(kind) {}
    ErrorKind kind() const noexcept { return kind_; }
    const char *what() const noexcept override;

private:
    ErrorKind kind_;
};

// The sentence that names the error to the user, in Japanese.
QString describe(ErrorKind kind);

// Runs f under an error trap: a run-time error abandons f where it is raised
// and its kind is returned; nothing when f ran to its end. Any other exception
// goes on up.
template<class F>
std::optional<ErrorKind> trap(F &&f)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        return e.kind();
    } catch (const std::bad_alloc &) {
        return ErrorKind::OutOfMemory;
    }
    return std::nullopt;
}

} // namespace runtime
