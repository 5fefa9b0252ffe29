// The contrast ratio the readability tables check against.

#include "HarnaisIhm/Contraste.h"

#include <gtest/gtest.h>

TEST(Contraste, RapportsConnus) {
    const struct {
        TColor Texte, Fond;
        double Attendu;
    } cas[] = {
        {0x00000000, 0x00FFFFFF, 21.0},
        {0x00FFFFFF, 0x00000000, 21.0},  // either way round
        {0x00808080, 0x00808080, 1.0},
        {0x00767676, 0x00FFFFFF, 4.54},  // the lightest grey readable on white
        {0x00F9D8EC, 0x00FFF2FA, 1.22},  // #ECD8F9 on #FAF2FF
        {0x00FFFFFF, 0x00E5A1CB, 2.15},  // white on #CBA1E5
    };
    for (const auto& c : cas) EXPECT_NEAR(RapportContraste(c.Texte, c.Fond), c.Attendu, 0.01) << std::hex << c.Texte;
}
