#pragma once
// Answers the user asked for are read out to screen readers wherever the
// keyboard focus is. The handler that produced an answer says so, once the
// answer is in place; a new caption alone says nothing, so the captions a
// window sets while it loads are never read out, and the same answer asked for
// twice is read out twice.

namespace tk {

class Label;

// Reads the label's caption out to screen readers now.
void announce(Label &label);

// Whether announcing goes through notifications. Qt 6.8 and later announce
// through an event of their own, and an announced label stays a plain label;
// before that, a notification that shows is what screen readers read out
// wherever the focus is, so a label becomes one with its first announcement.
bool announcesByNotification();

} // namespace tk
