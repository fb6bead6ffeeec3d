#pragma once
// The run-time errors the program can meet. Every one of them is thrown as a
// tk::RuntimeError; the two handlers with an error trap (the weekday lookup and
// the fortune draw) catch it, and every other handler hands it to the report of
// unhandled errors, which tells the user and ends the program.

#include <QString>
#include <exception>

namespace tk {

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

} // namespace tk
