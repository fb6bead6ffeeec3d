#pragma once
// A text box: a single-line edit that reports a mouse click and each
// character key before it takes effect.

#include "widgets/click_tracker.h"

#include <QLineEdit>

namespace widgets {

class TextBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent);
    // Limits what the user can type; text set by code is taken whole. 0: no
    // limit beyond the 32767 characters any single-line box holds.
    void setMaxLength(int length);

Q_SIGNALS:
    void clicked();
    // Each character key, before it reaches the box; the code is a 16-bit
    // character code (13 for Enter), passed by reference.
    void keyPress(qint16 &keyAscii);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ClickTracker click_;
};

// QLineEdit keeps every edit for undo for as long as the field lives, and a
// field typed into again and again, as the date box is at each lookup, would
// grow by every character typed. Moving on to another control ends what undo
// can go back through; a window losing activation or a popup keeps it. Called
// once the line edit has had the focus-out itself; the list's field does the
// same.
void forgetEditsOnLeaving(QLineEdit *edit, const QFocusEvent *event);

} // namespace widgets
