/*
 * Tests the comparison helpers. Typed functions store a three-way result of -1, 0 or 1 in an out
 * parameter and return whether it is nonzero, so calls can be chained field by field. The file
 * also covers case-sensitive and case-insensitive text comparison in French order, byte-array
 * comparison, and a total order on floating-point values that puts NaN first.
 */
#include "Objets/Outils/Comparaisons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Each case holds one comparison call bound to its operands. Attendu is the result the call must
// store, and its return must equal Attendu != 0.
struct CasComparaison {
    const char* Nom;
    std::function<bool(int&)> Comparer;
    int Attendu;
};

TEST(Comparaisons, StoreThreeWayResultAndAnswerWhetherDifferent) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last bytes differ as 0xF0 against 0x10, so a comparison reading bytes as signed would
    // get the opposite sign.
    const char octetsA[] = {1, 2, char(0xF0)};
    const char octetsB[] = {1, 2, 0x10};
    // The cases cover unsigned handling of char (0x80 above 0x7F) and of 0xFFFFFFFF, equal zeros
    // of opposite sign, and NaN below 1.0. They also cover a length that stops before the
    // differing byte and a zero length with null pointers.
    const CasComparaison cas[] = {
        {"byte below", [](int& r) { return ComparerByte(1, 2, r); }, -1},
        {"byte equal", [](int& r) { return ComparerByte(7, 7, r); }, 0},
        {"byte above", [](int& r) { return ComparerByte(255, 0, r); }, 1},
        {"octet unsigned", [](int& r) { return ComparerOctet(char(0x80), 0x7F, r); }, 1},
        {"octet equal", [](int& r) { return ComparerOctet('a', 'a', r); }, 0},
        {"cardinal unsigned", [](int& r) { return ComparerCardinal(1, 0xFFFFFFFFu, r); }, -1},
        {"cardinal equal", [](int& r) { return ComparerCardinal(42, 42, r); }, 0},
        {"double below", [](int& r) { return ComparerDouble(-0.5, 0.25, r); }, -1},
        {"double above", [](int& r) { return ComparerDouble(1e300, 1e299, r); }, 1},
        {"double zeros", [](int& r) { return ComparerDouble(0.0, -0.0, r); }, 0},
        {"double NaN", [=](int& r) { return ComparerDouble(nan, 1.0, r); }, -1},
        {"memory unsigned", [&](int& r) { return ComparerMemoire(octetsA, octetsB, 3, r); }, 1},
        {"memory prefix only", [&](int& r) { return ComparerMemoire(octetsA, octetsB, 2, r); }, 0},
        {"memory none", [](int& r) { return ComparerMemoire(nullptr, nullptr, 0, r); }, 0},
    };
    for (const CasComparaison& c : cas) {
        // The result is seeded with 99, so a comparison that never writes its result fails the
        // second check.
        int resultat = 99;
        EXPECT_EQ(c.Comparer(resultat), c.Attendu != 0) << c.Nom;
        EXPECT_EQ(resultat, c.Attendu) << c.Nom;
    }
}

TEST(Comparaisons, TextsIgnoreCaseOrNot) {
    int resultat = 99;
    // ComparerTexte ignores case and ComparerChaine does not. For the case-only difference, the
    // test checks only that the result is nonzero, not its sign.
    EXPECT_FALSE(ComparerTexte(QStringLiteral("abc"), QStringLiteral("ABC"), resultat));
    EXPECT_EQ(resultat, 0);
    EXPECT_TRUE(ComparerChaine(QStringLiteral("abc"), QStringLiteral("ABC"), resultat));
    EXPECT_NE(resultat, 0);
    EXPECT_FALSE(ComparerChaine(QStringLiteral("abc"), QStringLiteral("abc"), resultat));

    // French order: an accented letter sorts with its base letter.
    EXPECT_TRUE(ComparerTexte(QStringLiteral("élan"), QStringLiteral("Fou"), resultat));
    // A plain code-point order would put é (U+00E9) after F. The French order sorts it with e, so
    // the result is -1.
    EXPECT_EQ(resultat, -1);
    EXPECT_TRUE(ComparerChaine(QStringLiteral("zèbre"), QStringLiteral("abricot"), resultat));
    EXPECT_EQ(resultat, 1);
}

TEST(Comparaisons, ChainingStopsAtTheFirstDifference) {
    struct Ligne {
        quint32 Numero;
        QString Nom;
    };
    const auto comparer = [](const Ligne& a, const Ligne& b) {
        int r;
        // ComparerCardinal returns false only for equal numbers, so the names are compared only
        // then, and r holds the first difference found.
        if (!ComparerCardinal(a.Numero, b.Numero, r)) ComparerTexte(a.Nom, b.Nom, r);
        return r;
    };
    EXPECT_EQ(comparer({1, QStringLiteral("z")}, {2, QStringLiteral("a")}), -1);
    EXPECT_EQ(comparer({2, QStringLiteral("b")}, {2, QStringLiteral("a")}), 1);
    EXPECT_EQ(comparer({2, QStringLiteral("A")}, {2, QStringLiteral("a")}), 0);
}

// Bytes compare unsigned, one by one, and length decides only when one array is a prefix of the
// other. So {1,3} beats {1,2,9}, {1,2} loses to {1,2,0}, and 0x80 beats 0x7F,0xFF.
TEST(Comparaisons, ByteArrays) {
    const auto octets = [](std::initializer_list<int> valeurs) {
        QByteArray resultat;
        for (int v : valeurs) resultat.append(char(v));
        return resultat;
    };
    const struct {
        QByteArray A, B;
        int Attendu;
    } cas[] = {
        {octets({1, 2}), octets({1, 2, 0}), -1},
        {octets({1, 3}), octets({1, 2, 9}), 1},
        {octets({1, 2, 0}), octets({1, 2}), 1},
        {octets({1, 2}), octets({1, 2}), 0},
        {{}, {}, 0},
        {{}, octets({0}), -1},
        {octets({0x80}), octets({0x7F, 0xFF}), 1},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(ComparerTableauOctets(c.A, c.B), c.Attendu) << c.A.toHex().constData() << " / "
                                                              << c.B.toHex().constData();
    }
}

// NaN equals NaN only and sorts before every number, with or without the
// tolerance, so that keys holding NaN stay ordered.
TEST(Comparaisons, FloatingPointOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // This is a NaN with the sign bit set and other payload bits, and it must still compare equal
    // to the quiet NaN.
    const double autreNan = -std::numeric_limits<double>::signaling_NaN();
    const double infini = std::numeric_limits<double>::infinity();
    // This value is two steps above 1.0 in the last place. It is unequal to 1.0 exactly but equal
    // under the tolerance, while 1.0 against 1.001 stays apart under both.
    const double presqueUn = std::nextafter(std::nextafter(1.0, 2.0), 2.0);
    const struct {
        const char* Nom;
        double A, B;
        int Exacte, Tolerante;
    } cas[] = {
        {"NaN, number", nan, 5.0, -1, -1},
        {"number, NaN", 5.0, nan, 1, 1},
        {"NaN, minus infinity", nan, -infini, -1, -1},
        {"NaN, zero", nan, 0.0, -1, -1},
        {"two NaNs of other bits", nan, autreNan, 0, 0},
        {"zeros", 0.0, -0.0, 0, 0},
        {"last bits", 1.0, presqueUn, -1, 0},
        {"tiny", 1e-13, 0.0, 1, 0},
        {"apart", 1.0, 1.001, -1, -1},
        {"infinities", -infini, infini, -1, -1},
        {"same infinity", infini, infini, 0, 0},
        {"infinity, largest", infini, std::numeric_limits<double>::max(), 1, 1},
        {"largest, opposite", std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(ComparerReels(c.A, c.B), c.Exacte);
        EXPECT_EQ(ComparerReelsAvecTolerance(c.A, c.B), c.Tolerante);
    }
    // The other widths follow the same order.
    EXPECT_EQ(ComparerReels(std::numeric_limits<float>::quiet_NaN(), 5.0f), -1);
    EXPECT_EQ(ComparerReelsAvecTolerance(5.0L, std::numeric_limits<long double>::quiet_NaN()), 1);

    // A strict weak order: sorting values mixed with NaNs puts the NaNs first.
    std::vector<double> valeurs{3.0, nan, -infini, 1.0, autreNan, infini, -2.0};
    // std::sort needs a strict weak order. Making NaNs equal to each other and below every number
    // keeps the comparator one, and the five numbers then follow in ascending order.
    std::sort(valeurs.begin(), valeurs.end(), [](double a, double b) { return ComparerReels(a, b) < 0; });
    EXPECT_TRUE(std::isnan(valeurs[0]) && std::isnan(valeurs[1]));
    EXPECT_TRUE(std::is_sorted(valeurs.begin() + 2, valeurs.end()));
}

}  // namespace
