#include "Communication/Trames/DeflateurCourt.h"

#include "Communication/Trames/CodesHuffman.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// zlib's level 1: at most this many earlier positions tried, none once a
// match this long is found, and only the positions inside a match this
// short inserted. A 1024-entry table: a short message meets it cold, and
// 4096 entries gave the same bytes within 0.2 %.
constexpr int kBitsHachage = 10;
constexpr int kChaine = 4;
constexpr int kLongueurSuffisante = 8;
constexpr int kInsertionMax = 4;

constexpr int kLongueurMin = 3;
constexpr int kLongueurMax = 258;
constexpr int kFinBloc = 256;
constexpr int kLitteraux = 286;  // literals, the end of block, the lengths
constexpr int kDistances = 30;
constexpr int kCodesLongueurs = 19;
// A hash entry is its position plus the message's offset, below this.
constexpr quint32 kEtiquettes = 0x10000;

// The length symbols' extra bits and first lengths (less 3), the distance
// codes' extra bits (RFC 1951, 3.2.5).
constexpr quint8 kBitsLongueur[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr quint8 kBasesLongueur[29] = {0,  1,  2,  3,  4,  5,  6,  7,  8,   10,  12,  14,  16,  20, 24,
                                       28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 255};
constexpr quint8 kBitsDistance[kDistances] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Each length's symbol less 257, by the length less 3.
constexpr std::array<quint8, 256> kCodesLongueur = [] {
    std::array<quint8, 256> codes{};
    for (int c = 0; c < 29; ++c)
        for (int l = kBasesLongueur[c]; l < 256 && (c == 28 || l < kBasesLongueur[c + 1]); ++l) codes[l] = quint8(c);
    return codes;
}();
// The extra bits after each literal or length symbol.
constexpr std::array<quint8, TCodeHuffman::kSymbolesMax> kBitsLitteraux = [] {
    std::array<quint8, TCodeHuffman::kSymbolesMax> bits{};
    for (int c = 0; c < 29; ++c) bits[kFinBloc + 1 + c] = kBitsLongueur[c];
    return bits;
}();
// The code-length code's symbols in the order of their lengths in the
// block's head, and their extra bits (16, 17 and 18 repeat).
constexpr quint8 kOrdreCodesLongueurs[kCodesLongueurs] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                          11, 4,  12, 3, 13, 2, 14, 1, 15};
constexpr quint8 kBitsRepetition[kCodesLongueurs] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

constexpr quint32 Inverser(quint32 code, int longueur) {
    quint32 inverse = 0;
    for (int b = 0; b < longueur; ++b) inverse |= ((code >> b) & 1) << (longueur - 1 - b);
    return inverse;
}

// The fixed codes (RFC 1951, 3.2.6) as TCodeHuffman::Codes gives codes.
constexpr std::array<quint32, TCodeHuffman::kSymbolesMax> kFixesLitteraux = [] {
    std::array<quint32, TCodeHuffman::kSymbolesMax> codes{};
    for (quint32 s = 0; s < 288; ++s) {
        const int l = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        const quint32 code = s < 144 ? 0x30 + s : s < 256 ? 0x190 + s - 144 : s < 280 ? s - 256 : 0xC0 + s - 280;
        codes[s] = Inverser(code, l) | quint32(l) << 16 | quint32(l + kBitsLitteraux[s]) << 24;
    }
    return codes;
}();
constexpr std::array<quint32, kDistances> kFixesDistances = [] {
    std::array<quint32, kDistances> codes{};
    for (quint32 d = 0; d < kDistances; ++d) codes[d] = Inverser(d, 5) | 5u << 16 | quint32(5 + kBitsDistance[d]) << 24;
    return codes;
}();

// Bits from the lowest, eight bytes stored at once: the buffer has room
// for 8 bytes past the block. At most 56 bits between two calls of Vider.
// Passed by value, so that it stays in registers: the bytes it stores
// could otherwise be its own.
struct TEcrivain {
    quint64 Bits = 0;
    int Nombre = 0;
    char* P;

    void Ajouter(quint64 valeur, quint32 n) {
        Bits |= valeur << Nombre;
        Nombre += int(n);
    }
    void Vider() {
        qToLittleEndian<quint64>(Bits, P);
        P += Nombre >> 3;
        Bits >>= Nombre & ~7;
        Nombre &= 7;
    }
    void Terminer() {
        Nombre += 7;
        Vider();
    }
};

quint32 Hacher(const uchar* p) {
    const quint32 v = quint32(qFromLittleEndian<quint16>(p)) | quint32(p[2]) << 16;
    return (v * 0x9E3779B1u) >> (32 - kBitsHachage);
}

// The length of the common start of `a` and `b`, up to `limite`.
int Correspondance(const uchar* a, const uchar* b, int limite) {
    int k = 0;
    for (; k + 8 <= limite; k += 8) {
        const quint64 x = qFromLittleEndian<quint64>(a + k) ^ qFromLittleEndian<quint64>(b + k);
        if (x != 0) return k + std::countr_zero(x) / 8;
    }
    while (k < limite && a[k] == b[k]) ++k;
    return k;
}

// Each symbol's code and extra bits, then a match's distance code and
// extra bits, put together before the writer takes them; the end of block.
TEcrivain EcrireSymboles(TEcrivain e, const quint32* symboles, int nombre, const quint32* litteraux,
                         const quint32* distances) {
    for (int k = 0; k < nombre; ++k) {
        const quint32 s = symboles[k];
        const quint32 l = litteraux[s & 0x1FF];
        quint64 valeur = l & 0xFFFF;
        quint32 n = l >> 24;
        if (s > 0xFF) {
            const quint32 d = distances[(s >> 14) & 0x1F];
            valeur |= ((s >> 9) & 0x1F) << ((l >> 16) & 0xFF);
            valeur |= quint64((d & 0xFFFF) | (s >> 19) << ((d >> 16) & 0xFF)) << n;
            n += d >> 24;
        }
        e.Ajouter(valeur, n);
        e.Vider();
    }
    const quint32 fin = litteraux[kFinBloc];
    e.Ajouter(fin & 0xFFFF, fin >> 24);
    return e;
}

}  // namespace

struct TDeflateurCourt::TEtat {
    quint16 Tete[1 << kBitsHachage] = {};
    quint16 Precedent[kTailleMax];  // by position, the entry it replaced
    quint32 Base = 1;  // the offset of this message's entries
    // The parse: a literal is its byte; a match, its length's symbol (9
    // bits), extra bits (5), distance code (5) and extra bits (13).
    quint32 Symboles[kTailleMax];
    quint16 FrequencesLitteraux[kLitteraux];
    quint16 FrequencesDistances[kDistances];
    quint32 BitsFixes;  // the symbols in the fixed codes, their extra bits included
    quint32 Supplements;  // the extra bits
    TCodeHuffman Litteraux;
    TCodeHuffman Distances;
    // The lengths of both codes in the code-length code, each symbol with
    // its extra bits from bit 5; their counts; that code.
    quint16 Repetitions[kLitteraux + kDistances];
    int NombreRepetitions;
    quint16 FrequencesRepetitions[kCodesLongueurs];
    // Counted apart for every other symbol: one count alone would make
    // each symbol wait for the one before, the same in a run.
    quint16 FrequencesAlternees[2][kCodesLongueurs];
    TCodeHuffman CodesLongueurs;
    // The block when `place` leaves less than 8 bytes past it.
    char Tampon[kTailleMax + 16];

    // The parse into Symboles and their counts; answers how many.
    int Analyser(const uchar* p, int n);
    void AjouterCorrespondance(int& symboles, int longueur, int distance);
    // Fills Repetitions; answers how many.
    int RepeterLongueurs(int hlit);
    // Adds `n` lengths `v` after the first `nombre` Repetitions: 18 and 17
    // for zeros, 16 after a first length, single lengths for the rest;
    // answers how many there are then. Out of line: three places call it.
    Q_NEVER_INLINE int AjouterSuite(int nombre, int v, int n);
    TEcrivain EcrireCodes(TEcrivain e, int hlit, int hdist, int hclen);
};

inline void TDeflateurCourt::TEtat::AjouterCorrespondance(int& symboles, int longueur, int distance) {
    const quint32 l = quint32(longueur - kLongueurMin);
    const quint32 codeLongueur = kCodesLongueur[l];
    const quint32 supplementLongueur = l - kBasesLongueur[codeLongueur];
    const quint32 d = quint32(distance - 1);
    quint32 codeDistance = d;
    quint32 supplementDistance = 0;
    int bitsDistance = 0;
    if (d >= 4) {
        // Two codes for each power of two, by the bit below the highest;
        // the bits below that one extra.
        const int k = std::bit_width(d) - 1;
        bitsDistance = k - 1;
        codeDistance = quint32(2 * k) + ((d >> bitsDistance) & 1);
        supplementDistance = d & ((1u << bitsDistance) - 1);
    }
    const quint32 symbole = quint32(kFinBloc + 1) + codeLongueur;
    Symboles[symboles++] = symbole | supplementLongueur << 9 | codeDistance << 14 | supplementDistance << 19;
    ++FrequencesLitteraux[symbole];
    ++FrequencesDistances[codeDistance];
    const quint32 supplements = quint32(kBitsLongueur[codeLongueur] + bitsDistance);
    Supplements += supplements;
    // Fixed codes: 7 bits for the lengths up to 114 (symbol 279), 8 beyond;
    // 5 for a distance.
    BitsFixes += (l < 112 ? 7 : 8) + 5 + supplements;
}

int TDeflateurCourt::TEtat::Analyser(const uchar* p, int n) {
    std::memset(FrequencesLitteraux, 0, sizeof FrequencesLitteraux);
    std::memset(FrequencesDistances, 0, sizeof FrequencesDistances);
    BitsFixes = 0;
    Supplements = 0;
    // Every entry of this message above every earlier one, all below
    // kEtiquettes: past that, the table starts again empty.
    if (Base + quint32(n) > kEtiquettes) {
        std::memset(Tete, 0, sizeof Tete);
        Base = 1;
    }
    const quint32 base = Base;
    Base += quint32(n);
    const int dernier = n - kLongueurMin;  // the last position a match starts at
    int symboles = 0;
    quint32 bitsLitteraux = 0;
    const auto litteral = [&](uchar octet) {
        Symboles[symboles++] = octet;
        ++FrequencesLitteraux[octet];
        bitsLitteraux += 8 + (octet >= 144);  // in the fixed code
    };
    int i = 0;
    while (i <= dernier) {
        const quint32 h = Hacher(p + i);
        quint32 candidat = Tete[h];
        Tete[h] = quint16(base + quint32(i));
        Precedent[i] = quint16(candidat);
        int meilleure = kLongueurMin - 1;
        int distance = 0;
        if (candidat >= base) {
            const int limite = std::min(kLongueurMax, n - i);
            const int suffisante = std::min(kLongueurSuffisante, limite);
            int chaine = kChaine;
            do {
                const int j = int(candidat - base);
                // Longer than the best only if it goes on past it.
                if (p[j + meilleure] == p[i + meilleure]) {
                    const int longueur = Correspondance(p + j, p + i, limite);
                    if (longueur > meilleure) {
                        meilleure = longueur;
                        distance = i - j;
                        if (longueur >= suffisante) break;
                    }
                }
                candidat = Precedent[j];
            } while (--chaine != 0 && candidat >= base);
        }
        if (meilleure < kLongueurMin) {
            litteral(p[i++]);
            continue;
        }
        AjouterCorrespondance(symboles, meilleure, distance);
        if (meilleure <= kInsertionMax) {
            const int fin = std::min(i + meilleure, dernier + 1);
            for (int k = i + 1; k < fin; ++k) {
                const quint32 hk = Hacher(p + k);
                Precedent[k] = Tete[hk];
                Tete[hk] = quint16(base + quint32(k));
            }
        }
        i += meilleure;
    }
    while (i < n) litteral(p[i++]);
    BitsFixes += bitsLitteraux;
    return symboles;
}

int TDeflateurCourt::TEtat::AjouterSuite(int nombre, int v, int n) {
    const auto ajouter = [&](int symbole, int supplement) {
        ++FrequencesAlternees[nombre & 1][symbole];
        Repetitions[nombre++] = quint16(symbole | supplement << 5);
    };
    if (v == 0) {
        for (; n >= 11; n -= std::min(n, 138)) ajouter(18, std::min(n, 138) - 11);
        if (n >= 3) {
            ajouter(17, n - 3);
            n = 0;
        }
    } else {
        ajouter(v, 0);
        for (--n; n >= 3; n -= std::min(n, 6)) ajouter(16, std::min(n, 6) - 3);
    }
    for (; n > 0; --n) ajouter(v, 0);
    return nombre;
}

int TDeflateurCourt::TEtat::RepeterLongueurs(int hlit) {
    std::memset(FrequencesAlternees, 0, sizeof FrequencesAlternees);
    int nombre = 0;
    // The runs from the symbols with a code alone, the zeros being the gaps
    // between them; one sequence for both codes, as RFC 1951 allows: a run
    // may pass from the literals' lengths to the distances'.
    int valeur = -1;
    int compte = 0;
    const auto prolonger = [&](int v, int n) {
        if (v != valeur) {
            if (compte > 0) nombre = AjouterSuite(nombre, valeur, compte);
            valeur = v;
            compte = 0;
        }
        compte += n;
    };
    int precedent = -1;
    for (const TCodeHuffman* code : {&Litteraux, &Distances}) {
        const int debut = code == &Litteraux ? 0 : hlit;
        for (int k = 0; k < code->NombreUtilises; ++k) {
            const int s = code->Utilises[k];
            if (debut + s > precedent + 1) prolonger(0, debut + s - precedent - 1);
            prolonger(code->Longueurs[s], 1);
            precedent = debut + s;
        }
    }
    NombreRepetitions = AjouterSuite(nombre, valeur, compte);
    for (int c = 0; c < kCodesLongueurs; ++c)
        FrequencesRepetitions[c] = quint16(FrequencesAlternees[0][c] + FrequencesAlternees[1][c]);
    return NombreRepetitions;
}

TEcrivain TDeflateurCourt::TEtat::EcrireCodes(TEcrivain e, int hlit, int hdist, int hclen) {
    e.Ajouter(1 | 2 << 1, 3);  // final, dynamic codes
    e.Ajouter(quint32(hlit - 257), 5);
    e.Ajouter(quint32(hdist - 1), 5);
    e.Ajouter(quint32(hclen - 4), 4);
    e.Vider();
    for (int k = 0; k < hclen; ++k) {
        e.Ajouter(CodesLongueurs.Longueurs[kOrdreCodesLongueurs[k]], 3);
        if (k % 16 == 15) e.Vider();
    }
    e.Vider();
    CodesLongueurs.Numeroter(kBitsRepetition);
    // At most 14 bits each: three between two stores.
    const int nombre = NombreRepetitions;
    int k = 0;
    const auto ecrire = [&] {
        const quint32 r = Repetitions[k++];
        const quint32 c = CodesLongueurs.Codes[r & 0x1F];
        e.Ajouter((c & 0xFFFF) | (r >> 5) << ((c >> 16) & 0xFF), c >> 24);
    };
    while (k + 3 <= nombre) {
        ecrire();
        ecrire();
        ecrire();
        e.Vider();
    }
    while (k < nombre) ecrire();
    e.Vider();
    Litteraux.Numeroter(kBitsLitteraux.data());
    Distances.Numeroter(kBitsDistance);
    return e;
}

TDeflateurCourt::TDeflateurCourt() : FEtat(std::make_unique<TEtat>()) {}

TDeflateurCourt::~TDeflateurCourt() = default;

qsizetype TDeflateurCourt::Deflater(QByteArrayView message, char* sortie, qsizetype place) {
    const qsizetype taille = message.size();
    if (taille > kTailleMax) return 0;
    TEtat& etat = *FEtat;
    const int symboles = etat.Analyser(reinterpret_cast<const uchar*>(message.data()), int(taille));
    etat.FrequencesLitteraux[kFinBloc] = 1;

    // Each block's exact size in bits, with its 3-bit head and its end of
    // block; the dynamic one with the codes it carries.
    const quint32 bitsFixes = 3 + etat.BitsFixes + 7;
    quint32 bitsDynamiques = 3 + 5 + 5 + 4 + etat.Supplements;
    bitsDynamiques += etat.Litteraux.Construire(etat.FrequencesLitteraux, kLitteraux, 15);
    bitsDynamiques += etat.Distances.Construire(etat.FrequencesDistances, kDistances, 15);
    // Up to the last symbol with a code (the end of block at least).
    const int hlit = etat.Litteraux.Utilises[etat.Litteraux.NombreUtilises - 1] + 1;
    const int hdist = etat.Distances.Utilises[etat.Distances.NombreUtilises - 1] + 1;
    etat.RepeterLongueurs(hlit);
    const quint16* const fr = etat.FrequencesRepetitions;
    TCodeHuffman& cl = etat.CodesLongueurs;
    bitsDynamiques += cl.Construire(fr, kCodesLongueurs, 7) + 2u * fr[16] + 3u * fr[17] + 7u * fr[18];
    int hclen = kCodesLongueurs;
    while (hclen > 4 && cl.Longueurs[kOrdreCodesLongueurs[hclen - 1]] == 0) --hclen;
    bitsDynamiques += 3 * quint32(hclen);

    // As zlib chooses, in bytes: dynamic codes when shorter than fixed
    // ones, stored when not longer than the shorter.
    const qsizetype octetsFixes = (bitsFixes + 7) / 8;
    const qsizetype octetsDynamiques = (bitsDynamiques + 7) / 8;
    const bool dynamique = octetsDynamiques < octetsFixes;
    const qsizetype octets = dynamique ? octetsDynamiques : octetsFixes;
    if (taille + 5 <= octets) {
        if (taille + 5 > place) return 0;
        sortie[0] = 1;  // final, stored
        qToLittleEndian<quint16>(quint16(taille), sortie + 1);
        qToLittleEndian<quint16>(quint16(~quint16(taille)), sortie + 3);
        if (taille > 0) std::memcpy(sortie + 5, message.data(), size_t(taille));
        return taille + 5;
    }
    if (octets > place) return 0;

    // Less than 8 bytes past the block: written aside, then copied.
    char* const debut = place - octets >= 8 ? sortie : etat.Tampon;
    TEcrivain e{0, 0, debut};
    if (dynamique) {
        e = etat.EcrireCodes(e, hlit, hdist, hclen);
        e = EcrireSymboles(e, etat.Symboles, symboles, etat.Litteraux.Codes, etat.Distances.Codes);
    } else {
        e.Ajouter(1 | 1 << 1, 3);  // final, fixed codes
        e = EcrireSymboles(e, etat.Symboles, symboles, kFixesLitteraux.data(), kFixesDistances.data());
    }
    e.Terminer();
    Q_ASSERT(e.P - debut == octets);
    if (debut != sortie) std::memcpy(sortie, debut, size_t(octets));
    return octets;
}
