/*
 * Keeps one stored copy of each distinct palette for drawing, and derives the focus outline colour
 * from a palette's highlight.
 */
#include "widgets/style_palette.h"

#include <QList>
#include <algorithm>

namespace widgets {

QPalette sharedPalette(const QPalette &palette)
{
    static QList<QPalette> shared;
    const auto found = std::find(shared.cbegin(), shared.cend(), palette);
    // Equal palettes get the stored copy back, so they share its identity; the caller's current
    // colour group is then set on it.
    QPalette result = found != shared.cend() ? *found : shared.emplace_back(palette);
    result.setCurrentColorGroup(palette.currentColorGroup());
    return result;
}

QColor focusRingColour(const QPalette &palette)
{
    QColor colour = palette.color(QPalette::Highlight).darker(125);
    if (colour.value() > 160)
        colour.setHsl(colour.hue(), colour.saturation(), 160);
    return colour;
}

} // namespace widgets
