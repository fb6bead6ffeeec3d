#include "toolkit/fonts.h"

namespace tk {

void installFontSubstitution()
{
    QFont::insertSubstitution(QString::fromUtf16(gothicFamily), QString::fromUtf16(gothicSubstitute));
}

QFont gothic(FontStyle style)
{
    QFont font(QString::fromUtf16(gothicFamily));
    font.setPixelSize(style.pixelSize());
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace tk
