// The typed-value text codec: every text form written and read back, the
// readings that fall back to 0, the field cutter and the field decoders.

#include "Relais/Formats/HttpChaine.h"

#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QDateTime>

#include <functional>

#include <gtest/gtest.h>

namespace {

using H = _THttpChaine;

// Local moment that the codec's dates must equal; left out, the time parts default to midnight.
TDateTime Moment(int annee, int mois, int jour, int h = 0, int m = 0, int s = 0) {
    return DateHeureLocale(QDateTime(QDate(annee, mois, jour), QTime(h, m, s)));
}

// Sets the bit at each position given, converting each one to size_t without a range check.
TypeEnsemble Ensemble(std::initializer_list<int> elements) {
    TypeEnsemble ensemble;
    for (const int e : elements) ensemble.set(size_t(e));
    return ensemble;
}

TypeDomaine Semaines(std::initializer_list<int> semaines) {
    TypeDomaine domaine;
    for (const int s : semaines) domaine.AjouterSemaine(s);
    return domaine;
}

// Each case checks the writer's exact text, and when a reader is given, that reading then writing
// returns the same text, so both sides agree on the format.
TEST(HttpChaine, ChaqueFormeDansLesDeuxSens) {
    // 52 characters, one per week starting at week 1: weeks 1 and 52 set with 50 zeros between.
    const QString semaines1Et52 = u'1' + QString(50, u'0') + u'1';
    const struct {
        const char* Type;
        QString Texte;
        std::function<QString()> Ecrire;
        // Example forms: "00-5" pads before the minus sign; colour 0x000000FF writes its low byte
        // first as "#FF0000"; set {0, 1, 3} over 4 gives "1010" because character i stands for
        // element i+1 and element 0 is not written.
        std::function<QString(const QString&)> LireEtEcrire;  // empty: written only
    } cas[] = {
        {"Boolean", QStringLiteral("true"), [] { return H::BooleanToString(true); },
         [](const QString& t) { return H::BooleanToString(H::StringToBoolean(t)); }},
        {"Boolean", QStringLiteral("false"), [] { return H::BooleanToString(false); },
         [](const QString& t) { return H::BooleanToString(H::StringToBoolean(t)); }},
        {"Cardinal", QStringLiteral("00042"), [] { return H::CardinalToString(42, 5); },
         [](const QString& t) { return H::CardinalToString(H::StringToCardinal(t), 5); }},
        {"Integer", QStringLiteral("-12345"), [] { return H::IntegerToString(-12345); },
         [](const QString& t) { return H::IntegerToString(H::StringToInteger(t)); }},
        {"Integer padded", QStringLiteral("00-5"), [] { return H::IntegerToString(-5, 4); }, {}},
        {"Double", QStringLiteral("1,5"), [] { return H::DoubleToString(1.5); },
         [](const QString& t) { return H::DoubleToString(H::StringToDouble(t)); }},
        {"TDateTime", QStringLiteral("25/04/2012"), [] { return H::TDateTimeToString(true, Moment(2012, 4, 25)); },
         [](const QString& t) { return H::TDateTimeToString(true, H::StringToTDateTime(t, true)); }},
        {"TDateTime with time", QStringLiteral("25/04/2012 08:05:00"),
         [] { return H::TDateTimeToString(true, Moment(2012, 4, 25, 8, 5)); },
         [](const QString& t) { return H::TDateTimeToString(true, H::StringToTDateTime(t, true)); }},
        {"TDateTime without time asked", QStringLiteral("25/04/2012"),
         [] { return H::TDateTimeToString(false, Moment(2012, 4, 25, 8, 5)); },
         [](const QString& t) { return H::TDateTimeToString(false, H::StringToTDateTime(t, false)); }},
        {"TColor", QStringLiteral("#FF0000"), [] { return H::TColorToString(0x000000FF); },
         [](const QString& t) { return H::TColorToString(H::StringToTColor(t)); }},
        {"TAlignment", QStringLiteral("taCenter"), [] { return H::TAlignmentToString(taCenter); },
         [](const QString& t) { return H::TAlignmentToString(H::StringToTAlignment(t)); }},
        {"TAlignment", QStringLiteral("taRightJustify"), [] { return H::TAlignmentToString(taRightJustify); },
         [](const QString& t) { return H::TAlignmentToString(H::StringToTAlignment(t)); }},
        {"TAlignment", QStringLiteral("taLeftJustify"), [] { return H::TAlignmentToString(taLeftJustify); },
         [](const QString& t) { return H::TAlignmentToString(H::StringToTAlignment(t)); }},
        {"TFontStyles", QStringLiteral("fsBoldfsUnderline"), [] { return H::TFontStylesToString(fsBold | fsUnderline); },
         [](const QString& t) { return H::TFontStylesToString(H::StringToTFontStyles(t)); }},
        {"TypeEnsemble", QStringLiteral("1010"), [] { return H::TypeEnsembleToString(Ensemble({0, 1, 3}), 4); },
         [](const QString& t) { return H::TypeEnsembleToString(H::StringToTypeEnsemble(t, 4), 4); }},
        {"TypeEnsemble up to 89", QString(86, u'0') + QStringLiteral("100"),
         [] { return H::TypeEnsembleToString(Ensemble({87}), 89); },
         [](const QString& t) { return H::TypeEnsembleToString(H::StringToTypeEnsemble(t, 89), 89); }},
        {"TypeDomaine", semaines1Et52, [] { return H::TypeDomaineToString(Semaines({1, 52})); },
         [](const QString& t) { return H::TypeDomaineToString(H::StringToTypeDomaine(t)); }},
        {"TypeDomaine short", QStringLiteral("[1..3,52]"), [] { return H::TypeDomaineToStringCourte(Semaines({1, 2, 3, 52})); },
         [](const QString& t) { return H::TypeDomaineToStringCourte(H::StringCourteToTypeDomaine(t)); }},
        {"TypeChampsDeBits", QStringLiteral("101"), [] { return H::TypeChampsDeBitsToString({true, false, true}); }, {}},
        {"set of", QStringLiteral("5"), [] {
             const quint8 octet = 5;
             return H::SetOfToString(&octet, 1);
         }, {}},
        {"set of, four bytes at most", QStringLiteral("4294967295"), [] {
             // Only the first four bytes count: 0xFFFFFFFF gives 4294967295 and the trailing 1, 2,
             // 3, 4 change nothing.
             const quint8 octets[8] = {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4};
             return H::SetOfToString(octets, 8);
         }, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Type) + " " + c.Texte.toStdString());
        EXPECT_EQ(c.Ecrire(), c.Texte);
        // Write-only cases have an empty function and skip the round trip.
        if (c.LireEtEcrire) {
            EXPECT_EQ(c.LireEtEcrire(c.Texte), c.Texte);
        }
    }
}

// Readings that accept looser text, and readings that give 0 or throw on bad text.
TEST(HttpChaine, LecturesTolerantesOuNulles) {
    // Dots are accepted as date separators, and hours and minutes need no padding; minutes may be
    // left out.
    EXPECT_EQ(H::StringToTDateTime(QStringLiteral("25.04.2012 8:5"), true), Moment(2012, 4, 25, 8, 5));
    EXPECT_EQ(H::StringToTDateTime(QStringLiteral("25/04/2012 8"), true), Moment(2012, 4, 25, 8));
    // When no time is asked, the time part is ignored rather than refused.
    EXPECT_EQ(H::StringToTDateTime(QStringLiteral("25/04/2012 08:05:00"), false), Moment(2012, 4, 25));
    // An impossible day, a non-date, a missing year, hour 25, too many time parts, an overlong
    // year and empty text all give 0 rather than throwing.
    for (const QString& date : {QStringLiteral("31/02/2012"), QStringLiteral("abc"), QStringLiteral("1/2"),
                                QStringLiteral("25/04/2012 25:00"), QStringLiteral("25/04/2012 1:2:3:4"),
                                QStringLiteral("25/04/2999012"), QString()})
        EXPECT_EQ(double(H::StringToTDateTime(date, true)), 0.0) << date.toStdString();
    // "1" and "True" in any case read as true; other words such as "vrai" read as false.
    EXPECT_TRUE(H::StringToBoolean(QStringLiteral("1")));
    EXPECT_TRUE(H::StringToBoolean(QStringLiteral("True")));
    EXPECT_FALSE(H::StringToBoolean(QStringLiteral("vrai")));
    // 4294967297 is 2^32 + 1, so cutting to 32 bits leaves 1.
    EXPECT_EQ(H::StringToInteger(QStringLiteral("4294967297")), 1);  // read on 64 bits, cut to 32
    EXPECT_EQ(H::StringToCardinal(QStringLiteral("-1")), 4294967295u);
    // Trailing characters make the whole number 0, not the partial 12.
    EXPECT_EQ(H::StringToInteger(QStringLiteral("12x")), 0);
    EXPECT_EQ(H::StringToDouble(QStringLiteral("x")), 0.0);
    EXPECT_EQ(H::StringToTColor(QStringLiteral("#00FF00")), 0x0000FF00u);
    // Colours, unlike numbers, throw EConvertError on a bad hex digit.
    EXPECT_THROW(H::StringToTColor(QStringLiteral("#GG0000")), EConvertError);
    EXPECT_EQ(H::StringCourteToTypeDomaine(QStringLiteral("[1..")), kDomaineVide);
    EXPECT_EQ(H::StringToTypeDomaine(QStringLiteral("01")), Semaines({2}));
    // Only the first 2 characters are read for 2 elements, giving {1, 2}; the third '1' is
    // dropped.
    EXPECT_EQ(H::StringToTypeEnsemble(QStringLiteral("111"), 2), Ensemble({1, 2}));
    EXPECT_EQ(H::FormaterNombre(QStringLiteral("1.5,2")), QStringLiteral("1,5,2"));
    EXPECT_EQ(H::FormaterDate(QStringLiteral("25.04/2012")), QStringLiteral("25/04/2012"));
    // The expectations fit a 1-based start position: from 3 the digits "12,5" are read up to 'c';
    // a start on a letter or past the end throws.
    EXPECT_EQ(H::ExtraireNombre(QStringLiteral("ab12,5cd"), 3), 12.5);
    EXPECT_EQ(H::ExtraireNombre(QStringLiteral("1.2.3"), 1), 1.2);
    EXPECT_THROW(H::ExtraireNombre(QStringLiteral("x1"), 1), EConvertError);
    EXPECT_THROW(H::ExtraireNombre(QStringLiteral("1"), 5), EConvertError);
}

// Each call returns the text before the first separator and removes that text and the separator.
TEST(HttpChaine, DecoupageEnChamps) {
    const struct {
        QString Texte;
        QString Separateur;
        QStringList Champs;
    } cas[] = {
        {QStringLiteral("IPPosteConnecte?a?b"), QStringLiteral("?"), {"IPPosteConnecte", "a", "b"}},
        {QStringLiteral("x:y::z"), QStringLiteral("::"), {"x:y", "z"}},
        {QStringLiteral("a;b"), QString(), {"a;b"}},
        {QStringLiteral("a?"), QStringLiteral("?"), {"a"}},
        {QStringLiteral("?a"), QStringLiteral("?"), {"", "a"}},
    };
    for (const auto& c : cas) {
        QString texte = c.Texte;
        QStringList champs;
        // The do-while means even empty text yields one field.
        do champs << H::DecodageInformation(texte, c.Separateur);
        while (!texte.isEmpty());
        EXPECT_EQ(champs, c.Champs) << c.Texte.toStdString();
    }
}

// Each decoder consumes one field and returns whether it parsed; a failure leaves the output
// unchanged but still consumes the field.
TEST(HttpChaine, DecodeursDeChamps) {
    QString texte = QStringLiteral("TRUE;yes;12;-1;*;7;25/04/2012 08:05:00");
    const QString sep = QStringLiteral(";");
    bool booleen = false;
    EXPECT_TRUE(H::DecoderBoolean(texte, sep, booleen));
    EXPECT_TRUE(booleen);
    // "yes" is refused, yet consumed: the next read gets 12.
    EXPECT_FALSE(H::DecoderBoolean(texte, sep, booleen));
    EXPECT_TRUE(booleen);  // unchanged
    qint32 entier = 0;
    EXPECT_TRUE(H::DecoderInteger(texte, sep, entier));
    EXPECT_EQ(entier, 12);
    quint32 cardinal = 9;
    // "-1" is refused here, although StringToCardinal would wrap it to 4294967295.
    EXPECT_FALSE(H::DecoderCardinal(texte, sep, cardinal));
    EXPECT_EQ(cardinal, 9u);
    // The default's text is looked at, not taken.
    EXPECT_TRUE(H::DecoderCardinalAvecDefaut(texte, sep, cardinal, 100, QStringLiteral("*")));
    EXPECT_EQ(cardinal, 100u);
    EXPECT_TRUE(texte.startsWith(u'*'));
    // The "*" left in place has to be removed by hand before the next field can be read.
    H::DecodageInformation(texte, sep);
    EXPECT_TRUE(H::DecoderCardinalAvecDefaut(texte, sep, cardinal, 100, QStringLiteral("*")));
    EXPECT_EQ(cardinal, 7u);
    TDateTime date;
    EXPECT_TRUE(H::DecoderDate(texte, sep, date));
    EXPECT_EQ(date, Moment(2012, 4, 25, 8, 5));
    EXPECT_TRUE(texte.isEmpty());
    // Empty text is accepted and gives connection number 0.
    EXPECT_TRUE(H::DecoderNumeroConnexion(texte, sep, cardinal));
    EXPECT_EQ(cardinal, 0u);
    QString chaine;
    texte = QStringLiteral("a;b");
    EXPECT_TRUE(H::DecoderString(texte, sep, chaine));
    EXPECT_EQ(chaine, QStringLiteral("a"));
}

}  // namespace
