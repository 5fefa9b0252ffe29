#pragma once
// Integer arithmetic that saturates at values standing for infinity, rounding,
// primes, checksums and bit counts.
//
// Infinity: 2147483647 (MaxInt) and -2147483647 in 32 bits, 32767 and -32767
// in 16 bits. A negative overflow stops one short of minus infinity
// (-2147483646, -32766) and is reported.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QString>
#include <QtGlobal>

enum TypeArrondi : quint8 { ArrondiParDefaut, ArrondiAuPlusProche, ArrondiParExces };

class TMethodesMathematique : public TClasseNonInstanciable {
public:
    static constexpr qint32 kPlusInfini = 2147483647;
    static constexpr qint32 kMoinsInfini = -2147483647;
    static constexpr qint16 kPlusInfini16 = 32767;
    static constexpr qint16 kMoinsInfini16 = -32767;

    // Adds unless either is infinite (an infinite result stays, an infinite
    // increment is taken); a sum beyond plus infinity gives plus infinity, one
    // at or below minus infinity gives minus infinity + 1. Answers true for a
    // result at minus infinity or a negative overflow.
    static bool IncrementerSansDebordement(qint32& AResultat, qint32 AIncrement);
    static bool IncrementerSansDebordement(qint16& AResultat, qint16 AIncrement);
    // The same, except that an infinite increment wins over an infinite result.
    static bool DebordeSurAjout(qint16& AResultat, qint16 AIncrement);
    // The product, or the infinity of its sign when it would not fit.
    static qint32 ProduitSansDebordement(qint32 AVal1, qint32 AVal2);
    // AValeur × AMultiplicateur / AValeur100, truncated; ERangeError when the
    // result is not a 32-bit integer (AValeur100 = 0 included).
    static qint32 PourcentageValeur(qint32 AValeur, qint32 AMultiplicateur, qint32 AValeur100);
    // 1 counts as prime.
    static bool EstNombrePremier(quint32 ANombre);
    // The floor, saturated at the infinities; a value within the tolerance of
    // doubles below the next integer gives that integer. ERangeError for NaN.
    static qint32 PartieEntiere(double AReel);
    static qint32 ReelEnEntier(double AReel, TypeArrondi AArrondi);
    // The infinities become the infinite doubles.
    static double EntierEnReel(qint32 AEntier);

    // Reflected CRC, polynomial A001, start 0, no final XOR (CRC-16/ARC).
    static quint16 Crc16(const void* ABuffer, qsizetype ATaille);
    // Reflected CRC, polynomial EDB88320, but start 0 and no final XOR.
    static quint32 Crc32(const void* ABuffer, qsizetype ATaille);
    // Over the text's UTF-16 little-endian bytes.
    static quint32 Crc32(const QString& AChaine);

    // The bits set in ATaille bytes.
    static qint32 CompterElements(const void* AEnsemble, qsizetype ATaille);

    static void Permuter(quint32& AVal1, quint32& AVal2);
    static void Permuter(qint32& AVal1, qint32& AVal2);

    // The quotient, towards minus infinity when ANum is negative, truncated
    // otherwise. EDivByZero for ADenom = 0, ERangeError when it does not fit.
    static qint32 DivExact(qint32 ANum, qint32 ADenom);
    // That quotient and the remainder that goes with it: ANum = ADiv × ADenom + AMod.
    static void DivModExact(qint32 ANum, qint32 ADenom, qint32& ADiv, qint32& AMod);

    // EOverflow when the value is too large for the type, EUnderflow when it
    // is too small to be held as a normal number (other than 0).
    static float ExtendedEnSingleVerifie(long double AValeur);
    static double ExtendedEnDoubleVerifie(long double AValeur);
};
