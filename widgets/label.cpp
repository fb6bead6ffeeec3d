#include "widgets/label.h"

#include "widgets/announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// What screen readers see of a label that can be pressed or that announces
// through notifications: its caption as its name; for the pressable one a push
// button with a press action that does what a click does, and for the other a
// plain label until it is first announced, then a notification.
class AccessibleLabel final : public QAccessibleWidget {
public:
    explicit AccessibleLabel(Label *label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override
    {
        if (label()->isPressable())
            return QAccessible::PushButton;
        return label()->announced() ? QAccessible::Notification : QAccessible::StaticText;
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
    if (label && (label->isPressable() || (label->announces() && announcesByNotification())))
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

void Label::setCaption(const QString &caption)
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

} // namespace tk
