#pragma once
// Three-way comparison helpers shaped for chaining: each stores -1 (A before
// B), 0 or 1 in its out result and returns true when that result is not 0, so
// that the first helper of a chain that returns true decides:
//     int r;
//     if (ComparerCardinal(a.Numero, b.Numero, r) || ComparerTexte(a.Nom, b.Nom, r)) ...

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <concepts>

bool ComparerByte(quint8 a, quint8 b, int& resultat);
// The same on bytes of byte arrays (compared as unsigned).
bool ComparerOctet(char a, char b, int& resultat);
bool ComparerCardinal(quint32 a, quint32 b, int& resultat);
// Doubles in the order of ComparerReels.
bool ComparerDouble(double a, double b, int& resultat);
// Locale-aware (French), ignoring case.
bool ComparerTexte(const QString& a, const QString& b, int& resultat);
// Locale-aware (French), case-sensitive.
bool ComparerChaine(const QString& a, const QString& b, int& resultat);
// The first differing byte of the two n-byte buffers decides.
bool ComparerMemoire(const void* a, const void* b, qsizetype n, int& resultat);

// The three-way result of two ordered values: -1, 0 or 1.
template <std::totally_ordered T>
int ComparerValeurs(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The three-way result directly: the first differing byte decides (unsigned);
// a proper prefix comes before the longer array.
int ComparerTableauOctets(const QByteArray& a, const QByteArray& b);

// The one order of floating-point values, which every comparison of doubles,
// durations and dates follows so that sorted keys stay consistent: NaN equals
// NaN only and comes before every number, minus infinity included; numbers
// compare numerically, 0 and -0 being equal. -1, 0 or 1.
template <std::floating_point F>
int ComparerReels(F a, F b) {
    if (std::isnan(a) || std::isnan(b)) return int(!std::isnan(a)) - int(!std::isnan(b));
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The same order, two finite numbers being equal when they differ by at most
// max(1e-12, 1e-12 x the smaller magnitude). Infinities are not numbers within
// reach of anything: minus infinity stays below plus infinity.
template <std::floating_point F>
int ComparerReelsAvecTolerance(F a, F b) {
    if (std::isfinite(a) && std::isfinite(b) &&
        std::fabs(a - b) <= std::max(F(1e-12), F(1e-12) * std::min(std::fabs(a), std::fabs(b))))
        return 0;
    return ComparerReels(a, b);
}
