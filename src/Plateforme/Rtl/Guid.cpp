/*
 * Parses, prints and hashes the braced text form of TGUID. TryParse checks the length and the
 * fixed places of the braces and dashes first, then reads each hexadecimal group with LireHexa
 * into a local TGUID and copies it out only once every group has been read, so the caller's guid
 * is left as it was on any failure. Parse turns that failure into EConvertError, and ToString
 * writes the same layout back with upper-case, zero-padded digits.
 */
#include "Plateforme/Rtl/Guid.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <QHashFunctions>

namespace {
int ValeurHexa(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

bool LireHexa(const QString& t, qsizetype debut, int n, quint32& v) {
    v = 0;
    for (int i = 0; i < n; ++i) {
        const int h = ValeurHexa(t[debut + i]);
        if (h < 0) return false;
        v = (v << 4) | quint32(h);
    }
    return true;
}
}  // namespace

bool TGUID::TryParse(const QString& t, TGUID& guid) {
    if (t.size() != 38 || t[0] != u'{' || t[9] != u'-' || t[14] != u'-' || t[19] != u'-' ||
        t[24] != u'-' || t[37] != u'}')
        return false;
    TGUID g;
    quint32 v = 0;
    if (!LireHexa(t, 1, 8, g.D1)) return false;
    if (!LireHexa(t, 10, 4, v)) return false;
    g.D2 = quint16(v);
    if (!LireHexa(t, 15, 4, v)) return false;
    g.D3 = quint16(v);
    for (int i = 0; i < 8; ++i) {
        // The last group runs from 24 to 36, but the dash at 24 splits D4 into 2 and 6 bytes: i=0
        // reads at 20, i=1 at 22, i=2 at 25 and i=7 at 35.
        const qsizetype pos = i < 2 ? 20 + 2 * i : 25 + 2 * (i - 2);
        if (!LireHexa(t, pos, 2, v)) return false;
        g.D4[i] = quint8(v);
    }
    guid = g;
    return true;
}

TGUID TGUID::Parse(const QString& texte) {
    TGUID g;
    if (!TryParse(texte, g))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur GUID correcte").arg(texte));
    return g;
}

QString TGUID::ToString() const {
    // rightJustified restores the leading zeros that QString::number drops, so D2 = 0xAB prints as
    // "00AB".
    auto hexa = [](quint32 v, int n) { return QString::number(v, 16).toUpper().rightJustified(n, u'0'); };
    QString s = u'{' + hexa(D1, 8) + u'-' + hexa(D2, 4) + u'-' + hexa(D3, 4) + u'-';
    for (int i = 0; i < 8; ++i) {
        if (i == 2) s += u'-';
        s += hexa(D4[i], 2);
    }
    return s + u'}';
}

size_t qHash(const TGUID& g, size_t seed) noexcept {
    return qHashMulti(seed, g.D1, g.D2, g.D3, qHashBits(g.D4, sizeof g.D4));
}
