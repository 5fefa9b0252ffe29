#pragma once
// IPv4 addresses as the transports and the security screens handle them.
//
// Texts are read strictly: blanks anywhere are dropped, then exactly four
// decimal octets (0 to 255) separated by "." are required. The short,
// octal and hexadecimal forms that the system's conversion also accepts
// ("10.1", "0x0A.0.0.1", "192.168.001.010" read as 192.168.1.8) are refused:
// an address typed in a panel must mean what it shows.

#include "Objets/Serialisation/Resultat.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>
#include <QtEndian>

#include <optional>

ORVO_CHAINE_RESSOURCE(HvIPAddress, HvIPAddress_TryParse, u"la chaîne %s n'est pas une adresse valide")

class TIPAddress {
public:
    static constexpr qint32 kFamilleInternet = 2;

    // The address in network byte order: its lowest byte is the first octet.
    constexpr explicit TIPAddress(qint32 adresse = 0) : FAddress(adresse) {}
    // From the four octets, first octet first.
    static TIPAddress DepuisOctets(quint8 o1, quint8 o2, quint8 o3, quint8 o4);

    static TIPAddress Any() { return TIPAddress(0); }
    static TIPAddress Loopback() { return DepuisOctets(127, 0, 0, 1); }
    static TIPAddress Broadcast() { return DepuisOctets(255, 255, 255, 255); }

    // Nothing when the text is not an address.
    static std::optional<TIPAddress> Parse(const QString& AChaine);
    // The four octets of a valid text, first octet first; all 0 and false
    // otherwise.
    static bool Parse(const QString& AChaine, quint8& o1, quint8& o2, quint8& o3, quint8& o4);
    // Nil for a valid text (and its dotted form), else the error naming it.
    static Ref<IErreur> TryParse(const QString& AChaine, QString& AIPFormattee);
    static Ref<IErreur> TryParse(const QString& AChaine);

    static QString EnChaine(qint32 AAdresse) { return TIPAddress(AAdresse).ToString(); }
    QString ToString() const;

    // False when either is missing.
    static bool Equal(const std::optional<TIPAddress>& a, const std::optional<TIPAddress>& b) {
        return a && b && *a == *b;
    }
    bool operator==(const TIPAddress&) const = default;

    qint32 GetAddressBytes() const { return FAddress; }
    qint32 AddressFamily() const { return kFamilleInternet; }
    // Octet 1 to 4, in text order.
    quint8 Octet(int rang) const { return quint8(quint32(FAddress) >> (8 * (rang - 1))); }
    // The four octets as one number in their text order (the first octet
    // highest), so that numeric order is address order.
    quint32 ValeurOrdonnee() const { return qFromBigEndian(quint32(FAddress)); }
    bool IsLoopback() const { return Octet(1) == 127; }

    static quint16 HostToNetworkOrder(quint16 v) { return qToBigEndian(v); }
    static quint32 HostToNetworkOrder(quint32 v) { return qToBigEndian(v); }
    static quint64 HostToNetworkOrder(quint64 v) { return qToBigEndian(v); }
    static quint16 NetworkToHostOrder(quint16 v) { return qFromBigEndian(v); }
    static quint32 NetworkToHostOrder(quint32 v) { return qFromBigEndian(v); }
    static quint64 NetworkToHostOrder(quint64 v) { return qFromBigEndian(v); }

private:
    qint32 FAddress;
};
