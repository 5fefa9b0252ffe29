#pragma once
// Datagram transports over fake sockets and manual timers: a server on port
// 55300 and a client aiming at it, and the peers' datagrams built and read
// with a codec of the test's own.

#include "Communication/Tcp/EssaiTcp.h"
#include "Communication/Udp/CommunicationUdpClient.h"
#include "Communication/Udp/CommunicationUdpServeur.h"
#include "Communication/Messages/HostsReseau.h"

// The messages of a datagram.
inline QList<TypeMessageTraite> MessagesDatagramme(const QByteArray& datagramme) {
    THoteEssai hote;
    TCodecTrames codec(hote);
    for (const TypeDefinitionOrdre& ordre : DefinitionsOrdres()) codec.EnregistrerOrdre(ordre.OrdreID, hote.Traitement());
    const Ref<TBufferDynamique> tampon = CreerRef<TBufferDynamique>();
    tampon->Put(datagramme);
    TypeContexteReception contexte;
    contexte.TailleMaxCorps = kTailleMaxTrame;
    codec.TraiterDonneesRecues(*tampon, contexte);
    return hote.FMessages;
}

// A server's host record (402 bytes) with its machine, base file and TCP port.
inline QByteArray HostServeur(const QString& host, const QString& fichier, quint16 port) {
    TypeEnvoiHostServeur record;
    record.Host = TypeChaineCourte31Ansi(host);
    record.NomFichier = TypeChaineCourte50Ansi(fichier);
    record.PortTCP = port;
    record.IdentifiantBase = TypeChaineCourte40Ansi(QStringLiteral("BASE-1"));
    return CorpsEnvoyerHost::EcrireServeur(record);
}

struct EssaiUdp : EssaiTransport {
    static constexpr quint16 kPortServeur = 55300;
    static constexpr quint16 kPortClient = 55400;

    Possede<TCommunicationUdpServeur> Serveur{Creer<TCommunicationUdpServeur>(Services)};
    Possede<TCommunicationUdpClient> Client{Creer<TCommunicationUdpClient>(Services)};
    TSocketUdpEssai* SocketServeur = nullptr;
    TSocketUdpEssai* SocketClient = nullptr;

    void ActiverServeur() {
        Serveur->SetNomApplication(QStringLiteral("ZEB"));
        Serveur->PortLocal = QString::number(kPortServeur);
        ASSERT_TRUE(Serveur->Activer());
        SocketServeur = Sockets.DernierSocketUdp();
    }
    void ActiverClient() {
        Client->SetNomApplication(QStringLiteral("ZEB"));
        Client->PortLocal = QString::number(kPortClient);
        Client->PortServeur = QString::number(kPortServeur);
        ASSERT_TRUE(Client->Activer());
        SocketClient = Sockets.DernierSocketUdp();
    }
    void TearDown() override {
        Client.reset();
        Serveur.reset();
        Executer();
    }

    // A datagram of frames arrives from a source, and is processed.
    void Arriver(TSocketUdpEssai* socket, const QByteArray& datagramme, const sockaddr_in& source) {
        socket->Arriver(datagramme, source);
        Executer();
    }
    QByteArray Trame(quint32 ordreId, const QByteArray& corps = {}, qint32 ident = 0, TypeGenreEchange genre = GE_Unique) {
        return Pair.Trame(ident, ordreId, corps, genre);
    }
    // The orders sent to an address, in order, each datagram read once.
    QList<quint32> OrdresVers(TSocketUdpEssai* socket, const sockaddr_in& adresse) {
        QList<quint32> ordres;
        for (const TSocketUdpEssai::TDatagramme& d : socket->Envoyes)
            if (d.Adresse.sin_addr.s_addr == adresse.sin_addr.s_addr && d.Adresse.sin_port == adresse.sin_port)
                for (const TypeMessageTraite& m : MessagesDatagramme(d.Octets)) ordres.append(m.OrdreId);
        return ordres;
    }
};
