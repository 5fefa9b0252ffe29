// The main window over the real panels: locking while the connected-users
// panel asks its disconnection question closes the question unanswered
// (nobody disconnected), and while an input runs over the security panel
// cancels it; each panel goes once what waited over it has returned.

#include "EssaiEcranPrincipal.h"
#include "RelaisIhm/FenetreParametresSecurite/ControlesFicheSecurite.h"

#include "Ihm/Editeurs/Saisies.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/Pages/SkinPageControl.h"
#include "RelaisIhm/PanneauControle/FichePanneauControleSecuriteClientServeur.h"
#include "RelaisIhm/FenetreParametresSecurite/FicheParametreSecuriteClientServeur.h"
#include "Ihm/BoitesMessage/ServicesInterfaceUtilisateurIhm.h"
#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateurConnecte.h"
#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateursConnectesServeur.h"
#include "Restauration.h"

#include <QTimer>

using namespace EssaiEcranPrincipal;

// The factory makes the window build the real connected-users frame for PP_UtilisateursConnectes,
// so the disconnection question is the frame's own.
TEST_F(EcranPrincipal, VerrouillerPendantLaQuestionDeDeconnexionDuPanneauDesUtilisateurs) {
    Ecran->SetFabriquePanneau(PP_UtilisateursConnectes, [](QWidget* parent, const TContextePanneau& contexte) {
        return new TFrameUtilisateursConnectesServeur(parent, contexte);
    });
    // One client is put in service. The loop then gives every entry AutoriseModif and an identity,
    // so the panel's list has a named line to select.
    ASSERT_NO_FATAL_FAILURE(EnService({GP_Client}));
    TXiClientConnecte& clients = Serveur().GetClientsConnectes();
    for (const quint32 numero : clients.FParIdent->ListeNumeros()) {
        TypeClientIP client = clients.Donnees(numero);
        client.Statut = AutoriseModif;
        client.StrIdentiteClient = QStringLiteral("DUPONT");
        clients.Modifier(numero, client);
    }
    // The recording boxes are taken out and the real message-box services are installed over the
    // test timers. DeconnecterSelection then shows a true modal question with its own event loop.
    BoitesEnPlace->Retirer();
    ASSERT_TRUE(InstallerServicesInterfaceUtilisateurIhm({}, Minuteurs, true));
    // Bound to this scope, so the services are uninstalled and the recording boxes put back even
    // when an ASSERT ends the test early.
    TRestauration desinstallation([this] {
        DesinstallerServicesInterfaceUtilisateurIhm();
        BoitesEnPlace->Remettre();
    });
    Ecran->show();
    QPointer<TFrameUtilisateursConnectesServeur> panneau =
        dynamic_cast<TFrameUtilisateursConnectesServeur*>(Ecran->Panneau());
    ASSERT_TRUE(panneau);
    // Actualiser fills the list from the server's clients. The selection is then reduced to a
    // single line, so the disconnection acts on one user.
    panneau->FrameListe().Actualiser();
    TZeBStringList& liste = panneau->FrameListe().ListeConnections().Liste();
    liste.ViderSelection();
    liste.AjouterLigneSelection(1);
    bool question = false;
    // A zero-delay timer fires only when an event loop runs, which here is the question's modal
    // loop. It records that a modal widget is up, then locks from inside that loop.
    QTimer::singleShot(0, [&] {
        question = QApplication::activeModalWidget() != nullptr;
        Authentification->SetVerrouille(true);
    });
    // This call returns only once the lock has closed the question. No answer was given, so nobody
    // is disconnected, and the count of 1 below checks that.
    panneau->FrameListe().DeconnecterSelection();
    EXPECT_TRUE(question);
    EXPECT_TRUE(panneau) << "freed while its question waited";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The QPointer becomes null only after Liberer. The panel was kept alive through the
    // question's loop and freed after it returned.
    Liberer();
    EXPECT_FALSE(panneau);
    EXPECT_TRUE(Ecran->ImageVisible());
    // The question was not answered: the user is still there.
    EXPECT_EQ(clients.NombreArticles(), 1u);
}

// Same pattern as the disconnection question, with an in-place input over the real security panel
// in place of a modal box.
TEST_F(EcranPrincipal, VerrouillerPendantUneSaisieSurLePanneauDeSecurite) {
    Ecran->SetFabriquePanneau(PP_ParametresSecurite, [](QWidget* parent, const TContextePanneau& contexte) {
        return new TFicheParametreSecuriteClientServeur(parent, contexte);
    });
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    Ecran->ChoisirPanneau(PP_ParametresSecurite);
    QPointer<QWidget> panneau = Ecran->Panneau();
    ASSERT_TRUE(dynamic_cast<TFicheParametreSecuriteClientServeur*>(panneau.data()));
    // Queued so that the lock fires inside SaisirChaine's own loop, not before the input starts.
    QTimer::singleShot(0, [this] { Authentification->SetVerrouille(true); });
    TypeToucheDeValidation touche = tvAucune;
    QString texte = QStringLiteral("192.168.1.1");
    // False means the input ended cancelled by the lock rather than validated with the typed
    // address.
    EXPECT_FALSE(SaisirChaine(*panneau, QRect(10, 40, 120, 20), 40, false, false, {}, false, touche, texte));
    EXPECT_TRUE(panneau) << "freed inside the input's loop";
    Liberer();
    EXPECT_FALSE(panneau);
    EXPECT_TRUE(Ecran->ImageVisible());
}

// "Voir les connexions" at the size the main window gives it: the address
// list and the saturation list side by side, each column in its own list.
TEST_F(EcranPrincipal, LOngletDesConnexionsMontreLesDeuxListesCoteACote) {
    // The real security panel is built so that its connections tab has its true layout inside the
    // main window.
    Ecran->SetFabriquePanneau(PP_ParametresSecurite, [](QWidget* parent, const TContextePanneau& contexte) {
        return new TFicheParametreSecuriteClientServeur(parent, contexte);
    });
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    Ecran->ChoisirPanneau(PP_ParametresSecurite);
    auto* fiche = dynamic_cast<TFicheParametreSecuriteClientServeur*>(Ecran->Panneau());
    ASSERT_NE(fiche, nullptr);
    // TControlesFicheSecurite finds the page control by its designer name. Index 1 is the
    // connections tab.
    TControlesFicheSecurite(*fiche).Pages().SetTabIndex(1);
    TFichePanneauControleSecuriteClientServeur* controle = &fiche->PanneauControle();
    // Lets the newly shown tab lay out before any geometry is read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(controle->isVisible());
    THvSkinListe* adresses = controle->ZeBSortedStringListIPPosteConnecte;
    THvSkinListe* saturations = controle->ZeBStringListSaturation;
    // Maps a child's rectangle into controle's coordinates, so widgets at different depths compare
    // in one frame.
    const auto dans = [controle](QWidget* w) { return QRect(w->mapTo(controle, QPoint(0, 0)), w->size()); };
    EXPECT_FALSE(dans(adresses).intersects(dans(saturations)));
    EXPECT_TRUE(controle->rect().contains(dans(adresses)));
    EXPECT_TRUE(controle->rect().contains(dans(saturations)));
    for (THvSkinListe* liste : {adresses, saturations}) {
        TZeBStringList& l = liste->Liste();
        // The first cell of the last column must end inside the list's width, so no column spills
        // past it. The vertical bar must also stay clear of the cells' area.
        const QRect derniere = l.RectangleCellule(l.NombreColonnes() - 1, 0);
        EXPECT_LE(derniere.right(), l.width() - 1) << liste->objectName().toStdString();
        EXPECT_FALSE(dans(&liste->BarreVerticale()).intersects(dans(&l)));
    }
}
