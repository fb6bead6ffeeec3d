#pragma once
// What the controls that draw themselves share with the style's drawing.

#include <QColor>
#include <QPalette>

namespace widgets {

// The style keeps its drawings of buttons and combo boxes in Qt's picture
// cache under names that hold the identity of the palette they were drawn
// with, and every widget of a newly loaded window has a palette of its own:
// each load would add another set of drawings, never found again and kept
// until the cache is full. Drawing with one shared copy of each distinct
// palette lets a reloaded window find its drawings again.
QPalette sharedPalette(const QPalette &palette);

// The colour Qt's Fusion style outlines a focused button or box with: the
// highlight, darker and never lighter than a value of 160.
QColor focusRingColour(const QPalette &palette);

} // namespace widgets
