#include "widgets/shape.h"

#include "widgets/twips.h"

#include <QPainter>
#include <algorithm>

namespace widgets {

Shape::Shape(QWidget *parent, QColor fill, QColor outline) : QWidget(parent), fill_(fill), outline_(outline)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Solid colours cover every pixel of the rectangle, so the window's
    // picture under it need not be drawn first; the seconds bar grows every
    // two seconds over the picture.
    const bool opaque = fill.alpha() == 255 && outline.alpha() == 255;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    // What a new width leaves in place is drawn as before, so a bar that
    // grows repaints the strip it gains and not the whole bar (setWidth).
    setAttribute(Qt::WA_StaticContents, opaque);
}

void Shape::setTwipsGeometry(int left, int top, float width, int height)
{
    width_ = width;
    setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
    update();
}

void Shape::setWidth(float twips)
{
    width_ = twips;
    const int was = this->width();
    resize(toPixels(twips), height());
    // Qt repaints only what a resize uncovers of a shape with static contents;
    // the column that was the right edge of the outline, or now is, changes
    // too (the rest of a narrower shape stays as it is). The column after it
    // is asked for as well: on a bar that grows it is part of what Qt
    // repaints already, and the two are then drawn in one paint rather than
    // two; a narrower shape leaves it out.
    if (width() != was)
        update(std::min(was, width()) - 1, 0, 2, height());
}

void Shape::paintEvent(QPaintEvent *)
{
    // Two fills draw the one-pixel outline and the inside; cheaper than a
    // stroked rectangle, and the bar is redrawn every other second.
    QPainter painter(this);
    painter.fillRect(rect(), outline_);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), fill_);
}

} // namespace widgets
