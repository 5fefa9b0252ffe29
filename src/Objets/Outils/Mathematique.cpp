/*
 * Saturating integer arithmetic, rounding, CRCs and checked conversions. One template implements
 * all three increment functions; the only difference is which infinite operand wins. The CRC
 * tables are built at compile time and are fed one byte at a time by AjouterCrc. Out-of-range
 * results raise ERangeError through EnEntier32, and floating conversions raise EOverflow or
 * EUnderflow.
 */
#include "Objets/Outils/Mathematique.h"

#include "Objets/Outils/Comparaisons.h"

#include <QtEndian>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

template <class T, int Bits>
constexpr std::array<T, 256> TableCrc(T polynome) {
    std::array<T, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        T c = T(i);
        // Each byte is shifted right eight times, with the reflected polynomial XORed in whenever
        // the bit shifted out is set.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? T((c >> 1) ^ polynome) : T(c >> 1);
        table[i] = c;
    }
    return table;
}

constexpr auto kTableCrc16 = TableCrc<quint16, 16>(0xA001);
constexpr auto kTableCrc32 = TableCrc<quint32, 32>(0xEDB88320u);

template <class T>
T AjouterCrc(const std::array<T, 256>& table, T crc, quint8 octet) {
    // The low byte of the CRC, XORed with the input byte, picks the table entry; the CRC moves
    // right by one byte.
    return T((crc >> 8) ^ table[(crc ^ octet) & 0xFF]);
}

// Both operations share one rule over any width; I is qint16 or qint32.
template <class I>
bool Incrementer(I& resultat, I increment, I plusInfini, I moinsInfini, bool incrementInfiniDAbord) {
    const auto estInfini = [&](I v) { return v == plusInfini || v == moinsInfini; };
    if (incrementInfiniDAbord && estInfini(increment)) {
        resultat = increment;
        return resultat == moinsInfini;
    }
    if (estInfini(resultat)) return resultat == moinsInfini;
    if (estInfini(increment)) {
        resultat = increment;
        return resultat == moinsInfini;
    }
    // The sum is done in 64 bits, so it never wraps before being compared with the bounds.
    const qint64 somme = qint64(resultat) + qint64(increment);
    if (resultat >= 0) {
        // Only two non-negatives can pass plus infinity: in 16 bits, 32000 + 1000 = 33000 gives
        // 32767 with no report.
        resultat = increment >= 0 && somme > plusInfini ? plusInfini : I(somme);
        return false;
    }
    // Only two negatives can reach minus infinity: -32000 + -1000 = -33000 gives -32766 and true.
    if (increment < 0 && somme <= moinsInfini) {
        resultat = I(moinsInfini + 1);
        return true;
    }
    resultat = I(somme);
    return false;
}

// The tolerant equality of doubles: within the larger of 1e-12 and 1e-12
// times the smaller magnitude.
bool EgauxAvecTolerance(double a, double b) { return ComparerReelsAvecTolerance(a, b) == 0; }

[[noreturn]] void ErreurEtendue() { throw ERangeError(MessagesRtl::ErreurEtendue()); }

qint32 EnEntier32(long double valeur) {
    // Written as a negated range test so that NaN, for which both comparisons are false, raises
    // too.
    if (!(valeur >= std::numeric_limits<qint32>::min() && valeur <= std::numeric_limits<qint32>::max()))
        ErreurEtendue();  // NaN too
    return qint32(valeur);
}

template <class F>
F ConvertirVerifie(long double valeur) {
    const F resultat = F(valeur);
    // Overflow is an infinite result from a finite value; an infinite value converts silently.
    if (std::isinf(resultat) && std::isfinite(valeur))
        throw EOverflow(QStringLiteral("Débordement en virgule flottante"));
    // Any nonzero finite value that lands below the smallest normal magnitude (subnormal or zero)
    // counts as an underflow.
    if (valeur != 0 && std::isfinite(valeur) && std::fabs(resultat) < std::numeric_limits<F>::min())
        throw EUnderflow(QStringLiteral("Débordement négatif en virgule flottante"));
    return resultat;
}

}  // namespace

bool TMethodesMathematique::IncrementerSansDebordement(qint32& AResultat, qint32 AIncrement) {
    return Incrementer<qint32>(AResultat, AIncrement, kPlusInfini, kMoinsInfini, false);
}

bool TMethodesMathematique::IncrementerSansDebordement(qint16& AResultat, qint16 AIncrement) {
    return Incrementer<qint16>(AResultat, AIncrement, kPlusInfini16, kMoinsInfini16, false);
}

bool TMethodesMathematique::DebordeSurAjout(qint16& AResultat, qint16 AIncrement) {
    return Incrementer<qint16>(AResultat, AIncrement, kPlusInfini16, kMoinsInfini16, true);
}

qint32 TMethodesMathematique::ProduitSansDebordement(qint32 AVal1, qint32 AVal2) {
    if (AVal1 == 0 || AVal2 == 0) return 0;
    const qint64 abs1 = std::abs(qint64(AVal1));
    const qint64 abs2 = std::abs(qint64(AVal2));
    // When abs2 is below kPlusInfini / abs1, the product's magnitude is below kPlusInfini. For
    // 46341 × 46341 the quotient is 46340, so the result saturates.
    if (abs2 < kPlusInfini / abs1) return AVal1 * AVal2;
    return (AVal1 > 0) == (AVal2 > 0) ? kPlusInfini : kMoinsInfini;
}

qint32 TMethodesMathematique::PourcentageValeur(qint32 AValeur, qint32 AMultiplicateur, qint32 AValeur100) {
    if (AValeur100 == 0) ErreurEtendue();
    // The product is taken in long double, so it never overflows 32 bits: 50 × 30 / 100 gives 15.
    return EnEntier32(std::trunc((long double)AValeur * AMultiplicateur / AValeur100));
}

bool TMethodesMathematique::EstNombrePremier(quint32 ANombre) {
    // Even numbers are settled here; only odd divisors from 3 up are tried after. Example 9: the
    // root is 3, divisor 3 divides, so it answers false.
    if (ANombre % 2 == 0) return ANombre == 2;
    const quint32 racine = quint32(std::sqrt(double(ANombre)));
    for (quint32 diviseur = 1; diviseur < racine;) {
        diviseur += 2;
        if (ANombre % diviseur == 0) return false;
    }
    return true;
}

qint32 TMethodesMathematique::PartieEntiere(double AReel) {
    if (std::isnan(AReel)) ErreurEtendue();
    // The bounds are tested before the cast, so the cast always gets a value in range.
    if (AReel > kPlusInfini) return kPlusInfini;
    if (AReel < kMoinsInfini) return kMoinsInfini;
    const double plancher = std::floor(AReel);
    const qint32 n = qint32(plancher);
    // 2.9999999999999 has floor 2 but equals 3 within the tolerance, so it gives 3. The n <
    // kPlusInfini test keeps n + 1 from overflowing.
    return n < kPlusInfini && EgauxAvecTolerance(AReel, plancher + 1) ? n + 1 : n;
}

qint32 TMethodesMathematique::ReelEnEntier(double AReel, TypeArrondi AArrondi) {
    switch (AArrondi) {
        case ArrondiParDefaut:
            return PartieEntiere(AReel);
        case ArrondiAuPlusProche:
            // Halves go up: 2.5 gives 3, and -2.5 gives -2.
            return PartieEntiere(AReel + 0.5);
        case ArrondiParExces:
            // Ceiling through the floor of the negation: 2.1 gives -floor(-2.1) = 3.
            return -PartieEntiere(-AReel);
    }
    // Reached only when AArrondi is none of the three enumerators.
    return EnEntier32(std::nearbyint((long double)AReel));  // halves to even
}

double TMethodesMathematique::EntierEnReel(qint32 AEntier) {
    if (AEntier == kMoinsInfini) return -std::numeric_limits<double>::infinity();
    if (AEntier == kPlusInfini) return std::numeric_limits<double>::infinity();
    return AEntier;
}

quint16 TMethodesMathematique::Crc16(const void* ABuffer, qsizetype ATaille) {
    const auto* octets = static_cast<const quint8*>(ABuffer);
    quint16 crc = 0;
    for (qsizetype i = 0; i < ATaille; ++i) crc = AjouterCrc(kTableCrc16, crc, octets[i]);
    return crc;
}

quint32 TMethodesMathematique::Crc32(const void* ABuffer, qsizetype ATaille) {
    const auto* octets = static_cast<const quint8*>(ABuffer);
    quint32 crc = 0;
    for (qsizetype i = 0; i < ATaille; ++i) crc = AjouterCrc(kTableCrc32, crc, octets[i]);
    return crc;
}

quint32 TMethodesMathematique::Crc32(const QString& AChaine) {
    quint32 crc = 0;
    for (QChar c : AChaine) {
        // Low byte first, so the CRC runs over the UTF-16 little-endian bytes.
        crc = AjouterCrc(kTableCrc32, crc, quint8(c.unicode() & 0xFF));
        crc = AjouterCrc(kTableCrc32, crc, quint8(c.unicode() >> 8));
    }
    return crc;
}

qint32 TMethodesMathematique::CompterElements(const void* AEnsemble, qsizetype ATaille) {
    const auto* octets = static_cast<const quint8*>(AEnsemble);
    qint32 n = 0;
    for (qsizetype i = 0; i < ATaille; ++i) n += std::popcount(octets[i]);
    return n;
}

void TMethodesMathematique::Permuter(quint32& AVal1, quint32& AVal2) { std::swap(AVal1, AVal2); }
void TMethodesMathematique::Permuter(qint32& AVal1, qint32& AVal2) { std::swap(AVal1, AVal2); }

qint32 TMethodesMathematique::DivExact(qint32 ANum, qint32 ADenom) {
    qint32 quotient = 0, reste = 0;
    DivModExact(ANum, ADenom, quotient, reste);
    return quotient;
}

void TMethodesMathematique::DivModExact(qint32 ANum, qint32 ADenom, qint32& ADiv, qint32& AMod) {
    if (ADenom == 0) throw EDivByZero(QStringLiteral("Division par zéro"));
    // 64 bits keep -2147483648 / -1 = 2147483648 representable until EnEntier32 raises ERangeError
    // on it.
    qint64 quotient = qint64(ANum) / ADenom;  // truncated
    if (ANum < 0 && qint64(ANum) % ADenom != 0) {
        // Towards minus infinity: one below the truncation when the exact
        // quotient is negative, i.e. for a positive denominator.
        if (ADenom > 0) --quotient;
    }
    ADiv = EnEntier32(quotient);
    // -7 / 2 gives quotient -4 and AMod = -7 - (-8) = 1. -7 / -2 keeps the truncated 3 and gives
    // AMod = -7 - (-6) = -1.
    AMod = qint32(qint64(ANum) - quotient * ADenom);
}

float TMethodesMathematique::ExtendedEnSingleVerifie(long double AValeur) { return ConvertirVerifie<float>(AValeur); }

double TMethodesMathematique::ExtendedEnDoubleVerifie(long double AValeur) { return ConvertirVerifie<double>(AValeur); }
