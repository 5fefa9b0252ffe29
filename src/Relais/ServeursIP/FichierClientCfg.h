#pragma once
// "Client.cfg": the known data servers and the client half's connection
// parameters, a sequence of fixed-size fields, little-endian:
//
//   0     2    marker -2 (FE FF)
//   2    64    version block: 32 words; 20, 0, 1, 11, the header code & 0x7F, zeros
//  66     1    the connection window's byte
//  67   512    the data server's UDP port (TypeChaineCourte255)
// 579     2    the TCP connection mode (low byte)
// 581   512    the local TCP port (TypeChaineCourte255)
// 1093    4    the number of records n (unsigned)
// 1097  300×n  TypeServeursIP, in order B
//
// A file whose version (the low bytes of words 0 to 3) is below 15 has the
// older layout: 256-byte single-byte texts and 156-byte records. Files are
// always written in the new layout.
//
// Reading never trusts the file: every field is read only when its bytes
// are all there, the record count is checked against the bytes left, and a
// text's count against its capacity. What was read whole before a fault is
// handed back with the fault.

#include "Relais/ServeursIP/ServeursIP.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct TypeContenuClientCfg {
    enum TypeEtat : quint8 {
        Ignore,    // a marker other than -2: nothing read
        Complet,   // read whole (bytes after the records are ignored)
        Coupe,     // shorter than its layout asks
        Corrompu,  // a field holding what it cannot hold
    };
    TypeEtat Etat = Ignore;
    QString Raison;  // of a cut or corrupt file, with the offset
    bool AncienFormat = false;
    std::optional<quint8> OctetFenetre;
    std::optional<QString> PortUdpServeur;
    std::optional<quint8> ModeConnexion;
    std::optional<QString> PortTcpLocal;
    // Reached the list: it is replaced by the records read whole.
    bool ListeLue = false;
    QList<TypeServeursIP> Serveurs;
};

namespace FichierClientCfg {
constexpr qint16 kMarqueur = -2;
constexpr qsizetype kTailleEntete = 1097;
// Files of a larger version are read in the new layout.
constexpr quint8 kPremiereVersionUnicode = 15;

TypeContenuClientCfg Lire(QByteArrayView octets);
QByteArray Ecrire(quint8 octetFenetre, const QString& portUdpServeur, quint8 modeConnexion,
                  const QString& portTcpLocal, const QList<TypeServeursIP>& serveurs, qint32 codeEnTete);
}  // namespace FichierClientCfg
