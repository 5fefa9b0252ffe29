// The two connection frames: listening mode, the direct list's duplicates,
// the present servers' look and choice, the shortcut, the establishments.

#include "EssaiConnexion.h"

#include "RelaisIhm/CadresConnexion/FrameParamConnexionDansEtab.h"
#include "RelaisIhm/CadresConnexion/FrameParamConnexionHorsEtab.h"
#include "RelaisIhm/Raccourcis/Raccourci.h"

#include "Cadre/MiseAJour/MajAutomatique.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinEdit.h"
#include "Ihm/ControlesSkin/HvbsSkinPanel.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Objets/Calendrier/ConversionDateHeure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Connection screen handed to the frames. Its search mode can be switched, its UDP port is fixed
// at 55200, and it counts client-state refreshes and keeps the last connection-command state.
class TEcranConnexionEssai : public IEcranConnexion {
public:
    explicit TEcranConnexionEssai(const IHorloge& horloge) : FHorloge(horloge) {}
    // Starts in search mode; ModeEcouteDesactiveLeCadre sets it to false before connecting while
    // the data server calls.
    bool Recherche = true;
    bool CommandeVisible = false, CommandeActive = false;
    qint32 EtatsClient = 0;
    bool ModeRecherche() const override { return Recherche; }
    QString GetPortUdpServeur() const override { return QStringLiteral("55200"); }
    // PortUdpSaisiSurSonChamp expects exactly one refresh after one accepted port input.
    void ActualiserEtatClient() override { ++EtatsClient; }
    // Only the last call is kept, so the flags show the command's state after the most recent
    // refresh of the frame.
    void SetCommandeConnexion(bool visible, bool active) override {
        CommandeVisible = visible;
        CommandeActive = active;
    }
    const IHorloge& Horloge() const override { return FHorloge; }

private:
    // A held reference: the clock must outlive the screen. Horloge is a member of the base
    // fixture, so it is built before Ecran and destroyed after it.
    const IHorloge& FHorloge;
};

class CadresConnexion : public EssaiConnexion {
protected:
    // The window is given a fixed size and shown so that the frames, their lists' cells and their
    // editors have geometry and can be visible when the tests click and type.
    void SetUp() override {
        EssaiConnexion::SetUp();
        Fenetre.resize(780, 420);
        Fenetre.show();
    }
    void TearDown() override {
        // Deleting through the QPointer is harmless when a test has already deleted the frame,
        // because the pointer is then null. It also frees the frame before the base deactivates
        // the client.
        delete Cadre.data();
        EssaiConnexion::TearDown();
    }

    // The client management is set before Actualiser, so the first refresh already sees the client
    // and its lists. The frame fills the whole window.
    TFrameParamConnexionDansEtab& CreerCadre() {
        auto* cadre = new TFrameParamConnexionDansEtab(&Fenetre, Ecran);
        cadre->SetGestionClient(Gestion.get());
        cadre->setGeometry(Fenetre.rect());
        cadre->show();
        cadre->Actualiser();
        Cadre = cadre;
        return *cadre;
    }

    // Returns "machine port" for each entry of the list in its EnOrdre order, skipping entries
    // marked out of establishment.
    static QStringList Directes() {
        QStringList lignes;
        for (const TypeServeursIP& s : TSingletonServeursIP::Liste().EnOrdre())
            if (!s.HorsEtablissement) lignes << s.NomMachine.ToString() + u' ' + s.NomPort.ToString();
        return lignes;
    }

    QWidget Fenetre;
    TEcranConnexionEssai Ecran{Horloge};
    QPointer<TFrameParamConnexionDansEtab> Cadre;
};

}  // namespace

TEST_F(CadresConnexion, ModeEcouteDesactiveLeCadre) {
    AjouterDirect(QStringLiteral("10.0.0.5"), QStringLiteral("49500"), QStringLiteral("Lycée"));
    Client->Activer(kTransportUdp);
    TFrameParamConnexionDansEtab& cadre = CreerCadre();
    // Row 1 is the list's first data row; with it selected, the connection button and screen
    // command are enabled while UDP runs.
    cadre.ListeConnexionsDirectes()->Liste().AjouterLigneSelection(1);
    cadre.ActualiserEtats();
    EXPECT_TRUE(cadre.PanelPrincipal()->isEnabled());
    EXPECT_TRUE(cadre.BtnConnexion()->isEnabled());
    EXPECT_TRUE(Ecran.CommandeVisible && Ecran.CommandeActive);

    // Listening: UDP stops, the frame greys and "Se connecter" stays disabled.
    Client->TcpClient().ModeConnexion = 1;
    Client->Desactiver(MDA_Aucun, kTransportUdp, true);
    cadre.ActualiserEtats();
    EXPECT_FALSE(cadre.PanelPrincipal()->isEnabled());
    EXPECT_FALSE(cadre.BtnConnexion()->isEnabled());
    EXPECT_FALSE(Ecran.CommandeActive);
    // The data server calls: the start-up connects, the address set stays.
    Ecran.Recherche = false;
    // In listening mode a connection only moves the start-up to ER_Connexion; no server address is
    // written into the connection information.
    cadre.ConnecterServeurSelectionne();
    EXPECT_EQ(Demarrage->Etats, QList<TypeEtatRazide>{ER_Connexion});
    EXPECT_TRUE(Informations->GetAdresseServeur().isEmpty());

    delete Cadre.data();
    // Destroying the frame leaves the screen's connection command hidden.
    EXPECT_FALSE(Ecran.CommandeVisible);
}

// An address differing from an existing one only by case and surrounding blanks is refused, on
// both the creation row and an existing row.
TEST_F(CadresConnexion, DoublonRefuseQuelleQueSoitLaCasse) {
    AjouterDirect(QStringLiteral("serveur.lycee"), QStringLiteral("49300"), QStringLiteral("Lycée"));
    AjouterDirect(QStringLiteral("10.0.0.9"), QStringLiteral("49300"), QStringLiteral("Annexe"));
    TFrameParamConnexionDansEtab& cadre = CreerCadre();
    const QString refus = CadreDansEtablissement_RS_AdresseRefusee.Texte();
    const struct {
        const char* Cas;
        qint32 Rang;  // 0: the creation row
        QString Saisie;
    } cas[] = {
        {"création", 0, QStringLiteral("  SERVEUR.Lycee ")},
        {"modification", 1, QStringLiteral("Serveur.LYCEE")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        Boites->OublierBoites();
        const qint32 sauvegardes = Gestion->Sauvegardes;
        // Refused, the cell stays in input: the second input is cancelled.
        Boites->SurMessage = [this, &cadre] {
            PendantSaisieConnexion(cadre, [](QLineEdit& editeur) { QTest::keyClick(&editeur, Qt::Key_Escape); });
        };
        PendantSaisieConnexion(cadre, [&c](QLineEdit& editeur) {
            editeur.setText(c.Saisie);
            QTest::keyClick(&editeur, Qt::Key_Return);
        });
        // The creation row starts at the address; row 1 of order B is 10.0.0.9.
        EXPECT_FALSE(EditerCelluleDirecte(cadre, 1, c.Rang));
        EXPECT_EQ(Messages(), QStringList{refus});
        // The list is unchanged and in its stored order, and no save was made.
        EXPECT_EQ(Directes(), (QStringList{QStringLiteral("10.0.0.9 49300"), QStringLiteral("serveur.lycee 49300")}));
        EXPECT_EQ(Gestion->Sauvegardes, sauvegardes);
    }
}

// Typed cell by cell on the creation row, the sequence goes on after the address and port and
// stops after the designation, column 3.
TEST_F(CadresConnexion, CreationDUneEntreeDirecte) {
    TFrameParamConnexionDansEtab& cadre = CreerCadre();
    const QString saisies[] = {QStringLiteral(" 10.1.2.3\t"), QStringLiteral("49600"), QStringLiteral("Collège ")};
    for (int colonne = 1; colonne <= 3; ++colonne) {
        PendantSaisieConnexion(cadre, [&saisies, colonne](QLineEdit& editeur) {
            editeur.setText(saisies[colonne - 1]);
            QTest::keyClick(&editeur, Qt::Key_Return);
        });
        EXPECT_EQ(EditerCelluleDirecte(cadre, colonne, 0), colonne < 3);
    }
    EXPECT_EQ(Directes(), QStringList{QStringLiteral("10.1.2.3 49600")});
    EXPECT_EQ(TSingletonServeursIP::Liste().EnOrdre().value(0).Designation.ToString(), QStringLiteral("Collège"));
    // The new entry is saved once and selected as data row 1.
    EXPECT_EQ(cadre.ListeConnexionsDirectes()->Liste().LigneSelectionnee(1), 1u);
    EXPECT_EQ(Gestion->Sauvegardes, 1);
    EXPECT_TRUE(Messages().isEmpty());

    // Deleted, saved, the list filled again.
    cadre.ListeConnexionsDirectes()->SurSuppression(cadre.ListeConnexionsDirectes());
    EXPECT_TRUE(Directes().isEmpty());
    EXPECT_EQ(Gestion->Sauvegardes, 2);
    EXPECT_EQ(cadre.ListeConnexionsDirectes()->Liste().NombreLignesSelectionnees(), 0);
}

// A new server typed on the creation row as an administrator does: a press
// on a cell, the keys that end each input; it joins the list and the saved
// file, stays selected, and "Se connecter" goes to it.
TEST_F(CadresConnexion, NouveauServeurSaisiSurLaLigneDeCreation) {
    using F = TFrappeConnexion;
    const struct {
        const char* Cas;
        qint32 ColonnePressee;  // of the grid
        // The inputs in the order their editors open, each with its text (a null one keeps the
        // editor's) and its ending key.
        QList<F> Frappes;
        QString Adresse, Port, Designation;
    } cas[] = {
        {"Entrée",
         0,
         {F{QStringLiteral("10.1.2.3")}, F{QStringLiteral("49601")}, F{QStringLiteral("Collège")}},
         QStringLiteral("10.1.2.3"),
         QStringLiteral("49601"),
         QStringLiteral("Collège")},
        {"Tabulation, le port proposé gardé",
         0,
         {F{QStringLiteral(" serveur.lycee "), Qt::Key_Tab}, F{QString(), Qt::Key_Tab}, F{QStringLiteral("Lycée")}},
         QStringLiteral("serveur.lycee"),
         QStringLiteral("49300"),
         QStringLiteral("Lycée")},
        {"clic sur le port, l'adresse ensuite",
         1,
         {F{QStringLiteral("49602")}, F{QStringLiteral("Annexe")}, F{QStringLiteral("10.1.2.4")}, F{QString()},
          F{QString()}},
         QStringLiteral("10.1.2.4"),
         QStringLiteral("49602"),
         QStringLiteral("Annexe")},
    };
    Client->Activer(kTransportUdp);  // it empties the present servers
    AjouterServeurPresent(7, QStringLiteral("poste7"), QStringLiteral("Base"), 49300, {20, 0, 1, 11});
    TFrameParamConnexionDansEtab& cadre = CreerCadre();
    TZeBStringList& directes = cadre.ListeConnexionsDirectes()->Liste();
    TZeBStringList& presents = cadre.ListeConnexions()->Liste();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        // Rebuilt for each case so that every case starts from an empty direct list; RemplirListes
        // then refreshes both lists.
        TSingletonServeursIP::RecreerServeurs();
        cadre.RemplirListes();
        Demarrage->Etats.clear();
        const qint32 sauvegardes = Gestion->Sauvegardes;
        // Set up before the click because the click runs every input of the sequence inside
        // itself; the timer types into each editor as it appears.
        SaisiesSuccessives(cadre, c.Frappes);
        // The creation row is the last fixed row; the pressed column chooses which cell the
        // sequence opens first.
        QTest::mouseClick(&directes, Qt::LeftButton, {},
                          directes.RectangleCellule(c.ColonnePressee, directes.FixedRows() - 1).center());
        // Every planned input was consumed, so the sequence asked for exactly as many inputs as
        // the case lists.
        EXPECT_EQ(FrappesRestantes(), 0);
        ASSERT_EQ(Directes(), QStringList{c.Adresse + u' ' + c.Port});
        EXPECT_EQ(TSingletonServeursIP::Liste().EnOrdre().value(0).Designation.ToString(), c.Designation);
        EXPECT_EQ(Gestion->Sauvegardes, sauvegardes + 1);
        EXPECT_TRUE(Messages().isEmpty());
        EXPECT_EQ(directes.NombreLignesSelectionnees(), 1);
        ASSERT_TRUE(cadre.BtnConnexion()->isEnabled());
        // "Se connecter" copies the new entry's address and port into the connection information
        // and sets the start-up to ER_Connexion.
        QTest::mouseClick(cadre.BtnConnexion(), Qt::LeftButton);
        EXPECT_EQ(Informations->GetAdresseServeur(), c.Adresse);
        EXPECT_EQ(Informations->GetPortServeur(), c.Port);
        EXPECT_EQ(Demarrage->Etats, QList<TypeEtatRazide>{ER_Connexion});
    }

    // A click in one list empties the other's selection.
    const QPoint premierPresent = presents.RectangleCellule(0, presents.FixedRows()).center();
    const QPoint premiereDirecte = directes.RectangleCellule(0, directes.FixedRows()).center();
    QTest::mouseClick(&presents, Qt::LeftButton, {}, premierPresent);
    EXPECT_EQ(presents.NombreLignesSelectionnees(), 1);
    EXPECT_EQ(directes.NombreLignesSelectionnees(), 0);
    QTest::mouseClick(&directes, Qt::LeftButton, {}, premiereDirecte);
    EXPECT_EQ(directes.NombreLignesSelectionnees(), 1);
    EXPECT_EQ(presents.NombreLignesSelectionnees(), 0);
    EXPECT_TRUE(cadre.BtnConnexion()->isEnabled());
}

TEST_F(CadresConnexion, ServeurSansBaseEnItaliqueEtChoisissable) {
    // A present server with empty host and file: both cells are italic, and the machine cell shows
    // the address built from the last byte, 7.
    AjouterServeurPresent(7, QString(), QString(), 49300, {20, 0, 1, 11});
    TFrameParamConnexionDansEtab& cadre = CreerCadre();
    const std::optional<TServeurPresentVue> serveur = cadre.ServeurPresent(1);
    ASSERT_TRUE(serveur);
    const TApparenceCellule poste = TFrameParamConnexionDansEtab::ApparenceServeurPresent(*serveur, 1);
    const TApparenceCellule base = TFrameParamConnexionDansEtab::ApparenceServeurPresent(*serveur, 2);
    EXPECT_TRUE(poste.Italique && base.Italique);
    EXPECT_EQ(poste.Texte, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(base.Texte, QStringLiteral("Serveur indéterminé ..."));
    // The base cell shows the placeholder text and is merged with the cell that follows it.
    EXPECT_TRUE(base.FusionneeAvecSuivante);

    cadre.ListeConnexions()->Liste().AjouterLigneSelection(1);
    cadre.ConnecterServeurSelectionne();
    EXPECT_EQ(Informations->GetAdresseServeur(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(Informations->GetPortServeur(), QStringLiteral("49300"));
    // Choosing a present server takes its address and listening port and turns automatic
    // reconnection off.
    EXPECT_FALSE(Informations->EstReconnexionAutomatique());
    EXPECT_EQ(Demarrage->Etats, QList<TypeEtatRazide>{ER_Connexion});
}

TEST_F(CadresConnexion, SuspensionEtAucuneSelection) {
    TFrameParamConnexionDansEtab& cadre = CreerCadre();
    cadre.ConnecterServeurSelectionne();
    // With nothing selected, only a box is shown.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Aucun serveur sélectionné!")});
    // Refused by the data server until a moment still to come.
    Gestion->FinSuspension = DateHeureLocale(Horloge.Maintenant().addSecs(60));
    cadre.ConnecterServeurSelectionne();
    EXPECT_EQ(Boites->NombreMessages(), 1);
    EXPECT_TRUE(Boites->DernierMessage().endsWith(QStringLiteral("\r\nVeuillez patienter avant de vous reconnecter.")));
    // Neither attempt changed the start-up's state.
    EXPECT_TRUE(Demarrage->Etats.isEmpty());
}

TEST_F(CadresConnexion, ServeurPlusRecentEnOrange) {
    const struct {
        std::array<quint32, 4> Version;
        std::optional<TColor> Couleur;
    } cas[] = {
        {{20, 0, 1, 11}, std::nullopt},
        {{20, 0, 1, 12}, TFrameParamConnexionDansEtab::kCouleurPlusRecente},
        {{21, 0, 0, 0}, TFrameParamConnexionDansEtab::kCouleurPlusRecente},
        {{20, 0, 1, 10}, TFrameParamConnexionDansEtab::kCouleurPlusAncienne},
    };
    // The automatic-update setting is written into a temporary user hive, and the previous hive is
    // put back at the end of the test.
    const TRegistreConnexionEssai registre;
    // The colours are the same whether automatic update is on or off.
    for (const bool maj : {true, false}) {
        SetMajAutomatiqueActivee(maj);
        ASSERT_EQ(MajAutomatiqueActivee(), maj);
        for (const auto& c : cas) {
            TypeNetVersion version;
            version.NoVersion = c.Version[0];
            version.NoSousVersion = c.Version[1];
            version.NoRelease = c.Version[2];
            version.NoSousRelease = c.Version[3];
            TServeurPresentVue serveur;
            serveur.Fichier = QStringLiteral("Base");
            serveur.Version = NetVersionVersVersion(version);
            const TApparenceCellule cellule = TFrameParamConnexionDansEtab::ApparenceServeurPresent(serveur, 3);
            EXPECT_EQ(cellule.Couleur, c.Couleur) << cellule.Texte.toStdString() << " maj " << maj;
            EXPECT_FALSE(cellule.Italique);
        }
    }
}

// The second creation of the same shortcut reports that it already exists. The file is named after
// the entry's designation.
TEST_F(CadresConnexion, RaccourciGuillemetsPuisExistant) {
    QTemporaryDir bureau;
    DefinirDossierRaccourcis(
        [&bureau](quint8 emplacement) { return emplacement == ERC_Bureau ? bureau.path() : QString(); });
    AjouterDirect(QStringLiteral("10.0.0.5"), QStringLiteral("49500"), QStringLiteral("Lycée"));
    TFrameParamConnexionDansEtab& cadre = CreerCadre();
    cadre.ListeConnexionsDirectes()->Liste().AjouterLigneSelection(1);
    cadre.CreerRaccourciSelectionne();
    cadre.CreerRaccourciSelectionne();
    DefinirDossierRaccourcis(nullptr);
    EXPECT_EQ(Messages(),
              (QStringList{QStringLiteral("Raccourci créé !"), QStringLiteral("Le raccourci existe déjà !")}));
    QFile fichier(QDir(bureau.path()).filePath(QStringLiteral("Connexion au serveur Lycée.desktop")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromUtf8(fichier.readAll()).split(u'\n');
    // The Exec line quotes the program's path, the address and the port separately.
    EXPECT_TRUE(lignes.contains(QStringLiteral("Exec=\"") + QCoreApplication::applicationFilePath() +
                                QStringLiteral("\" \"10.0.0.5\" \"49500\"")));
    EXPECT_TRUE(lignes.contains(QStringLiteral("Comment=Connexion à ZEB Serveur sur le poste \"10.0.0.5\"")));
}

// No shortcut's name ends with a blank: a server without base or
// designation is named by its address.
TEST_F(CadresConnexion, NomsDeRaccourciSansBlancFinal) {
    // Files go to a temporary desktop folder, and the folder function is cleared before the names
    // are read.
    QTemporaryDir bureau;
    DefinirDossierRaccourcis(
        [&bureau](quint8 emplacement) { return emplacement == ERC_Bureau ? bureau.path() : QString(); });
    AjouterServeurPresent(7, QStringLiteral("poste7"), QString(), 49300, {20, 0, 1, 11});
    AjouterServeurPresent(8, QStringLiteral("poste8"), QStringLiteral("Lycée "), 49300, {20, 0, 1, 11});
    AjouterDirect(QStringLiteral("10.0.0.5"), QStringLiteral("49500"), QString());
    TFrameParamConnexionDansEtab& cadre = CreerCadre();
    TZeBStringList& presents = cadre.ListeConnexions()->Liste();
    TZeBStringList& directes = cadre.ListeConnexionsDirectes()->Liste();
    for (const qint32 rang : {1, 2}) {
        presents.ViderSelection();
        presents.AjouterLigneSelection(quint32(rang));
        cadre.CreerRaccourciSelectionne();
    }
    presents.ViderSelection();
    directes.AjouterLigneSelection(1);
    cadre.CreerRaccourciSelectionne();
    DefinirDossierRaccourcis(nullptr);
    QStringList noms = QDir(bureau.path()).entryList(QDir::Files);
    noms.sort();
    // Sorted names: a present server without a base and a direct entry without a designation are
    // named by their addresses, and "Lycée " loses its final blank.
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Connexion au serveur 10.0.0.5.desktop"),
                                 QStringLiteral("Connexion au serveur 10.0.0.7.desktop"),
                                 QStringLiteral("Connexion à la base Lycée.desktop")}));
}

TEST_F(CadresConnexion, PortUdpSaisiSurSonChamp) {
    Client->Activer(kTransportUdp);
    TFrameParamConnexionDansEtab& cadre = CreerCadre();
    PendantSaisieConnexion(cadre, [](QLineEdit& editeur) {
        editeur.setText(QStringLiteral("55300"));
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    // An accepted input sets the client's UDP port and the panel's caption, keeps UDP active,
    // refreshes the screen once and saves once.
    cadre.SaisirPortUdp();
    EXPECT_EQ(Client->PortUdpServeur(), QStringLiteral("55300"));
    EXPECT_EQ(cadre.PanelSaisiePortDEnvoiUDP()->Caption(), QStringLiteral("55300"));
    EXPECT_TRUE(Client->UdpActif());
    EXPECT_EQ(Ecran.EtatsClient, 1);
    EXPECT_EQ(Gestion->Sauvegardes, 1);

    // Cancelled: nothing changes.
    PendantSaisieConnexion(cadre, [](QLineEdit& editeur) { QTest::keyClick(&editeur, Qt::Key_Escape); });
    cadre.SaisirPortUdp();
    EXPECT_EQ(Client->PortUdpServeur(), QStringLiteral("55300"));
    EXPECT_EQ(Gestion->Sauvegardes, 1);

    // "Réinitialiser le port UDP": the first port, UDP up again, saved.
    cadre.BtnDefaut()->OnClick();
    EXPECT_EQ(Client->PortUdpServeur(), QStringLiteral("55200"));
    EXPECT_EQ(cadre.PanelSaisiePortDEnvoiUDP()->Caption(), QStringLiteral("55200"));
    EXPECT_TRUE(Client->UdpActif());
    EXPECT_EQ(Gestion->Sauvegardes, 2);
}

// The out-of-establishment frame's connect buttons stay disabled until their establishment has an
// address.
TEST_F(CadresConnexion, EtablissementsHorsEtablissement) {
    TFrameParamConnexionHorsEtab cadre(&Fenetre, Ecran);
    cadre.SetGestionClient(Gestion.get());
    cadre.show();
    EXPECT_EQ(cadre.LabelCommentaire()->text(),
              QStringLiteral("Coordonnées des serveurs auxquels vous souhaitez vous connecter"));
    EXPECT_FALSE(cadre.Etablissement(1).ButtonConnecter->isEnabled());

    // An empty port takes the data server's default when entered.
    const auto& premier = cadre.Etablissement(1);
    premier.EditAdresseIP->setText(QStringLiteral("relais.exemple.fr"));
    QFocusEvent entree(QEvent::FocusIn);
    // Focus entering an empty port field fills it with the client's TCP port, 49300.
    QApplication::sendEvent(premier.EditPortTCP, &entree);
    EXPECT_EQ(premier.EditPortTCP->text(), QStringLiteral("49300"));
    QFocusEvent sortie(QEvent::FocusOut);
    // Leaving the address field enables establishment 1's button and saves the establishments;
    // both establishment 1 and 2 are then found in the server list.
    QApplication::sendEvent(premier.EditAdresseIP, &sortie);
    EXPECT_TRUE(premier.ButtonConnecter->isEnabled());
    EXPECT_FALSE(cadre.Etablissement(2).ButtonConnecter->isEnabled());
    TXiServeursIP& serveurs = TSingletonServeursIP::Liste();
    ASSERT_TRUE(serveurs.ChercherEtablissement(1));
    EXPECT_EQ(serveurs.Donnees(serveurs.Courant()).NomMachine.ToString(), QStringLiteral("relais.exemple.fr"));
    EXPECT_TRUE(serveurs.ChercherEtablissement(2));
    EXPECT_GE(Gestion->Sauvegardes, 1);

    // A server version set beforehand is still present after connecting to establishment 1.
    Informations->SetVersionServeur(TypeVersion::Creer({1, 2, 3, 4}, QStringLiteral("ZEB")));
    cadre.Connecter(1);
    EXPECT_EQ(Informations->GetAdresseServeur(), QStringLiteral("relais.exemple.fr"));
    EXPECT_EQ(Informations->GetPortServeur(), QStringLiteral("49300"));
    EXPECT_EQ(Informations->GetVersionServeur(), TypeVersion::Creer({1, 2, 3, 4}, QStringLiteral("ZEB")));
    EXPECT_EQ(Demarrage->Etats, QList<TypeEtatRazide>{ER_Connexion});
}
