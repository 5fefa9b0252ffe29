#pragma once
// Text comparison and case mapping that never depend on the environment:
// one pair of collators pinned to French (France), and two upper-casing
// helpers, ASCII for class and type names, one character at a time for
// logins and passwords (whose length must never change).

#include <QString>

class QCollator;

// The process-wide French collator, case-sensitive or not. Main thread only.
const QCollator& CollateurFrancais(bool sensibleALaCasse);

// Three-way locale-aware comparison (-1, 0, 1) with the French collators.
int ComparerTextesFrancais(const QString& a, const QString& b, bool sensibleALaCasse);

// 'a'..'z' to 'A'..'Z', every other code unit unchanged.
constexpr char16_t MajusculeAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; }
QString MajusculesAscii(const QString& texte);

// QChar::toUpper on each code unit: the result has the same length.
QString MajusculesParCaractere(const QString& texte);
