#include "widgets/glyph_line.h"

#include <QPainter>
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

bool GlyphLine::setText(const QString &text, const QRawFont &font)
{
    if (!std::all_of(text.cbegin(), text.cend(), needsNoShaping))
        return false;
    QList<quint32> glyphs = font.glyphIndexesForString(text);
    // Glyph 0 stands for a character the face lacks: a text layout would
    // take it from another face.
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return false;
    // Kerned as a text layout kerns, should the face have pairs.
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    starts_.resize(glyphs.size() + 1);
    qreal x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        starts_[i] = x;
        x += advances[i].x();
    }
    starts_.last() = x;
    left_ = 0;
    glyphs_ = std::move(glyphs);
    text_ = text;
    ascent_ = font.ascent();
    descent_ = font.descent();
    return true;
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

std::optional<QRectF> GlyphLine::changedFrom(const GlyphLine &was, Face &face) const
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
        band |= face.ink(was.glyphs_[i]).translated(was.origin(i));
        band |= face.ink(glyphs_[i]).translated(origin(i));
    }
    return band;
}

void GlyphLine::draw(QPainter &painter, QPointF topLeft, const QRectF &dirty, Face &face) const
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(glyphs_.size());
    positions.reserve(glyphs_.size());
    for (qsizetype i = 0; i < glyphs_.size(); ++i) {
        if (face.ink(glyphs_[i]).translated(origin(i)).intersects(dirty)) {
            glyphs.append(glyphs_[i]);
            positions.append(origin(i));
        }
    }
    if (glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(face.font());
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(topLeft, run);
}

} // namespace widgets
