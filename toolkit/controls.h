#pragma once
// The kinds of control the two windows are built from, each a thin layer over
// a Qt widget that adds what the windows rely on: labels and text boxes that
// report a mouse click, text boxes that report each character key before it
// takes effect, a list whose selection event also fires when code selects,
// buttons that Enter presses, labels that can be pressed and announced through
// screen readers, and a rectangle shape whose width is kept in twips.

#include "toolkit/glyph_line.h"
#include "toolkit/pictures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextLayout>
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
// paper keeps its grain rather than showing enlarged pixels. At scales 1 and 2
// the picture is drawn from its stored bytes; at any other it is decoded and
// stretched.
class Surface final : public QWidget {
public:
    // The resource path of the picture at scale 1; its fine version has "@2x"
    // before the file's extension.
    explicit Surface(const QString &picture);
    // Called when the window system asks the window to close.
    std::function<void()> onClose;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString finePath() const;
    // The paper for a scale of 1 or 2; nothing for any other scale.
    const Paper *paperFor(qreal ratio);
    const QPixmap &pictureFor(qreal ratio);

    QString path_;
    Paper paper_;
    std::unique_ptr<Paper> fine_;
    QPixmap picture_;
    QPixmap finePicture_;
};

// A click is a press and a release of the left button, both inside the control.
class ClickTracker {
public:
    void press(const QMouseEvent *event);
    bool release(const QMouseEvent *event, const QWidget *widget);

private:
    bool pressed_ = false;
};

// A transparent label: it paints its caption (and its border, if it has one)
// and lets the window's picture show through everywhere else. Captions start
// at the top, wrap at the label's width, and are cut off at the bottom edge.
// Lines follow each other at the font's pixel size, the pitch the layouts were
// drawn for, whatever line spacing the face itself asks for.
class Label final : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent);
    ~Label() override;

    // Every caption goes through here: a label that grows takes the width of
    // its caption, and one that announces tells screen readers.
    void setText(const QString &text);

    // Settings of the layout, made before the first caption.
    void setGrowsWithCaption(bool grows);
    void setAnnounces(bool announces) { announces_ = announces; }
    bool announces() const { return announces_; }
    void setAccessKey(QKeyCombination key) { accessKey_ = key; }
    QKeyCombination accessKey() const { return accessKey_; }
    bool isPressable() const { return accessKey_ != QKeyCombination(); }

    // Does what a click on the label does.
    void press();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layOutCaption(const QString &caption, int width);
    // The part of the label that a new caption changes, laid out already;
    // empty when the whole label has to be repainted.
    QRegion changedArea(const QString &caption);
    // The width of a caption on one line.
    qreal advanceOf(const QString &caption) const;
    // A label that grows with its caption keeps it on one line, drawn glyph
    // by glyph where the text allows; false when it does not.
    bool layOutLine(const QString &caption);
    bool lineHolds(const QString &caption) const { return lineLaid_ && line_.text() == caption; }
    GlyphLine::Face &face();

    ClickTracker click_;
    bool announces_ = false;
    bool announcing_ = false;
    QKeyCombination accessKey_;
    int designWidth_ = -1;   // set while the label grows with its caption
    // The caption laid out for the last text, width and font it was drawn
    // with; the clock repaints the window every second, and laying out the
    // long fortune texts again each time would cost for nothing.
    std::unique_ptr<QTextLayout> laidOut_;
    QString laidText_;
    int laidWidth_ = -1;
    // The one-line caption of a label that grows, valid while lineLaid_.
    GlyphLine line_;
    bool lineLaid_ = false;
    std::unique_ptr<GlyphLine::Face> face_;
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
};

// An option button of a group inside a frame. Only the selected button of a
// group is a tab stop, so Tab enters the group at the selection.
class OptionButton final : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget *parent);
    // The toolkit's Boolean: True is -1.
    int Value() const { return isChecked() ? -1 : 0; }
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
