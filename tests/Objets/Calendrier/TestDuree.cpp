/*
 * Tests a duration type held as a double count of days, along with its debugging formatter. The
 * formatter writes the number followed by a breakdown into days, hours, minutes, seconds and
 * milli-seconds, and can read such text back. The tests also cover the tolerant comparisons and
 * the comparator registered for the type. Texte wraps the formatter so the formatting cases read
 * as a table. The reading tests rely on TryChaineEnDuree returning a null reference on success,
 * and an error object on failure with NaN left in the output.
 */
#include "Objets/Calendrier/Duree.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfini = std::numeric_limits<double>::infinity();
// A NaN with a fixed bit pattern, so that the reading test can check that "NAN" reads back to
// exactly these bits.
const double kNan = std::bit_cast<double>(quint64(0xFFF8000000000000));

// A temporary formatter per call keeps each table case to one expression.
QString Texte(double valeur) { return TFormateurDureePourDebogage().DureeEnChaine(valeur); }

}  // namespace

TEST(Duree, DebuggingText) {
    const struct {
        double Valeur;
        const char* Attendu;
    } cas[] = {
        {kNan, "NAN"},
        {kInfini, "+ infini"},
        {-kInfini, "- infini"},
        {0.0, "0"},
        {-0.0, "0"},
        {1e-13, "0"},
        {-1e-12, "0"},
        {1.5, "1.5 soit 1 jour 12 heures"},
        // The sign goes before the units, and the blank of the count follows it.
        {-0.25, "-0.25 soit-  6 heures"},
        {2, "2 soit 2 jours"},
        {1.0 / 24, "0.0416666666666667 soit 1 heure"},
        {0.75 / 1440, "0.000520833333333333 soit 45 secondes"},
        {2.5 / 86400000, "2.89351851851852E-8 soit 2 milli-secondes"},
        {3 + 2.0 / 24 + 1.0 / 1440, "3.08402777777778 soit 3 jours 2 heures 1 minute"},
    };
    // Values within the tolerance of zero, such as 1e-13 and -1e-12, print as a plain 0 with no
    // breakdown, as do both signed zeros.
    for (const auto& c : cas) {
        const QString texte = Texte(c.Valeur);
        // The decomposition truncates at every unit: a remainder just under a
        // whole unit may add smaller units after the expected ones.
        EXPECT_TRUE(texte.startsWith(QString::fromUtf8(c.Attendu))) << c.Valeur << " -> " << qPrintable(texte);
    }
    // Unlike the prefix checks in the loop, this pins the whole text, showing nothing follows "12
    // heures" for an exactly representable 1.5.
    EXPECT_EQ(Texte(1.5), QStringLiteral("1.5 soit 1 jour 12 heures"));

    // Half a day and one minute: the nearest double lies just below it, and
    // each unit is truncated, so the minute shows as 59.999 seconds.
    EXPECT_EQ(Texte(0.5 + 1.0 / 1440),
              QStringLiteral("0.500694444444444 soit 12 heures 59 secondes 999 milli-secondes"));

    // More whole days than any integer holds: no overflow, the days in full.
    EXPECT_EQ(Texte(1e20), QStringLiteral("1E20 soit 100000000000000000000 jours"));
}

TEST(Duree, ReadingText) {
    const TFormateurDureePourDebogage formateur;
    const struct {
        const char* Texte;
        double Attendu;
    } lus[] = {
        {"12 jours", 12},
        {"1.5 soit 1 jour 12 heures", 1.5},
        {"-0.25 soit-  6 heures", -0.25},
        {"0", 0},
        {"1E-8", 1e-8},
        {"+2.5e1", 25},
        {".5", 0.5},
        {"3.", 3},
        {"+ infini", kInfini},
        {"- infini", -kInfini},
    };
    for (const auto& c : lus) {
        // Seeded with -99 so that a read reporting success without writing the output would fail
        // the value check; success is a null error reference, hence EXPECT_FALSE.
        TypeDuree duree(-99);
        EXPECT_FALSE(formateur.TryChaineEnDuree(QString::fromUtf8(c.Texte), duree)) << c.Texte;
        EXPECT_EQ(duree.FValeur, c.Attendu) << c.Texte;
    }
    TypeDuree nan;
    EXPECT_FALSE(formateur.TryChaineEnDuree(QStringLiteral("NAN"), nan));
    // Reading "NAN" gives back the same bits as kNan, not just any NaN.
    EXPECT_EQ(std::bit_cast<quint64>(nan.FValeur), 0xFFF8000000000000ull);

    // Case-sensitive words, nothing but a number before the first blank.
    for (const char* texte : {"abc", "nan", "NaN", "inf", "+ INFINI", "", " 12", "1,5", "1.5.2", "1e400", "0x10",
                              "--1", "12jours"}) {
        // Seeded with 7 to show that a failed read overwrites the output with NaN rather than
        // leaving it as it was.
        TypeDuree duree(7);
        const Ref<TErreurChaineEnDuree> erreur = formateur.TryChaineEnDuree(QString::fromUtf8(texte), duree);
        ASSERT_TRUE(erreur) << texte;
        EXPECT_TRUE(erreur->EstErreur());
        EXPECT_TRUE(duree.EstNan()) << texte;
        // The message quotes the input verbatim, including the empty string and a leading blank.
        EXPECT_EQ(erreur->GetMessage(),
                  QStringLiteral("Impossible de convertir en durée la chaîne \"") + QString::fromUtf8(texte) +
                      QStringLiteral("\"."));
    }
}

TEST(Duree, TextReadsBackAsItsNumber) {
    const TFormateurDureePourDebogage formateur;
    // The set includes 1e20, whose day count exceeds any integer, and both infinities. EgaleA
    // compares with a tolerance, so rounding in the printed digits does not break the round trip.
    for (double valeur : {1.0 / 3, -2.75, 1e-5, 12345.678901234, 1e20, kInfini, -kInfini}) {
        const TypeDuree relue = formateur.ChaineEnDuree(formateur.DureeEnChaine(valeur));
        EXPECT_TRUE(relue.EgaleA(valeur)) << valeur;
    }
    // NaN is checked through EstNan rather than through a comparison with the original value.
    EXPECT_TRUE(formateur.ChaineEnDuree(formateur.DureeEnChaine(kNan)).EstNan());
}

TEST(Duree, DefaultAndRaisingReads) {
    const TFormateurDureePourDebogage formateur;
    // ChaineEnDureeDef returns the default only when reading fails; readable text gives its own
    // value.
    EXPECT_EQ(formateur.ChaineEnDureeDef(QStringLiteral("abc"), 4.5).FValeur, 4.5);
    EXPECT_EQ(formateur.ChaineEnDureeDef(QStringLiteral("2 jours"), 4.5).FValeur, 2);
    try {
        // ChaineEnDuree raises an Exception carrying the same message that TryChaineEnDuree puts
        // in its error object.
        formateur.ChaineEnDuree(QStringLiteral("abc"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impossible de convertir en durée la chaîne \"abc\"."));
    }

    // A second argument appends its text after the standard message, separated by a blank.
    const auto erreur = CreerRef<TErreurChaineEnDuree>(QStringLiteral("x"), QStringLiteral("Trop long."));
    EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Impossible de convertir en durée la chaîne \"x\". Trop long."));
}

TEST(Duree, TolerantComparisons) {
    const double un = 1.0;
    // Two steps above 1.0, close enough to count as equal to 1 under the tolerance.
    const double presqueUn = std::nextafter(std::nextafter(1.0, 2.0), 2.0);
    EXPECT_TRUE(TypeDuree(un).EgaleA(presqueUn));
    EXPECT_TRUE(TypeDuree(1e-13).EgaleA(0.0));
    EXPECT_TRUE(TypeDuree(2).SuperieureA(1.0));
    // Not strictly greater, because the difference is within the tolerance.
    EXPECT_FALSE(TypeDuree(1).SuperieureA(TypeDuree(presqueUn)));
    EXPECT_EQ(TypeDuree(1).Comparer(TypeDuree(2)), -1);
    // Plus infinity compares above even 1e300, and minus infinity equals itself, so infinite
    // values order like ordinary extremes.
    EXPECT_EQ(TypeDuree(kInfini).Comparer(1e300), 1);
    EXPECT_EQ(TypeDuree(-kInfini).Comparer(-kInfini), 0);
    EXPECT_TRUE(TypeDuree(kNan).EstNan());
    EXPECT_FALSE(TypeDuree(kNan).EstInfinie());
    EXPECT_TRUE(TypeDuree(-kInfini).EstInfinie());

    // Looking up the registry by type info and size must return exactly the duration comparer, so
    // any caller asking for a TypeDuree comparator gets the tolerant one.
    const TComparateur_ comparer = TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeDuree>(), sizeof(TypeDuree));
    ASSERT_EQ(comparer, &TComparerDuree::ComparerDurees);
    const TypeDuree a(un), b(presqueUn), c(3), n1(kNan), n2(kNan);
    EXPECT_EQ(comparer(&a, &b), 0);
    EXPECT_EQ(comparer(&a, &c), -1);
    EXPECT_EQ(comparer(&c, &a), 1);
    EXPECT_EQ(comparer(&n1, &n2), 0);  // identical bits

    // NaN equals NaN only and sorts before every duration.
    const TypeDuree cinq(5), moinsInfini(-kInfini), plusInfini(kInfini);
    EXPECT_EQ(comparer(&n1, &cinq), -1);
    EXPECT_EQ(comparer(&cinq, &n1), 1);
    EXPECT_EQ(comparer(&n1, &moinsInfini), -1);
    EXPECT_EQ(comparer(&moinsInfini, &plusInfini), -1);
    EXPECT_FALSE(n1.EgaleA(cinq));
    EXPECT_FALSE(cinq.EgaleA(kNan));
    EXPECT_TRUE(n1.EgaleA(n2));
    EXPECT_EQ(n1.Comparer(5.0), -1);
    EXPECT_TRUE(cinq.SuperieureA(n1));
    // The type is registered as a record whose first field is FValeur.
    EXPECT_EQ(TypeInfo<TypeDuree>()->Kind, tkRecord);
    EXPECT_EQ(TypeInfo<TypeDuree>()->Champs.at(0).Nom, QStringLiteral("FValeur"));
}
