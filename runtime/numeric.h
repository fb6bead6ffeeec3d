#pragma once
// The two ways the program reads a number out of a text, and the rounding it
// uses when a double is stored into a 16-bit integer.
//
// Both readings know plain decimal numbers only: an optional sign, digits with
// an optional decimal point, an optional exponent (e or E). Only ASCII digits
// count; full-width digits, thousands separators and currency signs do not.

#include "runtime/int16.h"

#include <QStringView>

namespace runtime {

// Strict reading: the whole text must be one number, with blanks (U+0020,
// U+3000, tab) allowed before and after it. Anything else - the empty text and
// a text of blanks included - raises the type-mismatch error; a number too
// large for a double raises the overflow error.
double toDouble(QStringView text);

// Lenient reading: the longest number at the start of the text, after leading
// blanks; the rest is ignored. A text with no number at its start reads as 0.
double leadingNumber(QStringView text);

// Rounds to the nearest integer, halves to the even neighbour (0.5 -> 0,
// 1.5 -> 2, 2.5 -> 2), and stores it as a 16-bit integer: a result outside the
// range, or a NaN, raises the overflow error.
Int16 toInt16(double value);

} // namespace runtime
