#include "widgets/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace tk {

int toPixels(float twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

Surface::Surface(const QString &picture) : path_(picture), paper_(picture)
{
    // The picture covers the whole client area, so nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString Surface::finePath() const
{
    const qsizetype dot = path_.lastIndexOf(u'.');
    return dot < 0 ? QString() : path_.left(dot) + QStringLiteral("@2x") + path_.mid(dot);
}

const Paper &Surface::paperFor(qreal ratio)
{
    if (ratio <= 1.0)
        return paper_;
    // Read only when a screen scaled above 1 first asks for it.
    if (!fine_) {
        fine_ = std::make_unique<Paper>(finePath(), 2);
        if (fine_->isNull())
            fine_ = std::make_unique<Paper>(path_);
    }
    return *fine_;
}

void Surface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const Paper &paper = paperFor(devicePixelRatioF());
    // White shows only where the picture does not reach, or through it; a
    // part of a pixel the picture leaves uncovered is whitened whole first.
    // The clock's repaints all fall inside the picture.
    const QRect covered(QPoint(0, 0), paper.size());
    if (!paper.isOpaque()) {
        painter.fillRect(dirty, Qt::white);
    } else if (!covered.contains(dirty)) {
        for (const QRect &r : QRegion(dirty).subtracted(covered))
            painter.fillRect(r, Qt::white);
    }
    paper.draw(painter, dirty);
}

void Surface::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (onClose)
        onClose();
}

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

// QLineEdit keeps every edit for undo for as long as the field lives, and a
// field typed into again and again, as the date box is at each lookup, would
// grow by every character typed. Moving on to another control ends what undo
// can go back through; a window losing activation or a popup keeps it. Called
// once the line edit has had the focus-out itself.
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

// The list's text field: a plain line edit that forgets its edits when the
// user moves on, as the text boxes do.
class ListField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        forgetEditsOnLeaving(this, event);
    }
};

} // namespace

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

namespace {

// The style keeps its drawings of buttons and combo boxes in Qt's picture
// cache under names that hold the identity of the palette they were drawn
// with, and every widget of a newly loaded window has a palette of its own:
// each load would add another set of drawings, never found again and kept
// until the cache is full. Drawing with one shared copy of each distinct
// palette lets a reloaded window find its drawings again.
QPalette sharedPalette(const QPalette &palette)
{
    static QList<QPalette> shared;
    const auto found = std::find(shared.cbegin(), shared.cend(), palette);
    QPalette result = found != shared.cend() ? *found : shared.emplace_back(palette);
    result.setCurrentColorGroup(palette.currentColorGroup());
    return result;
}

// The colour Qt's Fusion style outlines a focused button or box with: the
// highlight, darker and never lighter than a value of 160.
QColor focusRingColour(const QPalette &palette)
{
    QColor colour = palette.color(QPalette::Highlight).darker(125);
    if (colour.value() > 160)
        colour.setHsl(colour.hue(), colour.saturation(), 160);
    return colour;
}

} // namespace

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    // The field is handed in before the combo box is made editable, which
    // would build a field of its own only for it to be replaced.
    auto *field = new ListField(this);
    field->setPalette(palette());
    setLineEdit(field);
    // Typed text must neither become an entry nor select one. NoInsert keeps
    // Enter from adding it; without a completer nothing is completed; and the
    // combo box's own lookup of the typed text when editing finishes, which
    // would select a matching entry, is cut off.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(this, &QComboBox::activated, this, &ComboBox::clicked);
}

void ComboBox::AddItem(QStringView text)
{
    // The first entry added to an empty list becomes current without a
    // selection event; the windows select explicitly with setListIndex.
    addItem(text.toString());
}

void ComboBox::setListIndex(int index)
{
    setCurrentIndex(index);
    Q_EMIT clicked();
}

namespace {

// Selects the whole text of a field with the caret at its start.
void selectWithCaretAtStart(QLineEdit *field)
{
    field->setSelection(int(field->text().size()), -int(field->text().size()));
}

} // namespace

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    // An arrow or page key in the closed list puts another entry into the
    // field. Screen readers read it out as the list's new entry, not as
    // typing to be echoed, when it comes in selected, whether or not they saw
    // the key; and they take the old entry's going for the user deleting
    // what was selected unless the caret moves first. So an entry stands
    // selected with the caret at its start, and a new entry moves the caret
    // to its end.
    const int key = event->key();
    const bool stepsThroughList =
        !(event->modifiers() & Qt::AltModifier)
        && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown);
    QLineEdit *field = lineEdit();
    if (stepsThroughList && field->selectedText() == field->text() && field->cursorPosition() != 0)
        selectWithCaretAtStart(field);
    const int before = currentIndex();
    QComboBox::keyPressEvent(event);
    if (currentIndex() != before)
        selectWithCaretAtStart(field);
}

void ComboBox::paintEvent(QPaintEvent *)
{
    // As QComboBox draws itself, with a shared palette; the list has no
    // placeholder text.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.palette = sharedPalette(option.palette);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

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

Shape::Shape(QWidget *parent, QColor fill, QColor outline) : QWidget(parent), fill_(fill), outline_(outline)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Solid colours cover every pixel of the rectangle, so the window's
    // picture under it need not be drawn first; the seconds bar grows every
    // two seconds over the picture.
    setAttribute(Qt::WA_OpaquePaintEvent, fill.alpha() == 255 && outline.alpha() == 255);
}

void Shape::setTwipsGeometry(int left, int top, float width, int height)
{
    width_ = width;
    setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

void Shape::setWidth(float twips)
{
    width_ = twips;
    resize(toPixels(twips), height());
}

void Shape::paintEvent(QPaintEvent *)
{
    // Two fills draw the one-pixel outline and the inside; cheaper than a
    // stroked rectangle, and the bar is redrawn every other second.
    QPainter painter(this);
    painter.fillRect(rect(), outline_);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), fill_);
}

} // namespace tk
