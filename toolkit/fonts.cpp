#include "toolkit/fonts.h"

namespace tk {

void installFontSubstitution()
{
    QFont::insertSubstitution(gothicFamily.toString(), gothicSubstitute.toString());
}

QFont gothic(FontStyle style)
{
    QFont font(gothicFamily.toString());
    font.setPixelSize(style.pixelSize());
    font.setBold(style.weight == Bold);
    font.setItalic(style.italic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // Unhinted outlines keep text widths the same whatever the desktop's
    // hinting setting, so captions wrap where the layout expects; and at
    // these sizes the kana and kanji lose nothing by it, while autohinting
    // them cost about a sixth of the start-up.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace tk
