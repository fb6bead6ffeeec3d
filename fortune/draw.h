#pragma once
// The arithmetic of the fortune draw, on the main window's 16-bit counters.
//
//   favourite number --(in 0..9)--> wsuu --advance--> step in wsuu,
//   second of the click --> wsec --advance--> draw number in wsec,
//   draw number + list position --colourIndex--> entry of the lucky colours.
//
// Every sum, difference and product is checked (runtime::Int16), so the steps that
// grow with repeated out-of-range draws end in the overflow error.

#include "runtime/int16.h"

#include <QStringView>
#include <optional>

namespace fortune {

// The favourite number in the box's text, rounded half to even, when it lies in
// 0..9 (fractions between them included: 2.5 -> 2, 8.5 -> 8, 0.5 -> 0); no
// value when the number is out of range. A text that is no number raises the
// type-mismatch error.
std::optional<runtime::Int16> favouriteNumber(QStringView text);

// Turns the favourite number (or the previous step) in wsuu into the odd step
// (wsuu + 1) * 2 - 3, at least 1, and adds it to the second in wsec, taking 59
// off once when the sum passes 59. For a second of 0..59 and a number of 0..9
// the draw number ends in 1..59.
void advance(runtime::Int16 &wsec, runtime::Int16 &wsuu);

// Which fortune message a draw shows: the draw number itself. Only the growing
// steps of out-of-range draws take it past the last message; it then wraps
// round the 61 messages instead of reading past the table.
int messageIndex(runtime::Int16 wsec);

// k = draw number + list position; a k above 11 becomes its last decimal digit
// plus the list position. Always 0..16 for positions 0..7.
runtime::Int16 colourIndex(runtime::Int16 wsec, runtime::Int16 wketsu);

} // namespace fortune
