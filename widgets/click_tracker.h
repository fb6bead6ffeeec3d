#pragma once
// A click is a press and a release of the left button, both inside the control.

#include <QMouseEvent>
#include <QWidget>

namespace widgets {

class ClickTracker {
public:
    void press(const QMouseEvent *event) { pressed_ = event->button() == Qt::LeftButton; }
    bool release(const QMouseEvent *event, const QWidget *widget)
    {
        const bool click =
            pressed_ && event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

} // namespace widgets
