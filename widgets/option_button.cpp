#include "widgets/option_button.h"

#include "widgets/style_palette.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace widgets {

OptionButton::OptionButton(QWidget *parent) : QRadioButton(parent)
{
    auto tabStopFollowsSelection = [this](bool checked) {
        setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    connect(this, &QAbstractButton::toggled, this, tabStopFollowsSelection);
    tabStopFollowsSelection(false);
}

void OptionButton::paintEvent(QPaintEvent *)
{
    // As the style draws a radio button, but for the focus: the style's is a
    // faint tint that all but vanishes on the paper, so the caption is ringed
    // in the colour the style outlines focused buttons and boxes with.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = sharedPalette(option.palette);
    QStyleOptionButton part = option;
    part.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, part);
    part.rect = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    painter.drawControl(QStyle::CE_RadioButtonLabel, part);
    // Like the style's, the ring shows once the keyboard has moved the focus.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
        const QRect ring = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
        painter.setPen(focusRingColour(palette()));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ring.adjusted(0, 0, -1, -1));
    }
}

} // namespace widgets
