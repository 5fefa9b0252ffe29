// The machine over the relay's real client half, on sockets the test
// drives: what each step does to its transports, and a fetch that fails
// for want of a link.

#include "EssaiDemarrage.h"

#include "Communication/Razide/ClientRazide.h"
#include "Plateforme/Reseau/SocketsEssai.h"

using namespace EssaiDemarrage;

namespace {

// The module handed to the machine exposes this real client, so the factory uses
// ClientDemarrageDuModule and the steps act on real transports.
struct DemarrageClientReel : Demarrage {
    TFabriqueSocketsEssai Sockets;
    Possede<THvClientRazide> Client{Creer<THvClientRazide>(TServicesTransport{&Sockets, &Minuteurs})};

    DemarrageClientReel() {
        Client->SetNomApplication(QStringLiteral("ZEB"));
        Client->SetPortUdpServeur(QStringLiteral("55200"));
        Client->SetPortTcpServeur(QStringLiteral("49500"));
        Machine->SetGestionClient(CreerRef<TGestionClientEssai>(Echanges, Client.get()).get());
    }
    ~DemarrageClientReel() override {
        // Forces both transports down, then runs the timers and delivers the socket events this
        // queues.
        Client->Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Minuteurs.Executer();
        Sockets.Livrer();
    }
};

TEST_F(DemarrageClientReel, RechercheDuServeurPuisConnexion) {
    Machine->SetEtat(ER_Debut);
    // The default connection mode 0: the start brings up the UDP search and not TCP.
    Etape();
    EXPECT_TRUE(Client->UdpActif());
    EXPECT_FALSE(Client->TcpActif());

    Infos->SetAdresseServeur(QStringLiteral("127.0.0.1"));
    Infos->SetPortServeur(QStringLiteral("49501"));
    Machine->SetEtat(ER_Connexion);
    Etape();
    // The transports change only once the pending timers run.
    Minuteurs.Executer();
    EXPECT_FALSE(Client->UdpActif());
    EXPECT_EQ(Client->Tcp()->AdresseServeur, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Client->PortTcpServeur(), QStringLiteral("49501"));
    EXPECT_NE(Sockets.DernierSocket(), nullptr);

    // Back to the start: both transports down, the search again.
    Machine->SetEtat(ER_Debut);
    Etape();
    Minuteurs.Executer();
    Sockets.Livrer();
    EXPECT_TRUE(Client->UdpActif());
    EXPECT_FALSE(Client->TcpActif());
}

TEST_F(DemarrageClientReel, AttenteDeLAppelDuServeur) {
    // Mode 1 makes the start bring up TCP alone, to wait for the server's call.
    Client->TcpClient().ModeConnexion = 1;
    Machine->SetEtat(ER_Debut);
    Etape();
    EXPECT_FALSE(Client->UdpActif());
    EXPECT_TRUE(Client->TcpActif());
}

TEST_F(DemarrageClientReel, SansLienLaBaseNEstPasRecupereeEtLeLoginNePartPas) {
    // No socket carries a link, so the fetch fails; the pass goes back to ER_Debut and logs the
    // anomaly.
    Machine->SetEtat(ER_HoteRecu);
    Etape();
    EXPECT_EQ(Machine->GetEtat(), ER_Debut);
    ASSERT_FALSE(EvenementsJournal().isEmpty());
    EXPECT_TRUE(EvenementsJournal().last().startsWith(
        QStringLiteral("Base | Anomalie | Base des utilisateurs non récupérée")));
    EXPECT_TRUE(Fenetres->Appels().isEmpty());  // no login dialog
}

TEST_F(DemarrageClientReel, LeLoginDemandeLeStatutInvite) {
    // The login step sets the guest request whatever status was set before.
    Client->StatutDemande = DemandeAutomatique;
    Machine->SetEtat(ER_EnvoiLogin);
    Etape();
    EXPECT_EQ(Client->StatutDemande, DemandeInvite);
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteReponseLogin);
}

}  // namespace
