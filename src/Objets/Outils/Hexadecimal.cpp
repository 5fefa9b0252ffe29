/*
 * Encodes bytes as upper-case hexadecimal and decodes it back. Digit values come from a lookup
 * table built at compile time, and code units outside ASCII are rejected before the table is
 * indexed.
 */
#include "Objets/Outils/Hexadecimal.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <array>

namespace {
constexpr char16_t kChiffres[] = u"0123456789ABCDEF";

// Each ASCII character's value as a digit, -1 for any other: random digits
// would mispredict a branch on digit or letter at every character.
constexpr std::array<qint8, 128> kValeurs = [] {
    std::array<qint8, 128> valeurs{};
    // Lower-case letters stay at -1, which is why reading accepts upper-case digits only.
    valeurs.fill(-1);
    for (int i = 0; i < 10; ++i) valeurs[size_t(u'0' + i)] = qint8(i);
    for (int i = 0; i < 6; ++i) valeurs[size_t(u'A' + i)] = qint8(10 + i);
    return valeurs;
}();

int ValeurChiffre(QChar c) {
    const char16_t u = c.unicode();
    // Code units of 128 and above answer -1 without indexing the table.
    return u < kValeurs.size() ? kValeurs[u] : -1;
}
}  // namespace

QString EncoderHexa(const void* octets, qsizetype nombre) {
    const auto* o = static_cast<const quint8*>(octets);
    // A negative count gives an empty string, and the loop does not run.
    QString texte(2 * qMax<qsizetype>(nombre, 0), Qt::Uninitialized);
    for (qsizetype i = 0; i < nombre; ++i) {
        // Byte 0xA7 gives 'A' then '7'.
        texte[2 * i] = QChar(kChiffres[o[i] >> 4]);
        texte[2 * i + 1] = QChar(kChiffres[o[i] & 0x0F]);
    }
    return texte;
}

bool TryDecoderHexa(const QString& texte, void* octets, qsizetype nombre) {
    // The length test also fails for a negative count, since no text has a negative size.
    if (nombre < 0 || texte.size() != 2 * nombre) return false;
    auto* o = static_cast<quint8*>(octets);
    for (qsizetype i = 0; i < nombre; ++i) {
        const int haut = ValeurChiffre(texte[2 * i]);
        const int bas = ValeurChiffre(texte[2 * i + 1]);
        if (haut < 0 || bas < 0) return false;
        // For "1F": 1 shifted left four bits, OR 15, gives 31.
        o[i] = quint8(haut << 4 | bas);
    }
    return true;
}

void DecoderHexa(const QString& texte, void* octets, qsizetype nombre) {
    if (!TryDecoderHexa(texte, octets, nombre)) throw EConvertError(Hexadecimal_RS_ValeurHexaIncorrecte.Texte());
}
