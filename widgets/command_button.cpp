#include "widgets/command_button.h"

#include "widgets/style_palette.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace widgets {

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The same key event as if Space had been pressed or released.
QKeyEvent asSpace(const QKeyEvent *event)
{
    return QKeyEvent(event->type(), Qt::Key_Space, event->modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
                     event->isAutoRepeat());
}

} // namespace

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    if (!isEnter(event))
        return QPushButton::keyPressEvent(event);
    QKeyEvent space = asSpace(event);
    QPushButton::keyPressEvent(&space);
    event->setAccepted(space.isAccepted());
}

void CommandButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!isEnter(event))
        return QPushButton::keyReleaseEvent(event);
    QKeyEvent space = asSpace(event);
    QPushButton::keyReleaseEvent(&space);
    event->setAccepted(space.isAccepted());
}

void CommandButton::paintEvent(QPaintEvent *)
{
    // The style draws the button without its caption, then the caption goes on
    // top, wrapped; QPushButton itself would keep it on one line and cut it off.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.palette = sharedPalette(option.palette);
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace widgets
