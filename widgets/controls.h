#pragma once
// The kinds of control the two windows are built from, each a thin layer over
// a Qt widget that adds what the windows rely on: text boxes that report a
// mouse click and each character key before it takes effect, a list whose
// selection event also fires when code selects, buttons that Enter presses,
// and a rectangle shape whose width is kept in twips. The label has a file of
// its own, label.h.

#include "widgets/click_tracker.h"
#include "widgets/label.h"
#include "widgets/pictures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <memory>

namespace tk {

// Twips per logical pixel: the layouts are drawn for 96 dpi.
inline constexpr int twipsPerPixel = 15;
int toPixels(float twips);

// The window's own surface: the background picture at its natural size at the
// top-left corner, with every control placed on it. On a screen scaled by more
// than 1 it draws the picture's twice-as-fine "@2x" version instead, so the
// paper keeps its grain rather than showing enlarged pixels. Either is drawn
// from its stored bytes, one picture pixel to a screen pixel at its own scale
// and smoothly scaled at any other.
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

// A drop-down combo: an editable text field over an unsorted list. Typing in
// the field never selects or adds an entry.
class ComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent);
    void AddItem(QStringView text);
    int ListIndex() const { return currentIndex(); }
    // Selects an entry; raises clicked() like a selection by the user.
    void setListIndex(int index);

Q_SIGNALS:
    // An entry became selected, by the user or by code.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// An option button of a group inside a frame. Only the selected button of a
// group is a tab stop, so Tab enters the group at the selection.
class OptionButton final : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget *parent);
    // The toolkit's Boolean: True is -1.
    int Value() const { return isChecked() ? -1 : 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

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

using Frame = QGroupBox;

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

} // namespace tk
