#include "Communication/Trames/CodesHuffman.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr std::array<quint8, 256> kOctetsInverses = [] {
    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i)
        for (int b = 0; b < 8; ++b)
            if (i & (1 << b)) table[i] |= quint8(0x80 >> b);
    return table;
}();

// Moffat and Katajainen's in-place construction over `poids`, ascending
// (n >= 2), counting the leaves of an optimal tree at each depth, those
// past `limite` counted at it; answers whether there were any. First
// pass: each internal node's weight, then its parent's index; second:
// internal depths; third: from the root down, the nodes at each depth that
// are not internal are leaves.
bool FeuillesParProfondeur(quint32* poids, int n, int limite, int* parLongueur) {
    poids[0] += poids[1];
    int racine = 0;
    int feuille = 2;
    for (int suivant = 1; suivant < n - 1; ++suivant) {
        if (feuille >= n || poids[racine] < poids[feuille]) {
            poids[suivant] = poids[racine];
            poids[racine++] = quint32(suivant);
        } else {
            poids[suivant] = poids[feuille++];
        }
        if (feuille >= n || (racine < suivant && poids[racine] < poids[feuille])) {
            poids[suivant] += poids[racine];
            poids[racine++] = quint32(suivant);
        } else {
            poids[suivant] += poids[feuille++];
        }
    }
    poids[n - 2] = 0;
    for (int suivant = n - 3; suivant >= 0; --suivant) poids[suivant] = poids[poids[suivant]] + 1;
    int noeuds = 1;
    int interne = n - 2;
    quint32 profondeur = 0;
    for (; noeuds > 0; ++profondeur) {
        int internes = 0;
        for (; interne >= 0 && poids[interne] == profondeur; --interne) ++internes;
        parLongueur[std::min(profondeur, quint32(limite))] += noeuds - internes;
        noeuds = 2 * internes;
    }
    return profondeur - 1 > quint32(limite);
}

// Leaves brought up to the limit make the code over-full by less than
// their number, all of them at the limit: each step takes one out and puts
// it beside a shorter leaf moved one level down, one unit of the excess
// less. Out of line: short messages seldom need it.
Q_NEVER_INLINE void Raccourcir(int* parLongueur, int limite) {
    quint32 total = 0;
    for (int l = 1; l <= limite; ++l) total += quint32(parLongueur[l]) << (limite - l);
    for (; total > (1u << limite); --total) {
        --parLongueur[limite];
        for (int l = limite - 1; l > 0; --l)
            if (parLongueur[l] != 0) {
                --parLongueur[l];
                parLongueur[l + 1] += 2;
                break;
            }
    }
}

}  // namespace

quint32 TCodeHuffman::Construire(const quint16* frequences, int nombre, int limite) {
    // The symbols used, one bit each, from eight frequencies at a time
    // (unused symbols come in stretches: bytes a text never has), four by
    // four: a lane's top bit is set when the lane is not zero, and
    // multiplying brings the four top bits side by side (bits 45 to 48).
    quint64 presents[(kSymbolesMax + 63) / 64] = {};
    int premier = 0;
    for (; premier + 8 <= nombre; premier += 8) {
        quint64 huit[2];
        std::memcpy(huit, frequences + premier, sizeof huit);
        if ((huit[0] | huit[1]) == 0) continue;
        for (int k = 0; k < 2; ++k) {
            constexpr quint64 k7FFF = 0x7FFF7FFF7FFF7FFFu;
            const quint64 hauts = ((((huit[k] & k7FFF) + k7FFF) | huit[k]) & ~k7FFF) >> 15;
            presents[premier / 64] |= ((hauts * 0x0000200040008001u) >> 45 & 0xF) << (premier % 64 + 4 * k);
        }
    }
    for (; premier < nombre; ++premier) presents[premier / 64] |= quint64(frequences[premier] != 0) << (premier % 64);

    // Frequency then symbol in one key, ascending. Symbols seen once, most
    // of those of a short message, come first as they are: only the others
    // are sorted.
    quint32 cles[kSymbolesMax];
    quint32 autres[kSymbolesMax];
    int uniques = 0;
    int nombreAutres = 0;
    int utilises = 0;
    for (int mot = 0; mot * 64 < nombre; ++mot)
        for (quint64 bits = presents[mot]; bits != 0; bits &= bits - 1) {
            const int s = mot * 64 + std::countr_zero(bits);
            const quint32 f = frequences[s];
            const quint32 cle = f << 9 | quint32(s);
            // Both written, one kept: which symbols are seen once follows no pattern.
            cles[uniques] = cle;
            autres[nombreAutres] = cle;
            uniques += f == 1;
            nombreAutres += f != 1;
            Utilises[utilises++] = quint16(s);
        }
    if (utilises < 2) {
        // Partners of frequency 0, before the symbol used if any.
        for (int t = 0; utilises < 2; ++t)
            if (frequences[t] == 0) {
                autres[nombreAutres++] = quint32(t);
                Utilises[utilises++] = quint16(t);
            }
        if (Utilises[0] > Utilises[1]) std::swap(Utilises[0], Utilises[1]);
        for (int k = 0; k < uniques; ++k) autres[nombreAutres++] = cles[k];
        uniques = 0;
    }
    NombreUtilises = utilises;
    std::sort(autres, autres + nombreAutres);
    std::memcpy(cles + uniques, autres, sizeof(quint32) * size_t(nombreAutres));
    quint32 poids[kSymbolesMax];
    for (int k = 0; k < utilises; ++k) poids[k] = cles[k] >> 9;
    std::fill(std::begin(ParLongueur), std::end(ParLongueur), 0);
    if (FeuillesParProfondeur(poids, utilises, limite, ParLongueur)) Raccourcir(ParLongueur, limite);
    // The least frequent symbols take the longest codes.
    std::memset(Longueurs, 0, size_t(nombre));
    quint32 bits = 0;
    int k = 0;
    for (int l = limite; l >= 1; --l)
        for (int c = ParLongueur[l]; c > 0; --c) {
            const quint32 cle = cles[k++];
            Longueurs[cle & 0x1FF] = quint8(l);
            bits += (cle >> 9) * quint32(l);
        }
    return bits;
}

void TCodeHuffman::Numeroter(const quint8* supplements) {
    int suivant[kLongueurMax + 1];
    int code = 0;
    suivant[0] = 0;
    for (int l = 1; l <= kLongueurMax; ++l) {
        code = (code + (l > 1 ? ParLongueur[l - 1] : 0)) << 1;
        suivant[l] = code;
    }
    for (int k = 0; k < NombreUtilises; ++k) {
        const int s = Utilises[k];
        const quint32 l = Longueurs[s];
        const int c = suivant[l]++;
        const quint32 inverse = quint32((kOctetsInverses[c & 0xFF] << 8) | kOctetsInverses[c >> 8]) >> (16 - l);
        Codes[s] = inverse | l << 16 | (l + supplements[s]) << 24;
    }
}
