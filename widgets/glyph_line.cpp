#include "widgets/glyph_line.h"

#include <QPainter>
#include <algorithm>

namespace tk {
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
    case QChar::Script_Katakana:
        return true;
    default:
        return false;
    }
}

} // namespace

QRectF GlyphLine::Face::ink(quint32 glyph)
{
    auto found = inks_.constFind(glyph);
    if (found == inks_.constEnd())
        found = inks_.insert(glyph, font_.boundingRect(glyph));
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
    glyphs_ = std::move(glyphs);
    text_ = text;
    ascent_ = font.ascent();
    descent_ = font.descent();
    return true;
}

std::optional<QRectF> GlyphLine::changedFrom(const GlyphLine &was, Face &face, qreal lineWidth) const
{
    if (was.glyphs_.size() != glyphs_.size())
        return std::nullopt;
    qsizetype first = 0;
    const qsizetype count = glyphs_.size();
    while (first < count && was.glyphs_[first] == glyphs_[first])
        ++first;
    if (first == count)
        return QRectF();
    qsizetype end = count;
    while (was.glyphs_[end - 1] == glyphs_[end - 1])
        --end;
    // When the changed glyphs are wider or narrower, everything after them
    // moves too.
    const bool restMoves = was.starts_[end] != starts_[end];
    if (restMoves)
        end = count;
    QRectF band(std::min(was.starts_[first], starts_[first]), 0, 0, std::max(was.height(), height()));
    band.setRight(restMoves ? lineWidth : std::max(was.starts_[end], starts_[end]));
    for (const GlyphLine *line : {&was, this}) {
        for (qsizetype i = first; i < end; ++i)
            band |= face.ink(line->glyphs_[i]).translated(line->starts_[i], line->ascent_);
    }
    return band;
}

void GlyphLine::draw(QPainter &painter, QPointF topLeft, const QRectF &dirty, Face &face) const
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (qsizetype i = 0; i < glyphs_.size(); ++i) {
        const QPointF origin(starts_[i], ascent_);
        if (face.ink(glyphs_[i]).translated(origin).intersects(dirty)) {
            glyphs.append(glyphs_[i]);
            positions.append(origin);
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

} // namespace tk
