#pragma once
// The push buttons.

#include <QPushButton>

namespace widgets {

// A push button whose caption wraps onto further lines when it does not fit
// its width, centred both ways.
// Enter and the keypad's Enter press a focused button as Space does.
class CommandButton final : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

} // namespace widgets
