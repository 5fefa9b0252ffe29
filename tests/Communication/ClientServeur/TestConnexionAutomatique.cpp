// A server found by its presence answers: its host record over UDP starts
// the TCP connection to it, unless the client connects by itself.

#include "Communication/ClientServeur/Client.h"
#include "Communication/Udp/EssaiUdp.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "ServiceEnPlace.h"

namespace {

// Checks that a client component whose UDP transport is active and which hears a server's presence
// and then its host record either hands that record to its owner through SurReceptionHostServeur
// or, with ConnexionTcpAutomatique set, opens TCP to the advertised address and port and stops
// UDP. The fixture builds the component on the UDP test base's services with a headless user
// interface registered, and names the server's UDP port in SetUp before any activation.
struct ConnexionAutomatique : EssaiUdp {
    Ref<TServicesInterfaceUtilisateurSansEcran> Ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    Possede<THvClient> Composant{Creer<THvClient>(Services)};

    // Registers the headless interface under the user-interface service ID for the fixture's
    // lifetime.
    const TServiceEnPlace UiEnPlace{IServicesInterfaceUtilisateur::IID, Ui.get()};

    void SetUp() override {
        Composant->SetNomApplication(QStringLiteral("ZEB"));
        Composant->SetPortUdpServeur(QString::number(kPortServeur));
    }
    void TearDown() override {
        // The component goes first, while the base's sockets and clock it was built on still
        // exist.
        Composant.reset();
        EssaiUdp::TearDown();
    }
};

TEST_F(ConnexionAutomatique, APresentServersHostRecordOverUdpConnectsToItsTcpPortAndStopsUdp) {
    for (const bool automatique : {false, true}) {
        SCOPED_TRACE(automatique);
        // Each pass starts with both transports off, so the second pass does not inherit the first
        // one's TCP or UDP link.
        Composant->Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Composant->ConnexionTcpAutomatique = automatique;
        QList<qint32> dits;
        Composant->SurReceptionHostServeur = [&](TCommunicationIp&, qint32 ident, const TypeEnvoiHostServeur&) {
            dits << ident;
            return true;
        };
        Composant->Activer(kTransportUdp);
        ASSERT_TRUE(Composant->UdpActif());
        // The socket that Activer just opened; the frames below arrive on it.
        TSocketUdpEssai* udp = Sockets.DernierSocketUdp();
        ASSERT_TRUE(udp);
        const sockaddr_in serveur = AdresseEssai(20, kPortServeur);
        // The presence frame comes before the host record, both from the server's address and UDP
        // port.
        Arriver(udp, Trame(CM_SIGNALER_PRESENCE), serveur);
        Arriver(udp, Trame(CM_ENVOYER_HOST, HostServeur(QStringLiteral("SERVEUR-ECOLE"), QStringLiteral("Base.zeb"), 49555)),
                serveur);
        EXPECT_EQ(Composant->TcpActif(), automatique);
        EXPECT_EQ(Composant->UdpActif(), !automatique);
        // Connecting, the record is not handed to the owner.
        EXPECT_EQ(dits.size(), automatique ? 0 : 1);
        if (automatique) {
            EXPECT_EQ(Composant->Tcp()->AdresseServeur, QStringLiteral("192.168.1.20"));
            EXPECT_EQ(Composant->Tcp()->PortServeur, QStringLiteral("49555"));
        }
    }
}

}  // namespace
