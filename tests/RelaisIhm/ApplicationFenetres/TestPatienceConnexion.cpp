// The link to the data server with windows: the wait window while the TCP
// connection is under way, the pending failure shown as a box, modal, or
// closing by itself when the relay reconnects on its own.

#include "Relais/ModuleClient/EssaiModuleClient.h"

#include "HarnaisIhm/Modale.h"
#include "Ihm/BoitesMessage/ServicesInterfaceUtilisateurIhm.h"
#include "Ihm/Patience/IndicateurAttente.h"
#include "Ihm/Patience/SkinPatience.h"

namespace {

struct PatienceConnexion : EssaiModuleClient {
    Ref<TIndicateurAttente> Indicateur = CreerRef<TIndicateurAttente>(Minuteurs);

    void SetUp() override {
        EssaiModuleClient::SetUp();
        UiEnPlace.Retirer();
        ASSERT_TRUE(InstallerServicesInterfaceUtilisateurIhm(Indicateur, Minuteurs, true));
    }
    void TearDown() override {
        DesinstallerServicesInterfaceUtilisateurIhm();
        UiEnPlace.Remettre();
        EssaiModuleClient::TearDown();
    }
    // A connection that failed, its message pending.
    void Echec() {
        Client().ConnecterA(QStringLiteral("10.0.0.1"), QStringLiteral("49500"));
        Donnees = Sockets.DernierSocket();
        ASSERT_TRUE(Donnees);
        Donnees->Echouer(TypeErreurSocket::Connexion, 111);
        Executer();
        Client().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Executer();
        ASSERT_FALSE(Module->TexteMessage().isEmpty());
    }
};

}  // namespace

TEST_F(PatienceConnexion, LaFenetreDAttenteParaitPendantLaConnexion) {
    Client().ConnecterA(QStringLiteral("10.0.0.1"), QStringLiteral("49500"));
    ASSERT_NE(Indicateur->Fenetre(), nullptr);
    EXPECT_TRUE(Indicateur->Fenetre()->isVisible());
    Donnees = Sockets.DernierSocket();
    ASSERT_TRUE(Donnees);
    Donnees->ReussirConnexion();
    Executer();
    EXPECT_EQ(Indicateur->Profondeur(), 0);
    EXPECT_TRUE(Indicateur->Fenetre() == nullptr || !Indicateur->Fenetre()->isVisible());
}

TEST_F(PatienceConnexion, LEchecEnAttenteEstUneBoiteModale) {
    ASSERT_NO_FATAL_FAILURE(Echec());
    EXPECT_TRUE(RepondreAModale([this] { Module->AfficherMessageEnAttente(); },
                                [](QWidget& boite) { boite.close(); }));
    EXPECT_TRUE(Module->TexteMessage().isEmpty());
}

TEST_F(PatienceConnexion, EnSeReconnectantSeulLEchecEnAttenteSeFermeDeLuiMeme) {
    Informations->SetReconnexionAutomatique(true);
    ASSERT_NO_FATAL_FAILURE(Echec());
    // Nobody answers: the box goes by itself once its delay has passed.
    EXPECT_TRUE(RepondreAModale([this] { Module->AfficherMessageEnAttente(); },
                                [this](QWidget&) { Minuteurs.Avancer(5000); }));
}
