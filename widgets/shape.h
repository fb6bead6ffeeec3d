#pragma once
// The frame and the bar of the seconds.

#include <QColor>
#include <QWidget>

namespace widgets {

// A filled rectangle with a thin solid outline; its width is kept in twips and
// drawn rounded to the nearest pixel.
class Shape final : public QWidget {
    Q_OBJECT
public:
    Shape(QWidget *parent, QColor fill, QColor outline);
    float Width() const { return width_; }
    void setWidth(float twips);
    void setTwipsGeometry(int left, int top, float width, int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fill_;
    QColor outline_;
    float width_ = 0;
};

} // namespace widgets
