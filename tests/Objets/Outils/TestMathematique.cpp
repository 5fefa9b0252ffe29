/*
 * Checks the arithmetic helpers of TMethodesMathematique against tables of cases: saturating sums
 * and products, percentages, primality, rounding, CRCs, bit counts, swaps, division and checked
 * float narrowing. In the saturating helpers kMax and -kMax act as plus and minus infinity, and
 * each row names its inputs when it fails.
 */
#include "Objets/Outils/Mathematique.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>
#include <limits>

namespace {

using M = TMethodesMathematique;
constexpr qint32 kMax = 2147483647;
// Written as -kMax - 1 because the literal 2147483648 does not fit a qint32.
constexpr qint32 kMin = -2147483647 - 1;

// Past kMax the result sticks at kMax and false is returned. Reaching or passing -kMax stops at
// -2147483646 and returns true; for example, -2147483600 + -47 sums to exactly -kMax. An operand
// already at ±kMax carries through to the result.
TEST(Mathematique, SaturatingIncrement32) {
    const struct {
        qint32 Resultat, Increment, Attendu;
        bool Retour;
    } cas[] = {
        {kMax - 47, 100, kMax, false},
        {-(kMax - 47), -100, -2147483646, true},
        {-2147483600, -47, -2147483646, true},  // reaching minus infinity is an overflow
        {-2147483600, -46, -2147483646, false},
        {kMax, -5, kMax, false},
        {-kMax, 5, -kMax, true},
        {5, -kMax, -kMax, true},
        {5, kMax, kMax, false},
        {10, -15, -5, false},
        {-10, 4, -6, false},
    };
    for (const auto& c : cas) {
        qint32 r = c.Resultat;
        EXPECT_EQ(M::IncrementerSansDebordement(r, c.Increment), c.Retour) << c.Resultat << " + " << c.Increment;
        EXPECT_EQ(r, c.Attendu) << c.Resultat << " + " << c.Increment;
    }
}

// Both helpers run on separate copies. In these rows they differ only where the increment is
// infinite: for 32767 + -32767, IncrementerSansDebordement keeps 32767, while DebordeSurAjout
// gives -32767 and returns true.
TEST(Mathematique, SaturatingIncrement16) {
    const struct {
        qint16 Resultat, Increment, Attendu, AttenduDebordeSurAjout;
        bool Retour, RetourDebordeSurAjout;
    } cas[] = {
        {32767 - 47, 100, 32767, 32767, false, false},
        {-(32767 - 47), -100, -32766, -32766, true, true},
        {32767, -32767, 32767, -32767, false, true},  // an infinite increment wins only in DebordeSurAjout
        {-32767, 32767, -32767, 32767, true, false},
        {-32767, 3, -32767, -32767, true, true},
        {100, -30, 70, 70, false, false},
    };
    for (const auto& c : cas) {
        qint16 r = c.Resultat, d = c.Resultat;
        EXPECT_EQ(M::IncrementerSansDebordement(r, c.Increment), c.Retour) << c.Resultat << " + " << c.Increment;
        EXPECT_EQ(r, c.Attendu) << c.Resultat << " + " << c.Increment;
        EXPECT_EQ(M::DebordeSurAjout(d, c.Increment), c.RetourDebordeSurAjout) << c.Resultat << " + " << c.Increment;
        EXPECT_EQ(d, c.AttenduDebordeSurAjout) << c.Resultat << " + " << c.Increment;
    }
}

// Products clamp to ±kMax. 46340² = 2147395600 is kept, but 2 × 1073741823 = 2147483646 already
// gives kMax. Rows with kMin give ±kMax according to the sign of the true product, never kMin
// itself.
TEST(Mathematique, SaturatingProduct) {
    const struct {
        qint32 A, B, Attendu;
    } cas[] = {
        {-3, 1000000000, -kMax},
        {3, 5, 15},
        {0, kMax, 0},
        {kMax, 0, 0},
        {46340, 46340, 2147395600},
        {46341, 46341, kMax},
        {-46341, 46341, -kMax},
        {2, 1073741823, kMax},  // exactly at the bound: saturates
        {-1, kMin, kMax},
        {kMin, 1, -kMax},
        {kMin, -1, kMax},
    };
    for (const auto& c : cas) EXPECT_EQ(M::ProduitSansDebordement(c.A, c.B), c.Attendu) << c.A << " × " << c.B;
}

// Expected values are first × second ÷ third, truncated toward zero: 50 × 3 ÷ 4 = 37.5 gives 37,
// and -7 × 1 ÷ 2 = -3.5 gives -3. kMax × kMax ÷ kMax must not overflow on the way, while a zero
// divisor or a result past kMax throws.
TEST(Mathematique, Percentage) {
    EXPECT_EQ(M::PourcentageValeur(50, 3, 4), 37);
    EXPECT_EQ(M::PourcentageValeur(-7, 1, 2), -3);
    EXPECT_EQ(M::PourcentageValeur(kMax, kMax, kMax), kMax);
    EXPECT_THROW(M::PourcentageValeur(1, 1, 0), ERangeError);
    EXPECT_THROW(M::PourcentageValeur(kMax, 2, 1), ERangeError);
}

// 1 counts as prime and 0 does not. The prime squares and 65537 × 65521 = 4294049777 catch a
// divisor search that stops short of the square root.
TEST(Mathematique, Primes) {
    for (quint32 n : {1u, 2u, 3u, 5u, 7u, 11u, 13u, 97u, 65537u, 4294967291u}) EXPECT_TRUE(M::EstNombrePremier(n)) << n;
    for (quint32 n : {0u, 4u, 9u, 15u, 25u, 49u, 121u, 65536u, 4294967295u, 65537u * 65521u})
        EXPECT_FALSE(M::EstNombrePremier(n)) << n;
}

// Defaut rounds down and Exces rounds up. PlusProche sends halves upward, so -2.5 gives -2.
// Banquier sends halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The double just
// below 3 gives 3 in every mode, and magnitudes from kMax on clamp to ±kMax.
TEST(Mathematique, IntegerPartAndRounding) {
    const struct {
        double Reel;
        qint32 Defaut, PlusProche, Exces, Banquier;
    } cas[] = {
        {2.5, 2, 3, 3, 2},
        {-2.5, -3, -2, -2, -2},
        {-0.5, -1, 0, 0, 0},
        {2.1, 2, 2, 3, 2},
        {3.5, 3, 4, 4, 4},
        {2.9999999999999996, 3, 3, 3, 3},
        {3e9, kMax, kMax, kMax, kMax},
        {-3e9, -kMax, -kMax, -kMax, -kMax},
        {2147483647.0, kMax, kMax, kMax, kMax},
        {-2147483647.5, -kMax, -kMax, -kMax, -kMax},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Reel);
        EXPECT_EQ(M::PartieEntiere(c.Reel), c.Defaut);
        EXPECT_EQ(M::ReelEnEntier(c.Reel, ArrondiParDefaut), c.Defaut);
        EXPECT_EQ(M::ReelEnEntier(c.Reel, ArrondiAuPlusProche), c.PlusProche);
        EXPECT_EQ(M::ReelEnEntier(c.Reel, ArrondiParExces), c.Exces);
        // Outside the qint32 range the Banquier mode throws instead of clamping, as checked below.
        if (std::fabs(c.Reel) < 2147483647.0) {
            EXPECT_EQ(M::ReelEnEntier(c.Reel, TypeArrondi(7)), c.Banquier);
        }
    }
    EXPECT_THROW(M::PartieEntiere(std::nan("")), ERangeError);
    EXPECT_THROW(M::ReelEnEntier(3e9, TypeArrondi(7)), ERangeError);
    // ±kMax convert back to ±infinity, matching their infinite role in the saturating helpers.
    EXPECT_EQ(M::EntierEnReel(kMax), std::numeric_limits<double>::infinity());
    EXPECT_EQ(M::EntierEnReel(-kMax), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(M::EntierEnReel(-5), -5.0);
}

// The "abc" and "é€" rows hold the UTF-16 little-endian bytes of those texts, so the QString
// overload below must return the same sums. Empty input gives 0 for both CRCs.
TEST(Mathematique, Checksums) {
    // CRC-32 starts at 0 without final XOR: "123456789" does not give the usual CBF43926.
    const struct {
        QString Nom;
        QByteArray Octets;
        quint16 Crc16;
        quint32 Crc32;
    } cas[] = {
        {QStringLiteral("123456789"), QByteArray("123456789"), 0xBB3D, 0x2DFD2D88u},
        {QString(), QByteArray(), 0x0000, 0x00000000u},
        {QStringLiteral("abc"), QByteArray("a\0b\0c\0", 6), 0x393F, 0x1C57DB13u},
        {QStringLiteral("é€"), QByteArray("\xE9\x00\xAC\x20", 4), 0x8448, 0x92ABDD9Fu},
        {QStringLiteral("FF FF FF FF"), QByteArray(4, '\xFF'), 0x9401, 0xDEBB20E3u},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom.toStdString());
        EXPECT_EQ(M::Crc16(c.Octets.constData(), c.Octets.size()), c.Crc16);
        EXPECT_EQ(M::Crc32(c.Octets.constData(), c.Octets.size()), c.Crc32);
    }
    // A text: two bytes per character, little-endian.
    EXPECT_EQ(M::Crc32(QStringLiteral("abc")), 0x1C57DB13u);
    EXPECT_EQ(M::Crc32(QStringLiteral("é€")), 0x92ABDD9Fu);
    EXPECT_EQ(M::Crc32(QString()), 0u);
}

// CompterElements counts set bits over the given length: 0xFF, 0x01, 0x80, 0x00 give 8 + 1 + 1 + 0
// = 10, and the first byte alone gives 8. Permuter is tried on an unsigned value above 2^31 and on
// a negative signed one.
TEST(Mathematique, BitsAndSwaps) {
    const quint8 ensemble[] = {0xFF, 0x01, 0x80, 0x00};
    EXPECT_EQ(M::CompterElements(ensemble, sizeof ensemble), 10);
    EXPECT_EQ(M::CompterElements(ensemble, 1), 8);
    quint32 a = 1, b = 4000000000u;
    M::Permuter(a, b);
    EXPECT_EQ(a, 4000000000u);
    EXPECT_EQ(b, 1u);
    qint32 c = -1, d = 2;
    M::Permuter(c, d);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(d, -1);
}

// With a positive divisor the quotient rounds down, so -7 / 2 gives -4 remainder 1. Every row must
// satisfy div × Denom + mod = Num.
TEST(Mathematique, FlooredDivision) {
    const struct {
        qint32 Num, Denom, Div, Mod;
    } cas[] = {
        {7, 2, 3, 1}, {-7, 2, -4, 1}, {-8, 2, -4, 0}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {0, 5, 0, 0}, {kMin, 1, kMin, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.Num) + " / " + std::to_string(c.Denom));
        EXPECT_EQ(M::DivExact(c.Num, c.Denom), c.Div);
        qint32 div = 0, mod = 0;
        M::DivModExact(c.Num, c.Denom, div, mod);
        EXPECT_EQ(div, c.Div);
        EXPECT_EQ(mod, c.Mod);
        // Widened to 64 bits so the check itself cannot overflow.
        EXPECT_EQ(qint64(div) * c.Denom + mod, c.Num);
    }
    EXPECT_THROW(M::DivExact(1, 0), EDivByZero);
    // The true quotient, 2147483648, does not fit a qint32, so the call throws.
    EXPECT_THROW(M::DivExact(kMin, -1), ERangeError);
}

// 1e39 exceeds the largest float and throws EOverflow. 1e-39 lies below the smallest normal float
// and throws EUnderflow. Zero and infinity pass unchanged, and the double variant follows the same
// rule.
TEST(Mathematique, CheckedFloatConversions) {
    EXPECT_EQ(M::ExtendedEnSingleVerifie(1.5L), 1.5f);
    EXPECT_EQ(M::ExtendedEnSingleVerifie(0.0L), 0.0f);
    EXPECT_TRUE(std::isinf(M::ExtendedEnSingleVerifie(std::numeric_limits<long double>::infinity())));
    EXPECT_THROW(M::ExtendedEnSingleVerifie(1e39L), EOverflow);
    EXPECT_THROW(M::ExtendedEnSingleVerifie(-1e39L), EOverflow);
    EXPECT_THROW(M::ExtendedEnSingleVerifie(1e-39L), EUnderflow);
    EXPECT_EQ(M::ExtendedEnDoubleVerifie(1e300L), 1e300);
    EXPECT_THROW(M::ExtendedEnDoubleVerifie(1e309L), EOverflow);
    EXPECT_THROW(M::ExtendedEnDoubleVerifie(1e-310L), EUnderflow);
}

}  // namespace
