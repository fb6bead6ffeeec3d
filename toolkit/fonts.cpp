#include "toolkit/fonts.h"

namespace tk {

void installFontSubstitution()
{
    QFont::insertSubstitution(QString::fromUtf16(gothicFamily), QString::fromUtf16(gothicSubstitute));
}

QFont gothic(FontSpec spec)
{
    QFont font(QString::fromUtf16(gothicFamily));
    font.setPixelSize(spec.pixelSize());
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace tk
