#pragma once
// Three-way comparison helpers shaped for chaining: each stores -1 (A before
// B), 0 or 1 in its out result and returns true when that result is not 0, so
// that the first helper of a chain that returns true decides:
//     int r;
//     if (ComparerCardinal(a.Numero, b.Numero, r) || ComparerTexte(a.Nom, b.Nom, r)) ...

#include <QByteArray>
#include <QString>

bool ComparerByte(quint8 a, quint8 b, int& resultat);
// The same on bytes of byte arrays (compared as unsigned).
bool ComparerOctet(char a, char b, int& resultat);
bool ComparerCardinal(quint32 a, quint32 b, int& resultat);
// Plain numeric order; two values neither below nor above each other are equal.
bool ComparerDouble(double a, double b, int& resultat);
// Locale-aware (French), ignoring case.
bool ComparerTexte(const QString& a, const QString& b, int& resultat);
// Locale-aware (French), case-sensitive.
bool ComparerChaine(const QString& a, const QString& b, int& resultat);
// The first differing byte of the two n-byte buffers decides.
bool ComparerMemoire(const void* a, const void* b, qsizetype n, int& resultat);

// The three-way result directly: the first differing byte decides (unsigned);
// a proper prefix comes before the longer array.
int ComparerTableauOctets(const QByteArray& a, const QByteArray& b);
