#include "toolkit/controls.h"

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

const Paper *Surface::paperFor(qreal ratio)
{
    if (ratio == 1.0)
        return &paper_;
    if (ratio != 2.0)
        return nullptr;
    // Read only when a screen scaled by 2 first asks for it.
    if (!fine_) {
        fine_ = std::make_unique<Paper>(finePath(), 2);
        if (fine_->isNull())
            fine_ = std::make_unique<Paper>(path_);
    }
    return fine_.get();
}

const QPixmap &Surface::pictureFor(qreal ratio)
{
    // At any other scale the picture is stretched or shrunk as a whole, the
    // fine one above scale 1; each is decoded when first needed.
    if (ratio <= 1.0) {
        if (picture_.isNull())
            picture_ = QPixmap::fromImage(readPicture(path_));
        return picture_;
    }
    if (finePicture_.isNull()) {
        finePicture_ = QPixmap::fromImage(readPicture(finePath()));
        if (finePicture_.isNull())
            finePicture_ = pictureFor(1.0);
        else
            finePicture_.setDevicePixelRatio(2.0);
    }
    return finePicture_;
}

void Surface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // At scales 1 and 2 the paper is drawn straight from the picture's bytes,
    // one picture pixel to a screen pixel.
    const Paper *paper = paperFor(devicePixelRatioF());
    const QPixmap *picture = paper ? nullptr : &pictureFor(devicePixelRatioF());
    // White shows only where the picture does not reach, or through it; a
    // part of a pixel the picture leaves uncovered is whitened whole first.
    // The clock's repaints all fall inside the picture.
    const QSizeF size = picture ? picture->deviceIndependentSize() : QSizeF(paper->size());
    const QRect covered(0, 0, int(size.width()), int(size.height()));
    const bool opaque = picture ? !picture->hasAlphaChannel() : paper->isOpaque();
    if (!opaque) {
        painter.fillRect(dirty, Qt::white);
    } else if (!covered.contains(dirty)) {
        for (const QRect &r : QRegion(dirty).subtracted(covered))
            painter.fillRect(r, Qt::white);
    }
    if (paper) {
        paper->draw(painter, dirty);
        return;
    }
    const qreal scale = picture->devicePixelRatio();
    // Shrunk smoothly, so its grain does not break up into a pattern.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(dirty), *picture,
                       QRectF(dirty.x() * scale, dirty.y() * scale, dirty.width() * scale, dirty.height() * scale));
}

void Surface::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (onClose)
        onClose();
}

namespace {

// What screen readers see of a label that can be pressed or that announces:
// its caption as its name, and for the pressable one a push button with a
// press action that does what a click does.
class AccessibleLabel final : public QAccessibleWidget {
public:
    explicit AccessibleLabel(Label *label)
        : QAccessibleWidget(label, label->isPressable() ? QAccessible::PushButton : QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return label()->isPressable() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && label()->isPressable())
            label()->press();
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name != pressAction() || !label()->isPressable())
            return {};
        return {QKeySequence(label()->accessKey()).toString(QKeySequence::NativeText)};
    }

private:
    Label *label() const { return static_cast<Label *>(widget()); }
};

QAccessibleInterface *accessibleLabel(const QString &, QObject *object)
{
    auto *label = qobject_cast<Label *>(object);
    if (label && (label->isPressable() || label->announces()))
        return new AccessibleLabel(label);
    return nullptr;
}

} // namespace

Label::Label(QWidget *parent) : QLabel(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleLabel), true);
    Q_UNUSED(factoryInstalled);
    setWordWrap(true);
    setIndent(0);
    setMargin(0);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

Label::~Label() = default;

void Label::setGrowsWithCaption(bool grows)
{
    designWidth_ = grows ? width() : -1;
}

void Label::setText(const QString &caption)
{
    if (caption == text())
        return;
    // QLabel would repaint the whole label for every new caption; the clock
    // line changes a digit or two a second, so the label itself says which
    // part of it needs repainting, and nothing more is drawn or sent to the
    // screen.
    const QRect before = geometry();
    const QRegion changed = changedArea(caption);
    {
        const bool wasDisabled = testAttribute(Qt::WA_UpdatesDisabled);
        setAttribute(Qt::WA_UpdatesDisabled, true);
        QLabel::setText(caption);
        setAttribute(Qt::WA_UpdatesDisabled, wasDisabled);
    }
    if (designWidth_ >= 0) {
        // The caption on one line, with the border on both sides; a label
        // never gets narrower than laid out, so short captions stay put.
        const int captionWidth = int(std::ceil(advanceOf(caption)));
        resize(std::max(designWidth_, captionWidth + 2 * frameWidth()), height());
    }
    if (geometry() != before || changed.isEmpty())
        update();
    else
        update(changed);
    if (announces_ && isVisible() && !announcing_) {
        // Qt 6.4 sends screen readers no announcement of its own; a
        // notification that shows is what they read out wherever the focus is.
        // It goes out once the handler is done, so a caption built in steps
        // is read once, whole.
        announcing_ = true;
        QMetaObject::invokeMethod(this, [this] {
            announcing_ = false;
            QAccessibleEvent shown(this, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }, Qt::QueuedConnection);
    }
}

qreal Label::advanceOf(const QString &caption) const
{
    if (lineHolds(caption))
        return line_.advance();
    // A caption just laid out on one line has its advance measured already;
    // shaping it again for the font metrics would cost as much once more.
    if (laidOut_ && laidText_ == caption && laidOut_->lineCount() == 1
        && laidOut_->lineAt(0).textLength() == caption.size()) {
        return laidOut_->lineAt(0).horizontalAdvance();
    }
    return QFontMetricsF(font()).horizontalAdvance(caption);
}

QRegion Label::changedArea(const QString &caption)
{
    // Only a caption of the same length that is laid out on the same lines
    // as the one shown is compared; anything else repaints the whole label
    // (an empty region says so).
    const QRect area = contentsRect();
    const QString shown = text();
    if (designWidth_ >= 0) {
        const bool shownOnLine = lineHolds(shown);
        const GlyphLine was = line_;
        if (layOutLine(caption)) {
            const std::optional<QRectF> band =
                shownOnLine && isVisible() ? line_.changedFrom(was, face(), area.width()) : std::nullopt;
            if (!band)
                return {};
            // A pixel more on every side for antialiasing and synthetic bold.
            return band->toAlignedRect().adjusted(-1, -1, 1, 1).translated(area.topLeft()) & area;
        }
    }
    if (!isVisible() || caption.size() != shown.size() || !laidOut_ || laidText_ != shown
        || laidWidth_ != area.width())
        return {};
    qsizetype first = 0;
    while (shown[first] == caption[first])
        ++first;
    qsizetype end = shown.size();
    while (shown[end - 1] == caption[end - 1])
        --end;
    std::unique_ptr<QTextLayout> old = std::move(laidOut_);
    layOutCaption(caption, area.width());
    if (old->lineCount() != laidOut_->lineCount())
        return {};
    QRegion changed;
    for (int i = 0; i < old->lineCount(); ++i) {
        const QTextLine was = old->lineAt(i);
        const QTextLine is = laidOut_->lineAt(i);
        if (was.textStart() != is.textStart() || was.textLength() != is.textLength() || was.y() != is.y())
            return {};
        const int from = std::max<int>(first, was.textStart());
        const int to = std::min<int>(end, was.textStart() + was.textLength());
        if (from >= to)
            continue;
        // From the first changed character to the last one, or to the end of
        // the line when the characters after them move, and from its start
        // when the line itself moves (centred or right-aligned); with the ink
        // of the old and new glyphs, which may reach past their advances.
        QRectF band(0, was.y(), 0, std::max(was.height(), is.height()));
        const bool restMoves = was.cursorToX(to) != is.cursorToX(to);
        const bool lineMoves = was.cursorToX(was.textStart()) != is.cursorToX(is.textStart());
        const qreal left = lineMoves ? 0 : std::min(was.cursorToX(from), is.cursorToX(from));
        const qreal right = restMoves ? area.width() : std::max(was.cursorToX(to), is.cursorToX(to));
        band.setLeft(left);
        band.setRight(right);
        for (const QTextLine &line : {was, is}) {
            const int start = lineMoves ? line.textStart() : from;
            const int stop = restMoves ? line.textStart() + line.textLength() : to;
            for (const QGlyphRun &run : line.glyphRuns(start, stop - start))
                band |= run.boundingRect();
        }
        // A pixel more on every side for antialiasing and synthetic bold.
        changed += band.toAlignedRect().adjusted(-1, -1, 1, 1).translated(area.topLeft()) & area;
    }
    return changed;
}

void Label::press()
{
    Q_EMIT clicked();
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        laidOut_.reset();
        lineLaid_ = false;
        face_.reset();
    }
    QLabel::changeEvent(event);
}

GlyphLine::Face &Label::face()
{
    if (!face_)
        face_ = std::make_unique<GlyphLine::Face>(QRawFont::fromFont(font()));
    return *face_;
}

bool Label::layOutLine(const QString &caption)
{
    // Only a left-aligned line: its glyphs stay where they are when others
    // change after them.
    lineLaid_ = designWidth_ >= 0 && (alignment() & Qt::AlignLeft) && line_.setText(caption, face().font());
    return lineLaid_;
}

void Label::layOutCaption(const QString &caption, int width)
{
    laidText_ = caption;
    laidWidth_ = width;
    laidOut_ = std::make_unique<QTextLayout>(laidText_, font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laidOut_->setTextOption(option);
    laidOut_->setCacheEnabled(true);
    // Each line takes the font's pixel size, its baseline as far down as the
    // face puts it on a line of its own, so a single line sits where plain
    // text drawing would put it.
    const qreal pitch = font().pixelSize() > 0 ? font().pixelSize() : QFontMetricsF(font()).height();
    laidOut_->beginLayout();
    for (qreal top = 0;; top += pitch) {
        QTextLine line = laidOut_->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
    }
    laidOut_->endLayout();
}

void Label::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // A repaint of a few characters inside the border leaves the border be.
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    const QRect area = contentsRect();
    if (lineHolds(text()) || layOutLine(text())) {
        // A repaint of changed characters is clipped to them already.
        if (!area.contains(event->rect()))
            painter.setClipRect(area);
        painter.setPen(palette().color(foregroundRole()));
        line_.draw(painter, area.topLeft(), QRectF(event->rect().translated(-area.topLeft())), face());
        return;
    }
    if (!laidOut_ || laidWidth_ != area.width() || laidText_ != text())
        layOutCaption(text(), area.width());
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    laidOut_->draw(&painter, area.topLeft());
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

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // QLineEdit keeps every edit for undo for as long as the box lives, and a
    // box typed into again and again, as the date box is at each lookup, would
    // grow by every character typed. Moving on to another control ends what
    // undo can go back through; a window losing activation or a popup keeps it.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
        || !(isUndoAvailable() || isRedoAvailable()))
        return;
    // The same text set again drops the edits without a change event.
    const int cursor = cursorPosition();
    setText(text());
    setCursorPosition(cursor);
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

} // namespace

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
