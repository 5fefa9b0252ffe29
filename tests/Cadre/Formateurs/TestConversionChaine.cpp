/*
 * Checks the TMethodesConversionChaine text conversions: Booleans, cardinals, dates, week domains,
 * bit fields, alignments, font styles, colours and signed integers. It also checks the decoders
 * that cut the leading field off a string at a separator. Each test gives the accepted forms and
 * what bad input leads to: a default value, false, or EConvertError.
 */
#include "Cadre/Formateurs/ConversionChaine.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

using C = TMethodesConversionChaine;

namespace {

// Only "1", "true" in any case and "Vrai" read as true. "oui", the empty string and " 1", with its
// leading space, read as false rather than throwing.
TEST(ConversionChaine, Booleens) {
    EXPECT_EQ(C::StrBoolean(true), QStringLiteral("vrai"));
    EXPECT_EQ(C::BooleanToString(false), QStringLiteral("faux"));
    const struct {
        const char* Texte;
        bool Valeur;
    } cas[] = {{"1", true},     {"TRUE", true}, {"true", true}, {"Vrai", true}, {"0", false},
               {"faux", false}, {"oui", false}, {"", false},    {" 1", false}};
    for (const auto& c : cas) EXPECT_EQ(C::StringToBoolean(QString::fromUtf8(c.Texte)), c.Valeur) << c.Texte;
}

// The width only pads with zeros and never cuts digits. Text that is not a plain unsigned number,
// including "-1", gives 0.
TEST(ConversionChaine, Cardinaux) {
    EXPECT_EQ(C::StrCardinal(42, 5), QStringLiteral("00042"));
    EXPECT_EQ(C::CardinalToString(123456, 3), QStringLiteral("123456"));
    EXPECT_EQ(C::StringToCardinal(QStringLiteral("00042")), 42u);
    EXPECT_EQ(C::StringToCardinal(QStringLiteral("4x")), 0u);
    EXPECT_EQ(C::StringToCardinal(QStringLiteral("-1")), 0u);
}

TEST(ConversionChaine, DatesDansLesDeuxSens) {
    const TDateTime midi = 41024 + 0.5;              // 25/04/2012 12:00:00
    const TDateTime minuit = 41024;                  // 25/04/2012 0:00:00
    // 3723 s is 1 h 2 min 3 s, taken as a fraction of the 86400 s in a day.
    const TDateTime matin = 41024 + 3723.0 / 86400;  // 01:02:03
    EXPECT_EQ(C::TDateTimeToString(false, midi), QStringLiteral("25/04/2012"));
    EXPECT_EQ(C::TDateTimeToString(true, midi), QStringLiteral("25/04/2012 12:00:00"));
    // At exactly midnight the time is left out even when asked for.
    EXPECT_EQ(C::TDateTimeToString(true, minuit), QStringLiteral("25/04/2012"));
    EXPECT_EQ(C::TDateTimeToString(true, matin), QStringLiteral("25/04/2012 01:02:03"));
    EXPECT_DOUBLE_EQ(C::StringToTDateTime(QStringLiteral("25/04/2012 12:00:00"), true), double(midi));
    // With false the time part is dropped when reading, so the result is midnight. A dot is
    // accepted as the date separator.
    EXPECT_DOUBLE_EQ(C::StringToTDateTime(QStringLiteral("25.04.2012 12:00:00"), false), double(minuit));
    EXPECT_DOUBLE_EQ(C::StringToTDateTime(QStringLiteral("25/4/2012 1:2:3"), true), double(matin));
    for (const char* faux : {"31/02/2012", "25/04", "a/b/c", "25/04/2012 25:00:00"})
        EXPECT_THROW(C::StringToTDateTime(QString::fromLatin1(faux), true), EConvertError) << faux;
}

// One character per week, from 1 to 52. Weeks 1, 3 and 52 give "101", then 48 zeros, then "1". A
// shorter string reads as if padded with zeros.
TEST(ConversionChaine, DomainesEtChampsDeBits) {
    TypeDomaine domaine;
    domaine.AjouterSemaine(1);
    domaine.AjouterSemaine(3);
    domaine.AjouterSemaine(52);
    const QString texte = C::TypeDomaineToString(domaine);
    EXPECT_EQ(texte.size(), 52);
    EXPECT_EQ(texte, QStringLiteral("101") + QString(48, u'0') + u'1');
    EXPECT_EQ(C::StringToTypeDomaine(texte), domaine);
    EXPECT_EQ(C::StringToTypeDomaine(QStringLiteral("01")),
              C::StringToTypeDomaine(QStringLiteral("01") + QString(50, u'0')));
    EXPECT_EQ(C::TypeChampsDeBitsToString({true, false, true}), QStringLiteral("101"));
    EXPECT_EQ(C::TypeChampsDeBitsToString({}), QString());
}

TEST(ConversionChaine, AlignementsStylesCouleurs) {
    for (const TAlignment a : {taLeftJustify, taRightJustify, taCenter})
        EXPECT_EQ(C::StringToTAlignment(C::TAlignmentToString(a)), a);
    // An unknown name falls back to taLeftJustify instead of throwing.
    EXPECT_EQ(C::StringToTAlignment(QStringLiteral("autre")), taLeftJustify);
    EXPECT_EQ(C::TFontStylesToString(fsBold | fsUnderline), QStringLiteral("fsBoldfsUnderline"));
    EXPECT_EQ(C::TFontStylesToString(0), QString());
    EXPECT_EQ(C::StringToTFontStyles(QStringLiteral("fsItalicfsStrikeOut")), fsItalic | fsStrikeOut);
    EXPECT_EQ(C::StringToTFontStyles(QStringLiteral("fsbold")), 0);  // case-sensitive
    // The bytes are reversed: red FF lands in the low byte, giving 0x000080FF. Without "#",
    // "0000ff" puts blue FF in the third byte.
    EXPECT_EQ(C::StringToTColor(QStringLiteral("#FF8000")), 0x000080FFu);
    EXPECT_EQ(C::TColorToString(0x000080FF), QStringLiteral("#FF8000"));
    EXPECT_EQ(C::StringToTColor(QStringLiteral("0000ff")), 0x00FF0000u);
    for (const char* faux : {"#GG0000", "", "#", "#12345678A"})
        EXPECT_THROW(C::StringToTColor(QString::fromLatin1(faux)), EConvertError) << faux;
}

// DecodeTexte returns the text before the first separator and leaves only what follows it. A
// missing separator returns everything and empties the text. An empty separator returns everything
// and leaves the text as it was.
TEST(ConversionChaine, DecoupageDesChamps) {
    const struct {
        const char* Texte;
        const char* Separateur;
        const char* Champ;
        const char* Reste;
    } cas[] = {
        {"a;;b", ";;", "a", "b"}, {"a;;b", ";", "a", ";b"},       {"a;b", "--", "a;b", ""}, {"a;b", "", "a;b", "a;b"},
        {";b", ";", "", "b"},     {"a;-b;-c", ";-", "a", "b;-c"}, {"", ";", "", ""},
    };
    for (const auto& c : cas) {
        QString texte = QString::fromLatin1(c.Texte);
        EXPECT_EQ(C::DecodeTexte(texte, QString::fromLatin1(c.Separateur)), QString::fromLatin1(c.Champ)) << c.Texte;
        EXPECT_EQ(texte, QString::fromLatin1(c.Reste)) << c.Texte;
    }
}

// Each decoder consumes one field even when it fails, and leaves the output as it was. "x" keeps
// 12, "-4" keeps cardinal at 99, and "vrai" is refused although StringToBoolean accepts "Vrai".
TEST(ConversionChaine, ChampsTypes) {
    QString texte = QStringLiteral("12;x;-3;-4;vrai;TRUE;0;suite");
    qint32 entier = 99;
    quint32 cardinal = 99;
    bool booleen = false;
    EXPECT_TRUE(C::DecodeInteger(texte, QStringLiteral(";"), entier));
    EXPECT_EQ(entier, 12);
    EXPECT_FALSE(C::DecodeInteger(texte, QStringLiteral(";"), entier));  // "x" consumed all the same
    EXPECT_EQ(entier, 12);
    EXPECT_TRUE(C::DecodeInteger(texte, QStringLiteral(";"), entier));
    EXPECT_EQ(entier, -3);
    EXPECT_FALSE(C::DecodeCardinal(texte, QStringLiteral(";"), cardinal));
    EXPECT_EQ(cardinal, 99u);
    EXPECT_FALSE(C::DecodeBoolean(texte, QStringLiteral(";"), booleen));  // "vrai" is not a field's Boolean
    EXPECT_TRUE(C::DecodeBoolean(texte, QStringLiteral(";"), booleen));
    EXPECT_TRUE(booleen);
    EXPECT_TRUE(C::DecodeBoolean(texte, QStringLiteral(";"), booleen));
    EXPECT_FALSE(booleen);
    QString reste;
    EXPECT_TRUE(C::DecodeString(texte, QStringLiteral(";"), reste));
    EXPECT_EQ(reste, QStringLiteral("suite"));
    EXPECT_TRUE(texte.isEmpty());
}

// Leading spaces are allowed but trailing ones are not. "$" and "0x" mark hexadecimal. A decimal
// value past INT32_MAX fails, while "$FFFFFFFF" reads as -1.
TEST(ConversionChaine, ConversionStricteDesEntiers) {
    const struct {
        const char* Texte;
        bool Ok;
        qint32 Valeur;
    } cas[] = {{"12", true, 12},
               {" 12", true, 12},
               {"12 ", false, 0},
               {"12a", false, 0},
               {"-2147483648", true, INT32_MIN},
               {"2147483648", false, 0},
               {"$FF", true, 255},
               {"0x10", true, 16},
               {"+7", true, 7},
               {"", false, 0},
               {"-", false, 0},
               {"$FFFFFFFF", true, -1}};
    for (const auto& c : cas) {
        qint32 valeur = 0;
        EXPECT_EQ(C::TryStrToInt(QString::fromLatin1(c.Texte), valeur), c.Ok) << c.Texte;
        if (c.Ok) {
            EXPECT_EQ(valeur, c.Valeur) << c.Texte;
        }
    }
}

}  // namespace
