#pragma once
// A window's own surface: the background picture, and the call that unloads
// the window when the window system closes it or another program destroys it
// (told by the form's watch on the window).

#include "widgets/pictures.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace widgets {

// The background picture at its natural size at the top-left corner, with
// every control placed on it. On a screen scaled by more than 1 it draws the
// picture's twice-as-fine "@2x" version instead, so the paper keeps its grain
// rather than showing enlarged pixels. Either is drawn from its stored bytes,
// one picture pixel to a screen pixel at its own scale and smoothly scaled at
// any other.
class Surface final : public QWidget {
public:
    // The resource path of the picture at scale 1; its fine version has "@2x"
    // before the file's extension.
    explicit Surface(const QString &picture);
    // Called when the window system asks the window to close, and when
    // another program destroys the window outright.
    std::function<void()> onClose;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString finePath() const;
    // The picture at scale 1 up to a scale of 1, the fine one above.
    const Paper &paperFor(qreal ratio);

    QString path_;
    Paper paper_;
    std::unique_ptr<Paper> fine_;
};

} // namespace widgets
