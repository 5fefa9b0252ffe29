/*
 * Implements the chaining comparators on two private steps. Trois turns an ordered pair into -1, 0
 * or 1, and Signe folds any signed result into the same range; both store the value and report
 * whether it is non-zero.
 */
#include "Objets/Outils/Comparaisons.h"

#include "Plateforme/Rtl/Chaines.h"

#include <cstring>

namespace {

template <class T>
bool Trois(T a, T b, int& resultat) {
    resultat = a < b ? -1 : (b < a ? 1 : 0);
    return resultat != 0;
}

bool Signe(int valeur, int& resultat) {
    resultat = valeur < 0 ? -1 : (valeur > 0 ? 1 : 0);
    return resultat != 0;
}

}  // namespace

bool ComparerByte(quint8 a, quint8 b, int& resultat) { return Trois(a, b, resultat); }

// A char may be signed: the cast makes byte 0x80 sort after 0x7F.
bool ComparerOctet(char a, char b, int& resultat) {
    return Trois(quint8(a), quint8(b), resultat);
}

bool ComparerCardinal(quint32 a, quint32 b, int& resultat) { return Trois(a, b, resultat); }

bool ComparerDouble(double a, double b, int& resultat) { return Signe(ComparerReels(a, b), resultat); }

bool ComparerTexte(const QString& a, const QString& b, int& resultat) {
    return Signe(ComparerTextesFrancais(a, b, false), resultat);
}

bool ComparerChaine(const QString& a, const QString& b, int& resultat) {
    return Signe(ComparerTextesFrancais(a, b, true), resultat);
}

bool ComparerMemoire(const void* a, const void* b, qsizetype n, int& resultat) {
    // memcmp is undefined on null pointers, even for a length of 0.
    return Signe(n > 0 ? std::memcmp(a, b, size_t(n)) : 0, resultat);
}

// Compares the common prefix first, then the lengths: "ab" against "abc" has 2 equal bytes, then 2
// < 3 gives -1. Empty arrays pass a length of 0, which skips memcmp.
int ComparerTableauOctets(const QByteArray& a, const QByteArray& b) {
    int resultat;
    if (ComparerMemoire(a.constData(), b.constData(), qMin(a.size(), b.size()), resultat))
        return resultat;
    Trois(a.size(), b.size(), resultat);
    return resultat;
}
