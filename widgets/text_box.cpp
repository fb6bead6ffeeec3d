#include "widgets/text_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

namespace widgets {
namespace {

// Refuses typing and pasting that would make the text longer than the limit.
// Text set by code is not validated, so it may be longer, and once it is, the
// line edit lets the user shorten it again.
class LengthLimit final : public QValidator {
public:
    LengthLimit(int limit, QObject *parent) : QValidator(parent), limit_(limit) {}
    State validate(QString &input, int &) const override { return input.size() <= limit_ ? Acceptable : Invalid; }

private:
    int limit_;
};

} // namespace

void forgetEditsOnLeaving(QLineEdit *edit, const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
        || !(edit->isUndoAvailable() || edit->isRedoAvailable()))
        return;
    // The same text set again drops the edits without a change event.
    const int cursor = edit->cursorPosition();
    edit->setText(edit->text());
    edit->setCursorPosition(cursor);
}

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    // The boxes take dates and digits only; an input method would only get in the way.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // A box without a limit of its own holds what a single-line edit box
    // holds, QLineEdit's 32767 characters: a megabyte pasted in is cut there,
    // where the line edit can still lay it out and draw it in a few
    // milliseconds instead of a tenth of a second per repaint.
}

void TextBox::setMaxLength(int length)
{
    setValidator(length > 0 ? new LengthLimit(length, this) : nullptr);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (!text.isEmpty()) {
        qint16 keyAscii = static_cast<qint16>(text.at(0).unicode());
        Q_EMIT keyPress(keyAscii);
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    forgetEditsOnLeaving(this, event);
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    click_.press(event);
    QLineEdit::mousePressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = click_.release(event, this);
    QLineEdit::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}

} // namespace widgets
