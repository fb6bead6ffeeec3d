#pragma once
// Fonts of the two windows. The layouts name the proportional Japanese Gothic
// face "ＭＳ Ｐゴシック"; on Linux its place is taken by IPAPGothic, which has the
// same metrics, and the fonts made here name IPAPGothic itself. Sizes are
// given in points and drawn at the pixel size they have at 96 dpi, so the
// layout looks the same at any DPI setting.

#include <QFont>
#include <QStringView>

namespace widgets {

inline constexpr QStringView gothicFamily = u"ＭＳ Ｐゴシック";
inline constexpr QStringView gothicSubstitute = u"IPAPGothic";

// Call once, after the application object exists and before any window.
void installFontSubstitution();

enum Weight : bool { Regular = false, Bold = true };

struct FontStyle {
    int centipoints = 0; // 1425 is 14.25 pt; 0 means no font of its own
    Weight weight = Regular;
    bool italic = false;

    constexpr int pixelSize() const { return centipoints * 96 / 7200; }
};

QFont gothic(FontStyle style);

} // namespace widgets
