#include "Ihm/Dessin/CouleursSysteme.h"

#include <array>

namespace {

// The platform's default scheme, by screen-element index, as $00BBGGRR.
constexpr std::array<TColor, 31> kCouleursSysteme = {
    0x00C8C8C8,  // 0 scroll bar
    0x00000000,  // 1 desktop
    0x00D1B499,  // 2 active caption
    0x00DBCDBF,  // 3 inactive caption
    0x00F0F0F0,  // 4 menu
    0x00FFFFFF,  // 5 window
    0x00646464,  // 6 window frame
    0x00000000,  // 7 menu text
    0x00000000,  // 8 window text
    0x00000000,  // 9 caption text
    0x00B4B4B4,  // 10 active border
    0x00FCF7F4,  // 11 inactive border
    0x00ABABAB,  // 12 application workspace
    0x00B85C00,  // 13 highlight (darker than the platform's: white text drawn on it reads at 4.5:1)
    0x00FFFFFF,  // 14 highlight text
    0x00F0F0F0,  // 15 button face
    0x00A0A0A0,  // 16 button shadow
    0x006D6D6D,  // 17 grey text
    0x00000000,  // 18 button text
    0x00544E43,  // 19 inactive caption text
    0x00FFFFFF,  // 20 button highlight
    0x00696969,  // 21 3-D dark shadow
    0x00E3E3E3,  // 22 3-D light
    0x00000000,  // 23 tooltip text
    0x00E1FFFF,  // 24 tooltip background
    0x00000000,  // 25 (no element)
    0x00CC6600,  // 26 hot-tracked item
    0x00EAD1B9,  // 27 active caption gradient
    0x00F2E4D7,  // 28 inactive caption gradient
    0x00FF9933,  // 29 menu highlight
    0x00F0F0F0,  // 30 menu bar
};

}  // namespace

TColor CouleurRGB(TColor couleur) {
    if (!EstCouleurSysteme(couleur)) return couleur & 0x00FFFFFF;
    const TColor index = couleur & 0xFF;
    return index < kCouleursSysteme.size() ? kCouleursSysteme[index] : 0;
}

QColor CouleurQt(TColor couleur) {
    const TColor rgb = CouleurRGB(couleur);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

TColor CouleurDeQt(const QColor& couleur) {
    const QRgb rgb = couleur.rgb();
    return TColor(qRed(rgb)) | (TColor(qGreen(rgb)) << 8) | (TColor(qBlue(rgb)) << 16);
}
