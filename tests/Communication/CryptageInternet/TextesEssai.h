#pragma once
// Texts and one-character alterations for the tests of the text ciphering.

#include <QChar>
#include <QString>

// `n` UTF-16 units mixing ASCII, accents, a character outside the
// Windows-1252 set, a byte-order mark, NUL and a pair of surrogates (never
// cut in two).
inline QString TexteEssai(qsizetype n) {
    const QString motif = QStringLiteral("Réunion à 8h ; coût 5€ ") + QChar(0xFEFF) + QChar(0) +
                          QString::fromUtf16(u"\U0001F600") + QStringLiteral("ßœ ");
    QString texte;
    while (texte.size() < n) texte += motif;
    texte.truncate(n);
    if (n > 0 && texte.back().isHighSurrogate()) texte.back() = u'x';
    return texte;
}

// Another digit, of another value in either case.
inline QChar AutreChiffreHexa(QChar c) {
    const int valeur = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
    return QStringLiteral("0123456789ABCDEF")[valeur < 0 ? 0 : valeur ^ 8];
}

inline QChar AutreChiffreDecimal(QChar c) { return QChar(u'0' + (c.unicode() - u'0' + 1) % 10); }

// Another character of the alphabet, differing in the highest of its six
// bits, which always carries data; the padding "=" becomes a letter.
inline QChar AutreCaractereBase64(QChar c) {
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    const int valeur = alphabet.indexOf(c);
    return alphabet[valeur < 0 ? 0 : valeur ^ 32];
}
