#pragma once
// An IPv4 address with its port, as it travels and as the sockets take it.

#include "Communication/Adresses/AdresseIP.h"
#include "Objets/Serialisation/ObjetSerialisable.h"

#include <netinet/in.h>

class TIPEndPoint : public TObjetSerialisable {
    ORVO_SERIALISABLE(TIPEndPoint, TObjetSerialisable)

public:
    explicit TIPEndPoint(bool libererAZero = false) : TObjetSerialisable(libererAZero) {}
    TIPEndPoint(const TIPAddress& adresse, quint16 port, bool libererAZero = false)
        : TObjetSerialisable(libererAZero), FAdresse(adresse), FPort(port) {}
    TIPEndPoint(qint32 adresse, quint16 port, bool libererAZero = false)
        : TIPEndPoint(TIPAddress(adresse), port, libererAZero) {}

    const TIPAddress& Adresse() const { return FAdresse; }
    // Host byte order.
    quint16 Port() const { return FPort; }

    // Zeroed, then the family, the port in network order and the address.
    sockaddr_in EnSockAddrIn() const;
    // "10.0.0.1:49600".
    QString ToString() const;

    // The address as an Integer, then the port in network order as a 16-bit
    // value. A failed read leaves the end point as it was.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

private:
    TIPAddress FAdresse;
    quint16 FPort = 0;
};

// Declares the unit's serialisable class.
void DeclarerPointTerminalIP();
