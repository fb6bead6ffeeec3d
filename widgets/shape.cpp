#include "widgets/shape.h"

#include "widgets/twips.h"

#include <QPainter>

namespace tk {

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
