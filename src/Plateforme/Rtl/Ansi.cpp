/*
 * Converts between bytes and UTF-16 code units with one 32-entry table for bytes 0x80..0x9F, while
 * every other byte is the code point of the same number. Decoding indexes the table directly;
 * encoding searches it linearly and falls back to '?'.
 */
#include "Plateforme/Rtl/Ansi.h"

#include <algorithm>
#include <array>

namespace {

// Bytes 80..9F; the other bytes are the code points of the same number.
constexpr std::array<char16_t, 32> Plage80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

constexpr quint8 Remplacement = '?';

}  // namespace

QChar AnsiVersCaractere(quint8 octet) {
    return (octet >= 0x80 && octet <= 0x9F) ? QChar(Plage80[octet - 0x80]) : QChar(octet);
}

quint8 CaractereVersAnsi(QChar caractere) {
    const char16_t u = caractere.unicode();
    // A code unit in 0x80..0x9F takes the search below, so it maps back to a byte only when the
    // table holds it.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return quint8(u);
    const auto it = std::find(Plage80.begin(), Plage80.end(), u);
    return it == Plage80.end() ? Remplacement : quint8(0x80 + (it - Plage80.begin()));
}

QString AnsiVersTexte(QByteArrayView octets) {
    // One QChar per byte, so the text is sized up front and the loop writes every slot.
    QString texte(octets.size(), Qt::Uninitialized);
    QChar* sortie = texte.data();
    for (qsizetype i = 0; i < octets.size(); ++i) sortie[i] = AnsiVersCaractere(quint8(octets[i]));
    return texte;
}

QByteArray TexteVersAnsi(const QString& texte) {
    QByteArray octets;
    // An upper bound, since each surrogate pair yields one byte.
    octets.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        // A surrogate pair is one character: one '?'.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) ++i;
        octets.append(char(CaractereVersAnsi(c)));
    }
    return octets;
}
