/*
 * Converts an end point between its in-memory form, the sockets' sockaddr_in and a serialised
 * stream. The address is already held in network order, so only the port is swapped on each way
 * out and back in. Deserialiser reads the fields in the order Serialiser writes them.
 */
#include "Communication/Adresses/PointTerminalIP.h"

#include <cstring>

sockaddr_in TIPEndPoint::EnSockAddrIn() const {
    sockaddr_in adresse;
    std::memset(&adresse, 0, sizeof adresse);
    adresse.sin_family = TIPAddress::kFamilleInternet;
    adresse.sin_port = TIPAddress::HostToNetworkOrder(FPort);
    // There is no swap here, because GetAddressBytes is already in network order.
    adresse.sin_addr.s_addr = in_addr_t(FAdresse.GetAddressBytes());
    return adresse;
}

QString TIPEndPoint::ToString() const { return FAdresse.ToString() + u':' + QString::number(FPort); }

void TIPEndPoint::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TObjetSerialisable::Serialiser(formatter, format);
    formatter->WriteInteger(FAdresse.GetAddressBytes());
    // The stream holds the port big-endian, and Deserialiser swaps it back to host order.
    formatter->WriteWord(TIPAddress::HostToNetworkOrder(FPort));
}

void TIPEndPoint::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TObjetSerialisable::Deserialiser(formatter, format);
    qint32 adresse = 0;
    quint16 port = 0;
    if (LectureReussie(formatter)) formatter->ReadInteger(adresse);
    if (LectureReussie(formatter)) formatter->ReadWord(port);
    // Neither field is applied unless both reads succeed, so a truncated stream never pairs a new
    // address with the old port.
    if (!LectureReussie(formatter)) return;
    FAdresse = TIPAddress(adresse);
    FPort = TIPAddress::NetworkToHostOrder(port);
}

void DeclarerPointTerminalIP() {
    TracerMessageModule(QStringLiteral("Initialisation du module PointTerminalIP."));
    TIPEndPoint::DeclarerMetaInfoClasse();
}
