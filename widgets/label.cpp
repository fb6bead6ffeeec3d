#include "widgets/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

// What screen readers see of a label: its caption as its name, whatever
// QLabel's own text holds. A label that can be pressed is a push button with a
// press action that does what a click does; any other is a plain label.
class AccessibleLabel final : public QAccessibleWidget {
public:
    explicit AccessibleLabel(Label *label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override
    {
        return label()->isPressable() ? QAccessible::PushButton : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->caption();
        return QAccessibleWidget::text(t);
    }

    // A label names the control it is the buddy of, as QLabel's own does.
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy()) {
            if (QAccessibleInterface *buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
                found.append({buddy, QAccessible::Labelled});
        }
        return found;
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
    if (auto *label = qobject_cast<Label *>(object))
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
    lineLaid_ = false;
}

void Label::setCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    // QLabel would repaint the whole label for every new caption; the clock
    // line changes a digit or two a second, so a label that draws its caption
    // glyph by glyph repaints only the ink that changed, and nothing more is
    // drawn or sent to the screen. Every other change repaints the label.
    const QRect before = geometry();
    const QRect areaBefore = contentsRect();
    const bool lineShown = lineLaid_ && isVisible();
    // The line as shown is kept aside, and the one before it takes the new
    // caption: it differs from it by a digit or two as well, and neither is
    // copied for the comparison.
    std::swap(line_, shownLine_);
    GlyphLine &was = shownLine_;
    if (lineShown)
        was.align(areaBefore.width(), alignment());
    caption_ = caption;
    // Screen readers hear of the new name as from QLabel's own setText; with
    // none listening, the clock would send it every second for nothing (one
    // that starts later reads the names afresh).
    if (QAccessible::isActive() && accessibleName().isEmpty()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    const bool onLine = layOutLine();
    if (designWidth_ >= 0) {
        // The caption on one line, with the border on both sides; a label
        // never gets narrower than laid out, so short captions stay put.
        const qreal advance = onLine ? line_.advance() : QFontMetricsF(font()).horizontalAdvance(caption);
        const QSize grown(std::max(designWidth_, int(std::ceil(advance)) + 2 * frameWidth()), height());
        // A resize, even to the same size, has the window work out again
        // which of its controls hide others, at the next repaint.
        if (grown != size())
            resize(grown);
    }
    if (geometry() != before) {
        if (onLine)
            alignLine(contentsRect());
        update();
        return;
    }
    std::optional<QRectF> band;
    if (onLine) {
        alignLine(areaBefore);
        if (lineShown)
            band = line_.changedFrom(was);
    }
    if (!band)
        update();
    else if (!band->isEmpty())
        update(band->toAlignedRect().translated(areaBefore.topLeft()) & areaBefore);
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
        line_ = GlyphLine();
        shownLine_ = GlyphLine();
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

bool Label::layOutLine()
{
    lineLaid_ = designWidth_ >= 0 && line_.setText(caption_, face());
    return lineLaid_;
}

void Label::alignLine(const QRect &area)
{
    line_.align(area.width(), alignment());
}

void Label::layOutCaption(int width)
{
    laidText_ = caption_;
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
    const QRect area = contentsRect();
    // The painter starts with the label's text colour as its pen. A repaint
    // of a few characters inside the border leaves the border be; the style
    // that draws it may leave a pen of its own.
    if (!area.contains(event->rect())) {
        drawFrame(&painter);
        painter.setPen(palette().color(foregroundRole()));
    }
    if (lineLaid_ || layOutLine()) {
        alignLine(area);
        // A repaint of changed characters is clipped to them already.
        if (!area.contains(event->rect()))
            painter.setClipRect(area);
        line_.draw(painter, area.topLeft(), QRectF(event->rect().translated(-area.topLeft())), face().font());
        return;
    }
    if (!laidOut_ || laidWidth_ != area.width() || laidText_ != caption_)
        layOutCaption(area.width());
    painter.setClipRect(area);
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

} // namespace widgets
