/*
 * Builds, parses and formats IPv4 addresses held in one 32-bit signed value, the first octet in
 * the lowest byte. Parse accepts exactly four dot-separated decimal octets of one to three digits
 * each, skipping whitespace anywhere, and the other entry points build on it to fill octets or to
 * return an error object with the reformatted text.
 */
#include "Communication/Adresses/AdresseIP.h"

#include "Plateforme/Rtl/Format.h"

TIPAddress TIPAddress::DepuisOctets(quint8 o1, quint8 o2, quint8 o3, quint8 o4) {
    return TIPAddress(qint32(quint32(o1) | quint32(o2) << 8 | quint32(o3) << 16 | quint32(o4) << 24));
}

std::optional<TIPAddress> TIPAddress::Parse(const QString& AChaine) {
    quint8 octets[4];
    int rang = 0;
    int valeur = -1;  // no digit yet in the current octet
    int chiffres = 0;
    for (const QChar c : AChaine) {
        if (c.isSpace()) continue;
        if (c == u'.') {
            if (valeur < 0 || rang == 3) return std::nullopt;
            octets[rang++] = quint8(valeur);
            valeur = -1;
            chiffres = 0;
        } else if (c >= u'0' && c <= u'9') {
            // Leading zeros count as digits, so "0001" fails while "001" gives 1.
            if (++chiffres > 3) return std::nullopt;
            valeur = (valeur < 0 ? 0 : valeur * 10) + (c.unicode() - u'0');
            if (valeur > 255) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (valeur < 0 || rang != 3) return std::nullopt;
    octets[3] = quint8(valeur);
    return DepuisOctets(octets[0], octets[1], octets[2], octets[3]);
}

bool TIPAddress::Parse(const QString& AChaine, quint8& o1, quint8& o2, quint8& o3, quint8& o4) {
    const std::optional<TIPAddress> adresse = Parse(AChaine);
    // On failure the octets are filled from Any() and the result is false.
    const TIPAddress a = adresse.value_or(Any());
    o1 = a.Octet(1);
    o2 = a.Octet(2);
    o3 = a.Octet(3);
    o4 = a.Octet(4);
    return adresse.has_value();
}

Ref<IErreur> TIPAddress::TryParse(const QString& AChaine, QString& AIPFormattee) {
    const std::optional<TIPAddress> adresse = Parse(AChaine);
    if (!adresse) {
        AIPFormattee.clear();
        return CreerRef<TErreur>(Format(HvIPAddress_RS_HvIPAddress_TryParse.Texte(), {AChaine}));
    }
    AIPFormattee = adresse->ToString();
    return {};
}

Ref<IErreur> TIPAddress::TryParse(const QString& AChaine) {
    QString formattee;
    return TryParse(AChaine, formattee);
}

QString TIPAddress::ToString() const {
    return QStringLiteral("%1.%2.%3.%4").arg(Octet(1)).arg(Octet(2)).arg(Octet(3)).arg(Octet(4));
}
