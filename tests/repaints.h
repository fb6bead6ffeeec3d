#pragma once
// What partial repaints leave in a shown window, held against the whole
// window drawn afresh. Every repaint lands in the window's backing store, the
// image the screen is updated from, so what is compared is what the partial
// repaints built up, not a fresh drawing.

#include <QBackingStore>
#include <QImage>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPaintEvent>
#include <QRegion>
#include <QString>
#include <QTest>
#include <QWidget>

// Counts the paints of one widget and collects what they covered.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

// The backing store of a shown window, as the screen would be updated from it.
inline QImage backingStoreOf(QWidget *window)
{
    QBackingStore *store = window->backingStore();
    auto *image = store ? dynamic_cast<QImage *>(store->paintDevice()) : nullptr;
    if (!image)
        return {};
    QImage copy = image->convertToFormat(QImage::Format_RGB32);
    copy.setDevicePixelRatio(window->devicePixelRatioF());
    return copy;
}

// Empty when the two are the same, or where and how they first differ.
inline QString firstDifference(const QImage &shown, const QImage &whole)
{
    if (shown.size() != whole.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(whole.width())
            .arg(whole.height());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != whole.pixel(x, y)) {
                return QStringLiteral("device pixel (%1, %2) is %3 after the partial repaints, %4 repainted whole")
                    .arg(x)
                    .arg(y)
                    .arg(shown.pixel(x, y), 8, 16)
                    .arg(whole.pixel(x, y), 8, 16);
            }
        }
    }
    return {};
}

// Waits for the window's next repaint to reach the backing store, then
// draws the whole window afresh in process (render): what each shows, empty
// when they are the same. The backing store itself is no reference for a
// whole repaint: Qt leaves opaque children such as the clock's seconds bar
// out of a window's own repaint and keeps what is there.
inline QString partialAgainstWhole(QWidget *window, PaintCounter &counter, int paintsBefore)
{
    // A repaint is due; it is done once the window has painted.
    if (!QTest::qWaitFor([&] { return counter.paints > paintsBefore; }, 2000))
        return QStringLiteral("nothing was repainted");
    const QImage shown = backingStoreOf(window);
    if (shown.isNull())
        return QStringLiteral("no backing store");
    QImage whole = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    whole.setDevicePixelRatio(window->devicePixelRatioF());
    return firstDifference(shown, whole);
}

// Counts paint events and collects their rectangles, per widget.
class PaintSpy final : public QObject {
public:
    QHash<QObject *, int> paints;
    QRegion surfaceRegion;
    QObject *surface = nullptr;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
            if (watched == surface)
                surfaceRegion += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

// Asks for a repaint of one pixel of a window where no control lies and waits
// until it is painted. Whatever was marked for repainting before has been
// painted by then, in the same pass or an earlier one.
inline void paintPending(QWidget *window, QPoint blank)
{
    QVERIFY(!window->childAt(blank));
    PaintSpy spy;
    spy.surface = window;
    window->installEventFilter(&spy);
    window->update(QRect(blank, QSize(1, 1)));
    QTRY_VERIFY(spy.surfaceRegion.contains(blank));
    window->removeEventFilter(&spy);
}

// A point of the main window where no control lies.
inline const QPoint mainBlank(300, 290);
