// The connection windows' door over the client half: the servers present as
// rows read from its table, its ports, modes and commands, and the presence
// change told as a typed event while someone subscribes.

#include "EssaiModuleClient.h"

#include "Relais/ModuleClient/VueClientRazide.h"

namespace {

// Vue dereferences the module's GetVue on every call, so each check goes through the view the
// module currently hands out.
struct VueClient : EssaiModuleClient {
    IVueClientRazide& Vue() { return *Module->GetVue(); }

    // Present derives the address 192.168.1.octet, the connection identifier and the host name
    // "posteN" from `octet`, so each call with a new octet adds a distinct row. `release` becomes
    // the version's last number, and `visible` decides whether the view lists the server.
    void Present(quint8 octet, const QString& fichier, bool visible, quint32 release = 11) {
        TypeServeurIP serveur;
        serveur.Adresse.Famille = 2;
        serveur.Adresse.Adresse[0] = 192;
        serveur.Adresse.Adresse[1] = 168;
        serveur.Adresse.Adresse[2] = 1;
        serveur.Adresse.Adresse[3] = octet;
        serveur.IdentConnexion = octet;
        serveur.Host = QStringLiteral("poste%1").arg(octet);
        serveur.Fichier = fichier;
        serveur.PortTCPEcoute = 49300;
        serveur.VersionBase.NoVersion = 20;
        serveur.VersionBase.NoRelease = 1;
        serveur.VersionBase.NoSousRelease = release;
        serveur.Visible = visible;
        Client().UdpClient().ServeursPresents().Creer(serveur);
    }
};

// Servers are created in the order lycée, Collège, Archive. The view drops the invisible Archive
// and returns the other two ordered by base name, not by creation order.
TEST_F(VueClient, LesServeursVisiblesParNomDeBase) {
    Present(7, QStringLiteral("lycée"), true, 12);
    Present(8, QStringLiteral("Collège"), true);
    Present(9, QStringLiteral("Archive"), false);
    const QList<TServeurPresentVue> serveurs = Vue().ServeursPresents();
    ASSERT_EQ(serveurs.size(), 2);
    EXPECT_EQ(serveurs[0].Fichier, QStringLiteral("Collège"));
    EXPECT_EQ(serveurs[1].Fichier, QStringLiteral("lycée"));
    EXPECT_EQ(serveurs[1].Adresse, QStringLiteral("192.168.1.7"));
    EXPECT_EQ(serveurs[1].Host, QStringLiteral("poste7"));
    EXPECT_EQ(serveurs[1].PortTcp, 49300);
    // The release passed as 12 to Present lands in the fourth part of the truncated version, after
    // NoVersion 20 and NoRelease 1.
    EXPECT_EQ(TypeVersion::ToString(TypeVersion::Tronquer(serveurs[1].Version, 4)), QStringLiteral("20.0.1.12"));

    // Read from the table each time.
    Client().UdpClient().ServeursPresents().Vider();
    EXPECT_TRUE(Vue().ServeursPresents().isEmpty());
}

TEST_F(VueClient, LesCommandesDesFenetres) {
    // The UDP port given here, 55200, is the one ReinitialiserPortUdp restores further down. The
    // TCP port 49300 is read back through the view.
    Module->SetApplicationEtPorts(QStringLiteral("ZEB"), QStringLiteral("55200"), QStringLiteral("49300"));
    EXPECT_EQ(Vue().PortTcpServeur(), QStringLiteral("49300"));
    Vue().PasserEnModeRecherche();
    EXPECT_FALSE(Vue().ModeEcoute());
    EXPECT_TRUE(Vue().RechercheActive());

    // Changing or resetting the UDP port while searching leaves the search switched on.
    Vue().ChangerPortUdp(QStringLiteral("55300"));
    EXPECT_EQ(Vue().PortUdpServeur(), QStringLiteral("55300"));
    EXPECT_TRUE(Vue().RechercheActive());
    Vue().ReinitialiserPortUdp();
    EXPECT_EQ(Vue().PortUdpServeur(), QStringLiteral("55200"));
    EXPECT_TRUE(Vue().RechercheActive());

    Vue().ActiverRecherche(false);
    EXPECT_FALSE(Vue().RechercheActive());
    Vue().ActiverRecherche(true);
    EXPECT_TRUE(Vue().RechercheActive());

    // Passing to listening mode switches the search off. Passing back to search mode leaves
    // listening.
    Vue().PasserEnModeEcoute();
    EXPECT_TRUE(Vue().ModeEcoute());
    EXPECT_FALSE(Vue().RechercheActive());
    Vue().PasserEnModeRecherche();
    EXPECT_FALSE(Vue().ModeEcoute());

    // The view's factory setter fills the client's OnRequeteProgressionAttenteReponse, and an
    // empty function `{}` clears it again.
    EXPECT_FALSE(bool(Client().OnRequeteProgressionAttenteReponse));
    Vue().SetFabriqueAttenteReponse([] { return Ref<IProgression>(); });
    EXPECT_TRUE(bool(Client().OnRequeteProgressionAttenteReponse));
    Vue().SetFabriqueAttenteReponse({});
    EXPECT_FALSE(bool(Client().OnRequeteProgressionAttenteReponse));
    Vue().ActiverRecherche(false);
}

// The view's events need the module's event manager to be set. The subscriber gets a
// TypeEvenementVueClient, and `recus` counts every call.
TEST_F(VueClient, LeChangementDesServeursPresentsArriveTypeTantQuOnEcoute) {
    TMulticastEventsManager evenements;
    Module->SetGestionnaireEvenements(&evenements);
    qint32 recus = 0;
    const qint32 abonnement = Vue().Abonner([&](TypeEvenementVueClient e) {
        EXPECT_EQ(e, TypeEvenementVueClient::ServeursPresents);
        ++recus;
    });
    // Calls the UDP client's presence-change handler directly, as if the table of present servers
    // had changed.
    const auto changer = [this] { Client().UdpClient().SurChangementServeursPresents(Client().UdpClient()); };
    changer();
    EXPECT_EQ(recus, 1);
    // The client half's other events are not the windows'.
    evenements.Event<TEvenementCommunicationClient>().Invoquer(nullptr, ECC_CommunicationPrete, 0, 0);
    EXPECT_EQ(recus, 1);

    // After unsubscribing, the same change no longer reaches the lambda, so the count stays at 1.
    Vue().Desabonner(abonnement);
    changer();
    EXPECT_EQ(recus, 1);
    // Detached before `evenements` goes out of scope, so the module is not left with the address
    // of the local manager.
    Module->SetGestionnaireEvenements(nullptr);
}

}  // namespace
