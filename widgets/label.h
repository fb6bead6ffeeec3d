#pragma once
// The label of the two windows: a transparent caption over the window's
// picture that reports a mouse click, can be pressed through screen readers
// and hold answers that are announced to them (announce.h), and, for the
// clock's lines, grows with its caption and repaints only the part of it that
// a new caption changes.
//
// The label keeps its caption itself: it paints it, grows by it and gives it
// to screen readers, and QLabel's own text stays empty. A text set through
// QLabel's setText on a Label changes nothing that shows.

#include "widgets/click_tracker.h"
#include "widgets/glyph_line.h"

#include <QLabel>
#include <QTextLayout>
#include <memory>

namespace widgets {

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
    // its caption. QLabel's own setText and text are hidden below, so a
    // caption cannot skip this through a Label.
    void setCaption(const QString &text);
    const QString &caption() const { return caption_; }

    // Settings of the layout, made before the first caption.
    void setGrowsWithCaption(bool grows);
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
    using QLabel::setText;
    using QLabel::text;

    void layOutCaption(int width);
    // A label that grows with its caption keeps it on one line, drawn glyph
    // by glyph where the text allows; false when it does not.
    bool layOutLine();
    // Places the line in the label's contents rectangle as it is now.
    void alignLine(const QRect &area);
    GlyphLine::Face &face();

    QString caption_;
    ClickTracker click_;
    QKeyCombination accessKey_;
    int designWidth_ = -1; // set while the label grows with its caption
    // The caption laid out for the last text, width and font it was drawn
    // with; the clock repaints the window every second, and laying out the
    // long fortune texts again each time would cost for nothing.
    std::unique_ptr<QTextLayout> laidOut_;
    QString laidText_;
    int laidWidth_ = -1;
    // The one-line caption of a label that grows, valid while lineLaid_, and
    // the only way a changed caption is repainted in part.
    GlyphLine line_;
    bool lineLaid_ = false;
    // The line before, as shown until the caption changed, or as laid out
    // last before that: each new caption is laid out over the older of the
    // two, so that a line is compared without being copied.
    GlyphLine shownLine_;
    std::unique_ptr<GlyphLine::Face> face_;
};

} // namespace widgets
