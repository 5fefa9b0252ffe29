// The connected-users list and its panel over a server component: relay
// rows folded and unfolded, refreshes on the server's events, the
// disconnection of selected rows (one question, by the idents read before
// it, also when each disconnection refills the table), the popup menu, the
// ghost and hint texts, the panel's layout, and its golden sheet.

#include "EssaiUtilisateursConnectes.h"

#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateursConnectesServeur.h"

#include "HarnaisIhm/References.h"
#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Menus/PopupMenu.h"
#include "galerie/Planche.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QTest>

#include <memory>

namespace {

struct FrameUtilisateursConnectes : EssaiUtilisateursConnectes {
    THorlogeManuelle Horloge;
    std::unique_ptr<TFrameUtilisateurConnecte> Frame = std::make_unique<TFrameUtilisateurConnecte>();

    void SetUp() override {
        EssaiUtilisateursConnectes::SetUp();
        Frame->SetHorloge(Horloge);
        Frame->resize(800, 300);
    }
    // A source refreshing at the next turn of the event loop.
    Ref<IActionAffichageUtilisateurConnecte> Brancher() {
        const Ref<IActionAffichageUtilisateurConnecte> action =
            CreerRef<TActionUtilisateursConnectesServeur>(VueRef(), false, 0);
        Frame->SetAction(action);
        return action;
    }
    // The server's event, and the refresh it asks for.
    void Notifier(TypeEvenementServeur evenement = ES_OnChangementClientsConnectes) {
        Serveur->Notifier(evenement);
        QCoreApplication::processEvents();
    }
    THvSkinListe& Panneau() { return Frame->ListeConnections(); }
    TZeBStringList& Liste() { return Panneau().Liste(); }
    // The rows shown, as the table and the list count them alike.
    qint32 Lignes() {
        EXPECT_EQ(Liste().RowCount() - Liste().FixedRows(), Frame->Table().NombreLignesAffichees());
        return Frame->Table().NombreLignesAffichees();
    }
    void Selectionner(std::initializer_list<quint32> rangs) {
        Liste().ViderSelection();
        for (const quint32 rang : rangs) Liste().AjouterLigneSelection(rang);
    }
    TListCoord CelluleDuRang(qint32 rang) { return {0, Liste().FixedRows() + rang - 1}; }
};

}  // namespace

// A relay with three connections counts them, folds them away until the
// next refresh, and unfolds them again.
TEST_F(FrameUtilisateursConnectes, RelaisDeploieEtReplie) {
    Ajouter(TPairUtilisateursEssai(1).Genre(GP_Razide).Identite(QString()));
    for (const qint32 enfant : {2, 3, 4}) Ajouter(TPairUtilisateursEssai(enfant).Parent(1));
    Ajouter(TPairUtilisateursEssai(5));
    Brancher();
    ASSERT_EQ(Lignes(), 5);
    quint32 numero;
    TypeAffUtilisateurConnecte relais;
    ASSERT_TRUE(Frame->Table().LireLigneAffichee(1, numero, relais));
    EXPECT_EQ(TexteNomUtilisateur(relais, Frame->Table().Enfants(numero).size()),
              QStringLiteral("Razide (3 connexions)"));

    // A modification request folds; it is refused all the same.
    EXPECT_FALSE(Liste().RequeteModification(CelluleDuRang(1)));
    EXPECT_EQ(Lignes(), 2);
    EXPECT_EQ(Frame->Table().Enfants(numero).size(), 3);
    // Another row does not fold.
    EXPECT_FALSE(Frame->BasculerDeploiement(2));
    EXPECT_EQ(Lignes(), 2);
    EXPECT_TRUE(Frame->BasculerDeploiement(1));
    EXPECT_EQ(Lignes(), 5);
    EXPECT_TRUE(Frame->BasculerDeploiement(1));
    ASSERT_EQ(Lignes(), 2);
    // Refreshed, the rows come back unfolded.
    Notifier();
    EXPECT_EQ(Lignes(), 5);
}

// The three events that change the peers refresh the list; the list gone,
// its source refreshes nothing.
TEST_F(FrameUtilisateursConnectes, ActualiseSurLesEvenementsDuServeur) {
    const Ref<IActionAffichageUtilisateurConnecte> action = Brancher();
    EXPECT_EQ(Lignes(), 0);
    qint32 ident = 1;
    for (const TypeEvenementServeur evenement :
         {ES_OnChangementClientsConnectes, ES_OnChangementClientsPresents, ES_OnChangementModeExclusif}) {
        Ajouter(TPairUtilisateursEssai(ident));
        Notifier(evenement);
        EXPECT_EQ(Lignes(), ident) << int(evenement);
        ++ident;
    }
    Ajouter(TPairUtilisateursEssai(ident));
    Notifier(ES_OnErreurSocketTCP);
    EXPECT_EQ(Lignes(), 3);
    Frame.reset();
    Notifier();
}

// Events are gathered: those of one burst refresh once, later, from the
// event loop; the object gone, a refresh asked is dropped.
TEST_F(FrameUtilisateursConnectes, LesEvenementsRegroupesActualisentUneFois) {
    struct TCompteur : IActualisable {
        int Actualisations = 0;
        void Actualiser() override { ++Actualisations; }
    };
    for (const int intervalle : {0, TActionUtilisateursConnectesServeur::kIntervalleActualisationMs}) {
        SCOPED_TRACE(intervalle);
        TCompteur compteur;
        const Ref<TActionUtilisateursConnectesServeur> action =
            CreerRef<TActionUtilisateursConnectesServeur>(VueRef(), false, intervalle);
        action->SetObjetAActualiser(&compteur);
        for (const TypeEvenementServeur evenement :
             {ES_OnChangementClientsPresents, ES_OnChangementClientsConnectes, ES_OnChangementModeExclusif})
            Serveur->Notifier(evenement);
        EXPECT_EQ(compteur.Actualisations, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return compteur.Actualisations > 0; }, 5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(compteur.Actualisations, 1);
        Serveur->Notifier(ES_OnChangementClientsConnectes);
        action->SetObjetAActualiser(nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(compteur.Actualisations, 1);
    }
}

// The selection follows the connections across refills and folds: the
// rows of connections still shown stay selected, those gone or hidden leave
// it, and the count shown is that of the rows highlighted. A disconnection
// then names the users selected.
TEST_F(FrameUtilisateursConnectes, LaSelectionSuitLesConnexions) {
    for (const qint32 ident : {1, 2, 3, 4, 5}) Ajouter(TPairUtilisateursEssai(ident));
    Ajouter(TPairUtilisateursEssai(20).Genre(GP_Razide));
    for (const qint32 enfant : {21, 22}) Ajouter(TPairUtilisateursEssai(enfant).Parent(20));
    Ajouter(TPairUtilisateursEssai(2).Present());
    Brancher();
    const auto identsSelectionnes = [&] {
        std::vector<qint32> idents;
        for (qint32 n = 1; n <= Liste().NombreLignesSelectionnees(); ++n) {
            quint32 numero;
            TypeAffUtilisateurConnecte ligne;
            EXPECT_TRUE(Frame->Table().LireLigneAffichee(qint32(Liste().LigneSelectionnee(n)), numero, ligne));
            idents.push_back(ligne.Present ? -ligne.IdentConnexion : ligne.IdentConnexion);
        }
        Liste().grab();  // a paint sets the count shown
        EXPECT_EQ(Panneau().LibelleSelection().Caption(), QString::number(idents.size()));
        return idents;
    };
    // Ranks 2 and 4, 7 and 9: users 2 and 4, the relay's child 22, the present client 2.
    Selectionner({2, 4, 8, 9});
    ASSERT_EQ(identsSelectionnes(), (std::vector<qint32>{2, 4, 22, -2}));
    // One leaves before them, one arrives between them.
    Retirer(1);
    Ajouter(TPairUtilisateursEssai(23).Parent(20));
    Notifier();
    EXPECT_EQ(identsSelectionnes(), (std::vector<qint32>{2, 4, 22, -2}));
    // A selected one leaves; the last rows go.
    Retirer(4);
    Serveur->GetClientsPresents().Vider();
    Notifier();
    EXPECT_EQ(identsSelectionnes(), (std::vector<qint32>{2, 22}));
    // Folded, the relay's children leave the selection; unfolded, they stay out.
    quint32 numero;
    TypeAffUtilisateurConnecte relais;
    qint32 rangRelais = 1;
    while (Frame->Table().LireLigneAffichee(rangRelais, numero, relais) && relais.IdentConnexion != 20) ++rangRelais;
    ASSERT_TRUE(Frame->BasculerDeploiement(rangRelais));
    EXPECT_EQ(identsSelectionnes(), (std::vector<qint32>{2}));
    ASSERT_TRUE(Frame->BasculerDeploiement(rangRelais));
    EXPECT_EQ(identsSelectionnes(), (std::vector<qint32>{2}));
    // The disconnection asked names the user selected.
    Frame->DeconnecterSelection();
    EXPECT_EQ(Reponses->Questions,
              QStringList{QStringLiteral("Voulez-vous vraiment déconnecter l'utilisateur 'DUPONT' ?")});
    EXPECT_EQ(Serveur->Deconnectes, std::vector<qint32>{2});
}

// The durations run on while nothing changes: the list is repainted every
// second.
TEST_F(FrameUtilisateursConnectes, LesDureesSontRedessineesChaqueSeconde) {
    Ajouter(TPairUtilisateursEssai(1));
    Brancher();
    Frame->show();
    QCoreApplication::processEvents();
    struct TCompteurPeintures : QObject {
        int Peintures = 0;
        bool eventFilter(QObject*, QEvent* evenement) override {
            if (evenement->type() == QEvent::Paint) ++Peintures;
            return false;
        }
    } compteur;
    Liste().installEventFilter(&compteur);
    EXPECT_TRUE(QTest::qWaitFor([&] { return compteur.Peintures > 0; }, 5000));
    Liste().removeEventFilter(&compteur);
}

TEST_F(FrameUtilisateursConnectes, DeconnexionDesLignesSelectionnees) {
    Ajouter(TPairUtilisateursEssai(1).Identite(QStringLiteral("<b>DUPONT</b> & Cie")));
    Ajouter(TPairUtilisateursEssai(2).Identite(QStringLiteral("MARTIN")));
    Ajouter(TPairUtilisateursEssai(3).Genre(GP_Razide));
    Ajouter(TPairUtilisateursEssai(4).Genre(GP_ServeurHttp));
    Ajouter(TPairUtilisateursEssai(7).Genre(GP_Serveur));
    Ajouter(TPairUtilisateursEssai(9).Present());
    Brancher();
    struct Cas {
        const char* Nom;
        std::initializer_list<quint32> Rangs;
        bool Accordee;  // the list's deletion request
        qint32 Reponse;
        QString Question;  // empty: none asked
        std::vector<qint32> Deconnectes;
    };
    const QString plusieurs = QStringLiteral("Voulez-vous vraiment déconnecter les utilisateurs sélectionnés ?");
    const QString dupont = QStringLiteral("Voulez-vous vraiment déconnecter l'utilisateur '<b>DUPONT</b> & Cie' ?");
    const QString http = QStringLiteral("Voulez-vous vraiment déconnecter le Serveur HTTP ?");
    const Cas cas[] = {
        {"un utilisateur", {1}, true, kReponseOui, dupont, {1}},
        {"refusé", {1}, true, kReponseNon, dupont, {}},
        {"relais", {3}, true, kReponseOui, QStringLiteral("Voulez-vous vraiment déconnecter le Razide ?"), {3}},
        {"serveur HTTP", {4}, true, kReponseOui, http, {4}},
        {"autre genre", {5}, true, kReponseOui, QString(), {}},
        {"client présent", {6}, false, kReponseOui, QString(), {}},
        {"deux, le dernier d'abord", {1, 2}, true, kReponseOui, plusieurs, {2, 1}},
        {"avec un client présent", {2, 6}, true, kReponseOui, plusieurs, {2}},
        {"aucun", {}, false, kReponseOui, QString(), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Selectionner(c.Rangs);
        Reponses->Reponse = c.Reponse;
        Reponses->Questions.clear();
        Serveur->Deconnectes.clear();
        EXPECT_EQ(Liste().RequeteSuppression(CelluleDuRang(1)), c.Accordee);
        Frame->DeconnecterSelection();
        EXPECT_EQ(Reponses->Questions, c.Question.isEmpty() ? QStringList() : QStringList{c.Question});
        EXPECT_EQ(Serveur->Deconnectes, c.Deconnectes);
    }
}

// Each disconnection refills the table, and meanwhile a relay announces a
// connection that takes a rank before the selected rows: the idents read
// before the first disconnection still name the selected users.
TEST_F(FrameUtilisateursConnectes, DeconnexionParIdentsQuandLaTableSeRemplit) {
    Ajouter(TPairUtilisateursEssai(1).Genre(GP_Razide));
    for (const qint32 ident : {2, 3, 4}) Ajouter(TPairUtilisateursEssai(ident));
    Brancher();
    qint32 annonce = 50;
    Serveur->SurDeconnexion = [&](qint32 ident) {
        Retirer(ident);
        Ajouter(TPairUtilisateursEssai(annonce++).Parent(1));
        Serveur->Notifier(ES_OnChangementClientsConnectes);
    };
    Selectionner({3, 4});
    Liste().DeclencherSuppression();
    EXPECT_EQ(Reponses->Questions.size(), 1);
    EXPECT_EQ(Serveur->Deconnectes, (std::vector<qint32>{4, 3}));
    QCoreApplication::processEvents();
    EXPECT_EQ(Lignes(), 4);
}

// The list freed while the question waits (the main window locked, say):
// the answer still disconnects, and nothing reaches the list.
TEST_F(FrameUtilisateursConnectes, ListeLibereePendantLaQuestion) {
    for (const qint32 ident : {1, 2}) Ajouter(TPairUtilisateursEssai(ident));
    Brancher();
    Serveur->SurDeconnexion = [&](qint32 ident) {
        Retirer(ident);
        Serveur->Notifier(ES_OnChangementClientsConnectes);
    };
    Reponses->PendantQuestion = [&] { Frame.reset(); };
    Selectionner({1, 2});
    TFrameUtilisateurConnecte* frame = Frame.get();
    frame->DeconnecterSelection();
    EXPECT_FALSE(Frame);
    EXPECT_EQ(Serveur->Deconnectes, (std::vector<qint32>{2, 1}));
}

TEST_F(FrameUtilisateursConnectes, MenuSelonLaSelection) {
    Ajouter(TPairUtilisateursEssai(1).Identite(QStringLiteral("A&B <i>x</i>")));
    Ajouter(TPairUtilisateursEssai(2).Genre(GP_Razide));
    Ajouter(TPairUtilisateursEssai(4).Genre(GP_ServeurHttp));
    Ajouter(TPairUtilisateursEssai(9).Present());
    Brancher();
    struct Cas {
        const char* Nom;
        std::initializer_list<quint32> Rangs;
        QString Libelle;  // as drawn; empty: no item
        bool Actif;
    };
    const Cas cas[] = {
        {"aucune", {}, QString(), false},
        {"utilisateur", {1}, QStringLiteral("déconnecter l'utilisateur A&B <i>x</i>"), true},
        {"relais", {2}, QStringLiteral("déconnecter le Razide"), true},
        {"serveur HTTP", {3}, QStringLiteral("déconnecter .net"), true},
        {"client présent", {4}, QStringLiteral("déconnecter l'utilisateur -"), false},
        {"plusieurs", {1, 4}, QStringLiteral("déconnecter les utilisateurs sélectionnés"), true},
    };
    QMenu menu;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Selectionner(c.Rangs);
        Frame->ConstruireMenu(menu);
        ASSERT_EQ(menu.actions().size(), c.Libelle.isEmpty() ? 0 : 1);
        if (c.Libelle.isEmpty()) continue;
        QAction& item = *menu.actions().first();
        EXPECT_EQ(TMenuUtilitaires::SansMnemonique(item.text()), c.Libelle);
        EXPECT_EQ(item.isEnabled(), c.Actif);
    }
    // The list's context menu is rebuilt as it opens; its item runs the
    // disconnection.
    Selectionner({1});
    QMenu& contextuel = Panneau().GetMenuContextuel();
    Q_EMIT contextuel.aboutToShow();
    ASSERT_EQ(contextuel.actions().size(), 1);
    EXPECT_EQ(contextuel.actions().first()->text(), QStringLiteral("déconnecter l'utilisateur A&&B <i>x</i>"));
    Frame->ConstruireMenu(menu);
    Serveur->Deconnectes.clear();
    menu.actions().first()->trigger();
    EXPECT_EQ(Serveur->Deconnectes, std::vector<qint32>{1});
}

TEST_F(FrameUtilisateursConnectes, FantomeEtBulleEnTexteBrut) {
    Ajouter(TPairUtilisateursEssai(1).Identite(QStringLiteral("<b>Dupont</b>")).Verrouille());
    Ajouter(TPairUtilisateursEssai(2));
    Brancher();
    EXPECT_EQ(Panneau().SurAccederInfoFantome(&Panneau(), 0, 2), QStringLiteral("???"));
    Selectionner({1, 2});
    EXPECT_EQ(Panneau().SurAccederInfoFantome(&Panneau(), 0, 2), QStringLiteral("<b>Dupont</b>"));
    QString etat = QStringLiteral("EtatCnx"), poste = QStringLiteral("Poste");
    int largeur = 0;
    EXPECT_EQ(Panneau().SurAccederHint(&Panneau(), 2, 1, etat, largeur),
              QStringLiteral("L'état de la connexion de ce client empêche le passage en mode exclusif"));
    EXPECT_EQ(Panneau().SurAccederHint(&Panneau(), 1, 1, poste, largeur), QString());
    EXPECT_EQ(Panneau().SurAccederHint(&Panneau(), 2, 2, etat, largeur), QString());
}

using PanneauUtilisateursConnectes = EssaiUtilisateursConnectes;

TEST_F(PanneauUtilisateursConnectes, TitreListeEtColonnePoste) {
    Ajouter(TPairUtilisateursEssai(1));
    Ajouter(TPairUtilisateursEssai(2));
    TFrameUtilisateursConnectesServeur panneau(nullptr, {VueRef(), nullptr});
    panneau.resize(900, 300);
    panneau.show();
    EXPECT_EQ(panneau.PanelTitreConnections().Caption(), QStringLiteral("Liste des utilisateurs connectés"));
    THvSkinListe& liste = panneau.FrameListe().ListeConnections();
    EXPECT_EQ(liste.parentWidget(), &panneau.PanelListe());
    EXPECT_EQ(panneau.PanelListe().geometry(), QRect(0, panneau.PanelTitreConnections().geometry().bottom() + 7, 900,
                                                     300 - panneau.PanelTitreConnections().geometry().bottom() - 7));
    EXPECT_EQ(liste.geometry(), panneau.PanelListe().rect());
    // The machine column fills the list, never below 100 pixels.
    EXPECT_EQ(liste.LargeurTotaleColonnes(), liste.width());
    panneau.resize(300, 300);
    QApplication::sendPostedEvents();
    EXPECT_EQ(liste.Liste().LargeurColonneNommee(QStringLiteral("Poste")), 100);

    EXPECT_EQ(panneau.FrameListe().Table().NombreLignesAffichees(), 2);
    Ajouter(TPairUtilisateursEssai(3));
    IAffichageTemporaire& affichage = panneau;
    affichage.Actualiser();
    EXPECT_EQ(panneau.FrameListe().Table().NombreLignesAffichees(), 3);
    affichage.AvantLiberation();
}

TEST(PlanchesUtilisateursConnectes, ConformesAuxReferences) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesUtilisateursConnectes()) {
        const std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        planche->adjustSize();
        EXPECT_TRUE(ComparerAReference(Capturer(*planche), QStringLiteral("UtilisateursConnectes/") + type.Nom,
                                       TComparaison::Tolerante))
            << type.Nom.toStdString();
    }
}

// The merged title "Connexion" covers every column under it, the last one
// ("Durée") too: no edge of a cell of its own shows inside it.
TEST_F(FrameUtilisateursConnectes, LeTitreFusionneCouvreLaDuree) {
    Ajouter(TPairUtilisateursEssai(1));
    Brancher();
    Panneau().setGeometry(0, 0, 800, 300);
    Frame->show();
    QCoreApplication::processEvents();
    const QImage image = Liste().grab().toImage();
    const qint32 base = Liste().NumeroColonne(QStringLiteral("Base")) - 1;
    // (The title's text runs over the edge of "Mode".)
    for (const QString& nom : {QStringLiteral("NomUtil"), QStringLiteral("DureeCnx")}) {
        SCOPED_TRACE(nom.toStdString());
        const QRect cellule = Liste().RectangleCellule(Liste().NumeroColonne(nom) - 1, 0);
        const QRect fond = Liste().RectangleCellule(base, 0);
        ASSERT_FALSE(cellule.isEmpty());
        // Its left edge in the middle of the title row, against the fill of
        // another cell of the title far from its text.
        const int y = cellule.center().y();
        EXPECT_EQ(image.pixel(cellule.left(), y), image.pixel(fond.left() + 3, y));
        EXPECT_EQ(image.pixel(cellule.left() - 1, y), image.pixel(fond.left() + 3, y));
    }
}
