#include "widgets/glyph_line.h"

#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>

namespace widgets {
namespace {

// Scripts this face shows one glyph per character without shaping.
bool needsNoShaping(QChar c)
{
    if (c.isSurrogate())
        return false;
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana: return true;
    default: return false;
    }
}

} // namespace

QRectF GlyphLine::Face::ink(quint32 glyph)
{
    auto found = inks_.constFind(glyph);
    if (found == inks_.constEnd())
        found = inks_.insert(glyph, font_.boundingRect(glyph).adjusted(-1, -1, 1, 1));
    return *found;
}

bool GlyphLine::setText(const QString &text, Face &face)
{
    const QRawFont &font = face.font();
    const qsizetype count = text.size();
    // What differs from the text laid out: all of it unless the two are as
    // long, else from the first character that differs to the last.
    qsizetype first = 0;
    qsizetype end = count;
    const QString &laid = text_;
    if (count == laid.size() && glyphs_.size() == count) {
        while (first < count && text[first] == laid[first])
            ++first;
        while (end > first && text[end - 1] == laid[end - 1])
            --end;
    } else {
        glyphs_.resize(count);
        advances_.resize(count);
        starts_.resize(count + 1);
        inks_.resize(count);
        starts_.first() = 0;
    }
    if (!std::all_of(text.cbegin() + first, text.cbegin() + end, needsNoShaping)) {
        clear();
        return false;
    }
    if (first < end) {
        int glyphCount = int(end - first);
        // Glyph 0 stands for a character the face lacks: a text layout would
        // take it from another face.
        quint32 *glyphs = glyphs_.data() + first;
        if (!font.glyphIndexesForChars(text.constData() + first, int(end - first), glyphs, &glyphCount)
            || glyphCount != end - first || std::find(glyphs, glyphs + glyphCount, 0u) != glyphs + glyphCount) {
            clear();
            return false;
        }
        // Kerned as a text layout kerns, should the face have pairs: a glyph's
        // advance depends on the glyph after it, so the one before the first
        // change is measured again, and the one after the last is measured
        // with it (its own advance, kerned against what follows it, stays).
        const qsizetype from = std::max<qsizetype>(first - 1, 0);
        const qsizetype to = std::min(end + 1, count);
        QVarLengthArray<QPointF, 32> advances(to - from);
        font.advancesForGlyphIndexes(glyphs_.constData() + from, advances.data(), int(to - from),
                                     QRawFont::KernedAdvances);
        for (qsizetype i = from; i < end; ++i)
            advances_[i] = advances[i - from].x();
        // Summed from the start of the line as a whole layout sums them.
        qreal x = starts_[from];
        for (qsizetype i = from; i < count; ++i) {
            starts_[i] = x;
            x += advances_[i];
        }
        starts_.last() = x;
        for (qsizetype i = first; i < end; ++i)
            inks_[i] = face.ink(glyphs_[i]);
    }
    left_ = 0;
    text_ = text;
    ascent_ = font.ascent();
    descent_ = font.descent();
    return true;
}

void GlyphLine::clear()
{
    *this = GlyphLine();
}

void GlyphLine::align(qreal lineWidth, Qt::Alignment alignment)
{
    // As a text layout places a line, in its units of 1/64 pixel: the room
    // left over after the text, all of it or half of it, the half cut
    // towards zero.
    const qint64 room = qRound64(lineWidth * 64) - qRound64(advance() * 64);
    qint64 offset = 0;
    if (alignment & Qt::AlignRight)
        offset = room;
    else if (alignment & Qt::AlignHCenter)
        offset = room / 2;
    left_ = qreal(offset) / 64;
}

std::optional<QRectF> GlyphLine::changedFrom(const GlyphLine &was) const
{
    if (was.glyphs_.size() != glyphs_.size())
        return std::nullopt;
    // A glyph that changed, or moved because one before it changed width or
    // the line was placed anew, leaves its old ink to be covered and puts new
    // ink down; the slanted ones reach into their neighbours on both sides.
    QRectF band;
    for (qsizetype i = 0; i < glyphs_.size(); ++i) {
        // Exactly where it was: both lines are placed by the same sums.
        if (was.glyphs_[i] == glyphs_[i] && was.left_ + was.starts_[i] == left_ + starts_[i]
            && was.ascent_ == ascent_)
            continue;
        band |= was.inkAt(i);
        band |= inkAt(i);
    }
    return band;
}

void GlyphLine::draw(QPainter &painter, QPointF topLeft, const QRectF &dirty, const QRawFont &font) const
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(glyphs_.size());
    positions.reserve(glyphs_.size());
    for (qsizetype i = 0; i < glyphs_.size(); ++i) {
        // Both rectangles have a width and a height, so they meet where
        // they overlap; tested here for every glyph at every repaint.
        const QRectF ink = inkAt(i);
        if (ink.left() < dirty.right() && dirty.left() < ink.right() && ink.top() < dirty.bottom()
            && dirty.top() < ink.bottom()) {
            glyphs.append(glyphs_[i]);
            positions.append(origin(i));
        }
    }
    if (glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(topLeft, run);
}

} // namespace widgets
