#include "toolkit/controls.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QValidator>
#include <cmath>

namespace tk {

int toPixels(float twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

Surface::Surface(const QString &picture) : path_(picture), picture_(picture)
{
    // The picture covers the whole client area, so nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QPixmap &Surface::pictureFor(qreal ratio)
{
    if (ratio <= 1.0)
        return picture_;
    // Loaded only when a scaled screen first asks for it: at scale 1 it would
    // cost four times the memory for nothing.
    if (fine_.isNull()) {
        const qsizetype dot = path_.lastIndexOf(u'.');
        if (dot >= 0)
            fine_ = QPixmap(path_.left(dot) + QStringLiteral("@2x") + path_.mid(dot));
        if (fine_.isNull())
            fine_ = picture_;
        else
            fine_.setDevicePixelRatio(2.0);
    }
    return fine_;
}

void Surface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, Qt::white);
    const QPixmap &picture = pictureFor(devicePixelRatioF());
    const qreal scale = picture.devicePixelRatio();
    // Between whole scales (1.5) the fine picture is shrunk, smoothly so its
    // grain does not break up into a pattern.
    if (devicePixelRatioF() != scale)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(dirty), picture,
                       QRectF(dirty.x() * scale, dirty.y() * scale, dirty.width() * scale, dirty.height() * scale));
}

void Surface::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (onClose)
        onClose();
}

Label::Label(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setIndent(0);
    setMargin(0);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void ClickTracker::press(const QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

bool ClickTracker::release(const QMouseEvent *event, const QWidget *widget)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
                       && widget->rect().contains(event->position().toPoint());
    pressed_ = false;
    return click;
}

void Label::mousePressEvent(QMouseEvent *event)
{
    click_.press(event);
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = click_.release(event, this);
    QLabel::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}

namespace {

// Refuses typing and pasting that would make the text longer than the limit.
// Text set by code is not validated, so it may be longer, and once it is, the
// line edit lets the user shorten it again.
class LengthLimit final : public QValidator {
public:
    LengthLimit(int limit, QObject *parent) : QValidator(parent), limit_(limit) {}
    State validate(QString &input, int &) const override
    {
        return input.size() <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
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

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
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

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void CommandButton::paintEvent(QPaintEvent *)
{
    // The style draws the button without its caption, then the caption goes on
    // top, wrapped; QPushButton itself would keep it on one line and cut it off.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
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

Shape::Shape(QWidget *parent, QColor fill, QColor outline) : QWidget(parent), fill_(fill), outline_(outline)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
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
