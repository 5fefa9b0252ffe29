// Datagrams from arbitrary sources into a datagram server and client (fake
// sockets, manual timers): raw bytes, or frames of the protocol's orders
// around arbitrary bodies, cut anywhere, from 2^32 sources (16 bits of
// address, 16 of port, port 0 included). The present peers are capped, and
// what a datagram leaves behind is bounded too: after each datagram the
// tables hold no more peers than the cap, and the memory held stays below a
// bound whatever the datagrams held.
//
//     record: u8 choice, u16 address, u16 port, u8 seconds, u16 n, n bytes
//     choice: bit 0 the client (else the server), bit 1 a frame of the
//             order named by the first 4 bytes around the rest, bit 2 the
//             datagram cut at `seconds` bytes from its end

#include "Communication/Udp/CommunicationUdpClient.h"
#include "Communication/Udp/CommunicationUdpServeur.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Plateforme/Reseau/SocketsEssai.h"

#include "MesureTas.h"

#include <QtEndian>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The tables of at most kPairsMax peers each, the codecs' kept buffers.
constexpr long long kTenuMax = 8LL << 20;
constexpr qsizetype kPairsMax = 64;

class THote : public IHoteCodec {
public:
    bool Actif() override { return true; }
    bool ActualiserContexte(TypeContexteReception&) override { return true; }
    void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView) override {}
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    THorlogeManuelle horloge;
    TMinuteursManuels minuteurs{horloge};
    TFabriqueSocketsEssai sockets;
    const TServicesTransport services{&sockets, &minuteurs};
    Possede<TCommunicationUdpServeur> serveur(Creer<TCommunicationUdpServeur>(services));
    serveur->SetNomApplication(QStringLiteral("ZEB"));
    serveur->PortLocal = QStringLiteral("55300");
    serveur->NombreMaxPairsPresents = kPairsMax;
    serveur->Activer();
    TSocketUdpEssai* socketServeur = sockets.DernierSocketUdp();
    Possede<TCommunicationUdpClient> client(Creer<TCommunicationUdpClient>(services));
    client->SetNomApplication(QStringLiteral("ZEB"));
    client->PortLocal = QStringLiteral("55400");
    client->PortServeur = QStringLiteral("55300");
    client->NombreMaxPairsPresents = kPairsMax;
    client->Activer();
    TSocketUdpEssai* socketClient = sockets.DernierSocketUdp();
    THote hote;
    TCodecTrames codec(hote);
    const TMesureTas mesure;

    size_t position = 0;
    constexpr size_t kEntete = 8;
    while (position + kEntete <= taille) {
        const quint8 choix = donnees[position];
        const quint16 source = qFromLittleEndian<quint16>(donnees + position + 1);
        const quint16 port = qFromLittleEndian<quint16>(donnees + position + 3);
        const quint8 secondes = donnees[position + 5];
        const size_t n =
            qMin<size_t>(qFromLittleEndian<quint16>(donnees + position + 6), taille - position - kEntete);
        QByteArray octets(reinterpret_cast<const char*>(donnees + position + kEntete), qsizetype(n));
        position += kEntete + n;
        if ((choix & 2) && octets.size() >= 4) {
            const quint32 ordre = DefinitionsOrdres()[qFromLittleEndian<quint32>(octets.constData()) %
                                                      DefinitionsOrdres().size()].OrdreID;
            octets = codec.EncoderTrame({0, GE_Unique}, ordre, QByteArrayView(octets).sliced(4)).toByteArray();
        }
        if (choix & 4) octets.chop(qMin<qsizetype>(secondes, octets.size()));
        TSocketUdpEssai* socket = (choix & 1) ? socketClient : socketServeur;
        socket->Arriver(octets, AdresseSocket(0x0A000000u | source, port));
        minuteurs.Avancer(qint64(secondes) * 100);
        socket->Envoyes.clear();
        sockets.EnvoisUdp.clear();
        if (qsizetype(serveur->ClientsPresents().NombreArticles()) > kPairsMax ||
            qsizetype(client->ServeursPresents().NombreArticles()) > kPairsMax) {
            std::fprintf(stderr, "pairs présents au-delà du plafond\n");
            std::abort();
        }
        const long long tenus = mesure.EnPlus();
        if (tenus > kTenuMax) {
            std::fprintf(stderr, "datagrammes : %lld octets tenus\n", tenus);
            std::abort();
        }
    }
    return 0;
}
