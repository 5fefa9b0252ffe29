/*
 * Checks TypeVersion: building from numbers or raw bytes plus an application name, comparing by
 * numbers alone, truncating or zero-padding to a length, and formatting with a separator from a
 * start index.
 */
#include "Objets/Outils/Version.h"

#include <gtest/gtest.h>

namespace {

// Shorthand for building a version from a list of numbers and an optional name.
TypeVersion V(std::initializer_list<quint8> numeros, const char* nom = "") {
    return TypeVersion::Creer(numeros, QString::fromUtf8(nom));
}

TEST(Version, CreerKeepsNumbersAndName) {
    // Each byte becomes one number, so 0xC8 gives 200.
    const TypeVersion v = TypeVersion::Creer(QByteArray("\x14\x00\x01\xC8", 4), QStringLiteral("ZEB"));
    EXPECT_EQ(v.Numeros.size(), 4);
    EXPECT_EQ(v.Numero(3), 200);
    EXPECT_EQ(v.NomApplication, QStringLiteral("ZEB"));
    EXPECT_EQ(v, V({20, 0, 1, 200}));
}

// Numbers compare one by one as unsigned values, not as text, so {1, 10} beats {1, 9, 255}. A
// version that is a proper prefix of another is smaller, and the name is ignored.
TEST(Version, ComparisonsLookAtNumbersOnly) {
    const struct {
        TypeVersion A, B;
        int Attendu;
    } cas[] = {
        {V({1, 2}), V({1, 2, 0}), -1},
        {V({1, 2}, "Un"), V({1, 2}, "Deux"), 0},
        {V({1, 10}), V({1, 9, 255}), 1},
        {V({200}), V({100}), 1},
        {V({}), V({0}), -1},
        {V({}), V({}), 0},
    };
    for (const auto& c : cas) {
        const QString texte = TypeVersion::ToString(c.A) + " / " + TypeVersion::ToString(c.B);
        SCOPED_TRACE(texte.toStdString());
        EXPECT_EQ(TypeVersion::Comparer(c.A, c.B), c.Attendu);
        EXPECT_EQ(c.A == c.B, c.Attendu == 0);
        EXPECT_EQ(c.A != c.B, c.Attendu != 0);
        EXPECT_EQ(c.A < c.B, c.Attendu < 0);
        EXPECT_EQ(c.A <= c.B, c.Attendu <= 0);
        EXPECT_EQ(c.A > c.B, c.Attendu > 0);
        EXPECT_EQ(c.A >= c.B, c.Attendu >= 0);
    }
}

// Shorter lists are padded with zeros, a count of zero or less gives an empty list, and the name
// is kept.
TEST(Version, Truncate) {
    const struct {
        TypeVersion Version;
        int N;
        TypeVersion Attendu;
    } cas[] = {
        {V({1, 2, 3, 4}), 2, V({1, 2})},
        {V({1, 2}), 4, V({1, 2, 0, 0})},
        {V({1, 2}), 2, V({1, 2})},
        {V({1, 2}), 0, V({})},
        {V({1, 2}), -1, V({})},
    };
    for (const auto& c : cas) {
        const TypeVersion t = TypeVersion::Tronquer(c.Version, c.N);
        EXPECT_EQ(t.Numeros, c.Attendu.Numeros) << c.N;
    }
    EXPECT_EQ(TypeVersion::Tronquer(V({1}, "ZEB"), 3).NomApplication, QStringLiteral("ZEB"));
}

// Debut is the index of the first number printed. A start past the end gives an empty string, a
// negative one starts at 0, and an empty separator just joins the numbers.
TEST(Version, ToString) {
    const TypeVersion v = V({20, 0, 1, 255});
    const struct {
        QString Separateur;
        int Debut;
        QString Attendu;
    } cas[] = {
        {".", 0, "20.0.1.255"}, {".", 2, "1.255"},  {"-", 3, "255"}, {".", 4, ""},
        {".", 9, ""},           {"", 0, "2001255"}, {".", -2, "20.0.1.255"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TypeVersion::ToString(v, c.Separateur, c.Debut), c.Attendu) << c.Debut;
    EXPECT_EQ(TypeVersion::ToString(V({})), QString());
}

}  // namespace
