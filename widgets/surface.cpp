#include "widgets/surface.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace widgets {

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

} // namespace widgets
