#pragma once
// The kinds of control the two windows are built from, each a thin layer over
// a Qt widget that adds what the windows rely on, each in a file of its own:
// text boxes that report a mouse click and each character key before it
// takes effect (text_box.h), a list whose selection event also fires when
// code selects (combo_box.h), buttons that Enter presses (command_button.h),
// option buttons ringed when focused (option_button.h), a rectangle shape
// whose width is kept in twips (shape.h) and the label (label.h). The frame
// is Qt's group box as it is.

#include "widgets/combo_box.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/option_button.h"
#include "widgets/shape.h"
#include "widgets/surface.h"
#include "widgets/text_box.h"
#include "widgets/twips.h"

#include <QGroupBox>

namespace widgets {

using Frame = QGroupBox;

} // namespace widgets
