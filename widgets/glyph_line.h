#pragma once
// A caption on one line, drawn glyph by glyph from the face itself, for the
// clock's lines: they change a digit or two every second, and laying the whole
// line out again for that (itemising, breaking, a glyph run for each part)
// costs many times what drawing the changed digits does.
//
// It takes only text the face shows one glyph per character, each at its own
// advance, which is how a full text layout places such text when the font
// asks for no shaping: kana, kanji, digits and Latin letters, with no
// character the face lacks. Anything else is left to a text layout.
//
// The line is the one way a label repaints part of a changed caption: it says
// which part of the line a new caption changes, ink and all, and draws only
// the glyphs that reach into a repaint.

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace widgets {

class GlyphLine {
public:
    // The face the lines are drawn in, and the ink of each glyph drawn so
    // far, which is asked for at every change.
    class Face {
    public:
        explicit Face(const QRawFont &font) : font_(font) {}
        const QRawFont &font() const { return font_; }
        // Where a glyph drawn at the origin may leave ink: its outline,
        // slanted and thickened as the face draws it, and a pixel more on
        // every side for antialiasing and for hinting at screen resolution,
        // which may move an edge into the next pixel.
        QRectF ink(quint32 glyph);

    private:
        QRawFont font_;
        QHash<quint32, QRectF> inks_;
    };

    // Lays the text out from the start of the line, in the face; false, with
    // nothing laid out, when the text is not one the line can take (see
    // above). A text as long as the one laid out is laid out again only from
    // the first character that differs to the last, and comes out exactly as
    // if laid out whole: the clock changes a digit or two a second.
    bool setText(const QString &text, Face &face);
    // Places the laid-out text in a line of the given width: left-aligned,
    // centred or right-aligned, where a text layout would put it.
    void align(qreal lineWidth, Qt::Alignment alignment);

    const QString &text() const { return text_; }
    // The width of the text: where a glyph after the last would start.
    qreal advance() const { return starts_.isEmpty() ? 0 : starts_.last(); }
    // From the top of the line to its bottom, the baseline at the ascent.
    qreal height() const { return ascent_ + descent_; }

    // The part of the line, its top-left at (0, 0), in which it differs from
    // the line it replaces: the ink of every glyph that changed or moved, as
    // it was and as it is, overhang included. An empty rectangle when nothing
    // changed; nothing when the two lines hold different numbers of glyphs,
    // and the whole line has to be drawn again.
    std::optional<QRectF> changedFrom(const GlyphLine &was) const;

    // Draws the glyphs whose ink meets the dirty rectangle, both relative to
    // the top-left corner of the line, in the font the line was laid out in.
    void draw(QPainter &painter, QPointF topLeft, const QRectF &dirty, const QRawFont &font) const;

private:
    QPointF origin(qsizetype i) const { return QPointF(left_ + starts_[i], ascent_); }
    // Where glyph i may leave ink, the line placed as it is now.
    QRectF inkAt(qsizetype i) const { return inks_[i].translated(origin(i)); }
    void clear();

    QString text_;
    QList<quint32> glyphs_;
    QList<qreal> advances_; // kerned against the glyph after
    QList<qreal> starts_;   // one more than glyphs: the last is the advance
    QList<QRectF> inks_;    // each glyph's ink around its own origin
    qreal left_ = 0;      // where the first glyph starts in the line
    qreal ascent_ = 0;
    qreal descent_ = 0;
};

} // namespace widgets
