#include "widgets/fonts.h"

namespace widgets {

void installFontSubstitution()
{
    // The windows ask for the face itself (see gothic()); this mapping is for
    // anything else that asks for the layouts' name.
    QFont::insertSubstitution(gothicFamily.toString(), gothicSubstitute.toString());
}

QFont gothic(FontStyle style)
{
    // The face is asked for by its own name: asked for by the layouts' name,
    // which fontconfig does not know, Qt looked up fallback faces for every
    // size and script before it got to the substitute, and that cost a sixth
    // of the start-up. Where the face is missing, fontconfig picks the
    // nearest one just as it did through the substitution.
    QFont font(gothicSubstitute.toString());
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
    // Kana, kanji, digits and Latin letters need no shaping in this face:
    // each character is one glyph at its own advance, so the windows come out
    // the same to the pixel without the shaper, and a little sooner.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace widgets
