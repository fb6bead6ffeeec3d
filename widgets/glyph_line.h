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

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace tk {

class GlyphLine {
public:
    // The face the lines are drawn in, and the ink of each glyph drawn so
    // far, which is asked for at every change.
    class Face {
    public:
        explicit Face(const QRawFont &font) : font_(font) {}
        const QRawFont &font() const { return font_; }
        QRectF ink(quint32 glyph);

    private:
        QRawFont font_;
        QHash<quint32, QRectF> inks_;
    };

    // Lays the text out; false, with nothing laid out, when the text is not
    // one the line can take (see above).
    bool setText(const QString &text, const QRawFont &font);

    const QString &text() const { return text_; }
    // The width of the line: where a glyph after the last would start.
    qreal advance() const { return starts_.isEmpty() ? 0 : starts_.last(); }
    // From the top of the line to its bottom, the baseline at the ascent.
    qreal height() const { return ascent_ + descent_; }

    // The part of the line, its top-left at (0, 0), in which it differs from
    // the line it replaces: from the first changed character to the last, or
    // to the end of the line when the characters after them move, with the
    // ink of the old and the new glyphs, which may reach past their advances.
    // Nothing when the two lines are not the same length: the whole line has
    // to be drawn again.
    std::optional<QRectF> changedFrom(const GlyphLine &was, Face &face, qreal lineWidth) const;

    // Draws the glyphs whose ink meets the dirty rectangle, both relative to
    // the top-left corner of the line.
    void draw(QPainter &painter, QPointF topLeft, const QRectF &dirty, Face &face) const;

private:
    QString text_;
    QList<quint32> glyphs_;
    QList<qreal> starts_;  // one more than glyphs: the last is the advance
    qreal ascent_ = 0;
    qreal descent_ = 0;
};

} // namespace tk
