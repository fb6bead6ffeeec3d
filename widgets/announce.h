#pragma once
// Answers the user asked for are read out to screen readers wherever the
// keyboard focus is. The handler that produced an answer says so, once the
// answer is in place; a new caption alone says nothing, so the captions a
// window sets while it loads are never read out, and the same answer asked for
// twice is read out twice.

#include <initializer_list>

namespace widgets {

class Label;

// Reads out the answer of one request, held by these labels in the order they
// stand in the window, as one text: a screen reader may drop a second
// announcement that follows the first too closely. Qt 6.8 and later send it
// as an announcement; before that, a notification of the window shows with
// it, unseen.
void announce(std::initializer_list<Label *> answer);

} // namespace widgets
