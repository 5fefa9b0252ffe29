// The common drawing decisions: colours between TColor and Qt, the fixed
// system colours, fonts in points at 96 dpi.

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

TEST(CouleursDessin, TColorVersQtEtRetour) {
    // TColor holds red in its lowest byte and blue in its third, so 0x00332211 reads back as red
    // 0x11, green 0x22, blue 0x33, the reverse of the hex order.
    EXPECT_EQ(CouleurQt(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(CouleurDeQt(QColor(0x11, 0x22, 0x33)), 0x00332211u);
    // The expected value has 0x00 in its top byte even though the QColor has alpha 0x40, so the
    // alpha does not reach the TColor.
    EXPECT_EQ(CouleurDeQt(QColor(0x11, 0x22, 0x33, 0x40)), 0x00332211u);  // alpha dropped
    // 0x00FF00FF sets the lowest byte (red) and the third byte (blue) to full and green to zero,
    // which is magenta.
    EXPECT_EQ(CouleurQt(0x00FF00FF), QColor(Qt::magenta));
    // A top byte other than a system colour's is not part of the RGB value.
    EXPECT_EQ(CouleurRGB(0x02332211), 0x00332211u);
    // The converted colour stays fully opaque, even though the top byte is 0x02.
    EXPECT_EQ(CouleurQt(0x02332211).alpha(), 255);
}

TEST(CouleursDessin, CouleursSystemeFixes) {
    const struct {
        TColor systeme;
        TColor rgb;
    } cas[] = {
        {clBtnFace, 0x00F0F0F0},   {clBtnShadow, 0x00A0A0A0}, {clBtnHighlight, 0x00FFFFFF},
        {clHighlight, 0x00B85C00}, {clHighlightText, 0x00FFFFFF}, {clWindow, 0x00FFFFFF},
        {clWindowText, 0x00000000}, {clGrayText, 0x006D6D6D}, {clInfoBk, 0x00E1FFFF},
        {clMenuBar, 0x00F0F0F0},
        {clSystemColor | 25, 0},   // no element
        {clSystemColor | 200, 0},  // beyond the table
    };
    // Index 25 and index 200 still count as system colours and resolve to black (0). The round
    // trip through Qt must land on the same table value as CouleurRGB.
    for (const auto& c : cas) {
        EXPECT_TRUE(EstCouleurSysteme(c.systeme));
        EXPECT_EQ(CouleurRGB(c.systeme), c.rgb) << std::hex << c.systeme;
        EXPECT_EQ(CouleurDeQt(CouleurQt(c.systeme)), c.rgb) << std::hex << c.systeme;
    }
    EXPECT_FALSE(EstCouleurSysteme(0x00FFFFFF));
    // Without the system-colour marker, neither an ordinary RGB value nor a top byte of 0x7F
    // counts as a system colour.
    EXPECT_FALSE(EstCouleurSysteme(0x7F000000));
}

TEST(PolicesDessin, PointsEnPixelsA96Dpi) {
    const struct {
        int points;
        int pixels;
    } cas[] = {{6, 8}, {7, 9}, {8, 11}, {9, 12}, {10, 13}, {12, 16}, {72, 96}, {0, 1}, {-3, 1}};
    // The expected pixels are points × 96 / 72 rounded to nearest, so 8 → 10.67 → 11 and 10 →
    // 13.33 → 13. Zero and negative sizes give at least 1 pixel.
    for (const auto& c : cas) EXPECT_EQ(PixelsDePoints(c.points), c.pixels) << c.points;
}

TEST(PolicesDessin, FamilleTailleEtStyle) {
    const QFont tahoma = PolicePoints(QStringLiteral("Tahoma"), 8);
    EXPECT_EQ(tahoma.pixelSize(), 11);
    EXPECT_FALSE(tahoma.bold() || tahoma.italic() || tahoma.underline() || tahoma.strikeOut());
    EXPECT_FALSE(tahoma.kerning());
    // The families the fonts actually resolve to depend on the font substitution of the
    // environment the tests run in.
    EXPECT_EQ(QFontInfo(tahoma).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QFontInfo(tahoma).pixelSize(), 11);

    const QFont arial = PolicePoints(QStringLiteral("Arial"), 10, fsBold | fsItalic | fsUnderline | fsStrikeOut);
    EXPECT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(QFontInfo(arial).bold());
    EXPECT_TRUE(QFontInfo(arial).italic());
    EXPECT_TRUE(arial.underline() && arial.strikeOut());
    // Bold alone sets the reference height, so adding italic, underline and strike-out must not
    // change the line height.
    EXPECT_EQ(QFontMetrics(arial).height(), QFontMetrics(PolicePoints(QStringLiteral("Arial"), 10, fsBold)).height());
}
