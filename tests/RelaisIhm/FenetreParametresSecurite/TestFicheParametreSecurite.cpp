// The security parameters panel: the level's texts and the text sent, the
// ranges typed in (Enter once more keeping them) and deleted, the two
// management modes over one list, the stored texts it reads (and those it
// cannot), the relay's hidden list and the panel while the server runs,
// its settings in force readable then.

#include "EssaiFicheSecurite.h"

#include "RelaisIhm/PanneauControle/FichePanneauControleSecuriteClientServeur.h"

#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/ControlesSkin/SkinSlider.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Dessin/ValeurInactiveLisible.h"
#include "Ihm/Groupes/CheckBoxGroupBox.h"
#include "Ihm/Groupes/GroupBox.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Ihm/Pages/SkinPageControl.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"
#include "Relais/Identite/InformationApplicationZEB.h"
#include "ServiceEnPlace.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

const QString kEnteteFicheSecurite = QStringLiteral("version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;"
                                               "BOOLEAN:FiltrageDesApplications:0;");

QString PlageFicheSecurite(const char* debut, const char* fin, const char* liste) {
    return QStringLiteral("IP:%1:%2:ParametreSecuriteClientServeur_%3:ParametreSecuriteClientServeur_Aucune;")
        .arg(QString::fromLatin1(debut), QString::fromLatin1(fin), QString::fromLatin1(liste));
}

using FicheSecurite = EssaiFicheSecurite;

}  // namespace

// Each level: its title, its three lines, its step in bold ("Désactivé" red
// at level 1), and the whole text sent at once.
TEST_F(FicheSecurite, NiveauxEtTexteEnvoye) {
    struct TCas {
        int niveau;
        QString titre, identifiants, journal, tentatives;
    };
    const QString protection = QStringLiteral("- Protection des identifiants et mot de passe des utilisateurs ");
    const QString journal30 = QStringLiteral("- Journalisation de la saturation du serveur et de la liste des dernières "
                                             "connexions toutes les 30 minutes");
    const QString limitation = QStringLiteral("- Limitation du nombre de tentatives de connexion UDP par seconde ");
    const TCas cas[] = {
        {4, QStringLiteral("Niveau élevé"), protection + QStringLiteral("(5 minutes de blocage après 3 essais)"),
         QStringLiteral("- Journalisation de la saturation du serveur et de la liste des dernières connexions "
                        "toutes les 10 minutes"),
         limitation + QStringLiteral("(50)")},
        {1, QStringLiteral("Désactivé"), QStringLiteral("- Aucune protection des identifiants et mots de passe"),
         QStringLiteral("- Aucune journalisation de la saturation du serveur"),
         QStringLiteral("- Aucune protection contre les tentatives de saturation du serveur (dénis de service)")},
        {2, QStringLiteral("Niveau faible"), protection + QStringLiteral("(1 minute de blocage après 5 essais)"),
         journal30, limitation + QStringLiteral("(200)")},
        {3, QStringLiteral("Niveau moyen"), protection + QStringLiteral("(1 minute de blocage après 3 essais)"),
         journal30, limitation + QStringLiteral("(100)")},
    };
    Ouvrir(kEnteteFicheSecurite);
    EXPECT_EQ(Controles().TitreNiveau().text(), QStringLiteral("Niveau moyen"));
    EXPECT_TRUE(Admin->Envoyes.isEmpty()) << "loading sends nothing";
    for (const TCas& c : cas) {
        Controles().Niveau().SetValue(c.niveau);
        EXPECT_EQ(Admin->Envoyes.value(Admin->Envoyes.size() - 1),
                  QStringLiteral("version 1.0;NiveauSecurite:%1;BOOLEAN:GererParInterdiction:1;"
                                 "BOOLEAN:FiltrageDesApplications:0;;")
                      .arg(c.niveau))
            << c.niveau;
        EXPECT_EQ(Controles().TitreNiveau().text(), c.titre);
        EXPECT_EQ(Controles().ProtectionIdentifiants().text(), c.identifiants);
        EXPECT_EQ(Controles().JournalisationSaturation().text(), c.journal);
        EXPECT_EQ(Controles().LimitationTentatives().text(), c.tentatives);
        for (int i = 0; i < 4; ++i) {
            const THvLabel& etape = *Controles().NomNiveau(i + 1).findChild<THvLabel*>();
            EXPECT_EQ(etape.font().bold(), i + 1 == c.niveau) << c.niveau << " " << i + 1;
            EXPECT_EQ(etape.palette().color(QPalette::WindowText),
                      i == 0 && c.niveau == 1 ? QColor(0xE3, 0, 0) : QColor(0, 0, 0))
                << c.niveau << " " << i + 1;
        }
    }
    EXPECT_EQ(Admin->Envoyes.size(), 4);
}

// Ranges typed in the creation row, bound after bound: a range is kept only
// once both bounds are addresses; an invalid bound says so and keeps nothing.
TEST_F(FicheSecurite, SaisieDesPlages) {
    struct TCas {
        const char* nom;
        QStringList textes;
        QStringList lignes;    // the privileged list afterwards
        QStringList messages;  // the boxes shown
    };
    const TCas cas[] = {
        {"une plage", {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.9")}, {QStringLiteral("10.0.0.1-10.0.0.9")}, {}},
        {"première adresse invalide", {QStringLiteral("10.0.0.300")}, {}, {QStringLiteral("Adresse invalide")}},
        {"deuxième adresse invalide", {QStringLiteral("10.0.0.1"), QStringLiteral("abc")}, {},
         {QStringLiteral("Adresse invalide")}},
    };
    for (const TCas& c : cas) {
        Boites->OublierBoites();
        Admin->Envoyes.clear();
        Ouvrir(kEnteteFicheSecurite);
        TListeAdressesSecurite& privilegiees = Controles().Privilegiees();
        Saisir(privilegiees, c.textes);
        EXPECT_EQ(Lignes(privilegiees), c.lignes) << c.nom;
        // The last address's cell starts with the first one.
        if (c.textes.size() == 2) {
            EXPECT_EQ(TextesInitiaux, (QStringList{QString(), QStringLiteral("10.0.0.1")})) << c.nom;
        }
        EXPECT_TRUE(privilegiees.PremiereAdresseEnAttente().isEmpty()) << c.nom;
        QStringList messages;
        for (const auto& boite : Boites->Boites()) messages << boite.Texte;
        EXPECT_EQ(messages, c.messages) << c.nom;
        EXPECT_EQ(Admin->Envoyes.value(Admin->Envoyes.size() - 1),
                  c.lignes.isEmpty() ? QString()
                                     : kEnteteFicheSecurite + PlageFicheSecurite("10.0.0.1", "10.0.0.9", "AdressePrivilegiee") +
                                           QStringLiteral(";"))
            << c.nom;
    }
}

// Each address list's creation row typed as an administrator does (a press,
// the first address, Enter, the last, Enter), then Enter once more: it lands
// on the list, never on a control of the panel; the range stays, nothing
// more is sent.
TEST_F(FicheSecurite, UneEntreeDePlusGardeLaPlageSaisie) {
    const QString filtrage =
        QString(kEnteteFicheSecurite).replace(QStringLiteral("Applications:0"), QStringLiteral("Applications:1"));
    const struct {
        const char* Liste;
        TListeAdressesSecurite& (TControlesFicheSecurite::*Trouver)() const;
    } listes[] = {
        {"adresses privilégiées", &TControlesFicheSecurite::Privilegiees},
        {"adresses interdites", &TControlesFicheSecurite::Interdites},
        {"postes des clients", &TControlesFicheSecurite::PostesNet},
        {"postes des relais", &TControlesFicheSecurite::PostesRelais},
    };
    for (const auto& l : listes) {
        SCOPED_TRACE(l.Liste);
        Boites->OublierBoites();
        Ouvrir(filtrage);
        Fiche->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Fiche.get()));
        TListeAdressesSecurite& liste = (Controles().*l.Trouver)();
        ASSERT_TRUE(liste.isVisible() && liste.isEnabled());
        Saisir(liste, {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.9")});
        EXPECT_EQ(Lignes(liste), QStringList{QStringLiteral("10.0.0.1-10.0.0.9")});
        const qsizetype envois = Admin->Envoyes.size();
        EXPECT_EQ(envois, 1);
        EXPECT_EQ(QApplication::focusWidget(), &liste.Liste());
        QWidget* const focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : Fiche.get(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Lignes(liste), QStringList{QStringLiteral("10.0.0.1-10.0.0.9")});
        EXPECT_EQ(Admin->Envoyes.size(), envois);
        EXPECT_FALSE(ControleDynamiqueSaisie());
        EXPECT_TRUE(Boites->Boites().isEmpty());
        Admin->Envoyes.clear();
    }
}

// The selected range deleted by the Delete key: the text sent without it.
TEST_F(FicheSecurite, SuppressionDUnePlage) {
    Ouvrir(kEnteteFicheSecurite + PlageFicheSecurite("10.0.0.1", "10.0.0.9", "AdressePrivilegiee") +
           PlageFicheSecurite("10.0.0.20", "10.0.0.29", "AdressePrivilegiee") + QStringLiteral(";"));
    TListeAdressesSecurite& privilegiees = Controles().Privilegiees();
    ASSERT_EQ(Lignes(privilegiees), (QStringList{QStringLiteral("10.0.0.1-10.0.0.9"), QStringLiteral("10.0.0.20-10.0.0.29")}));
    TZeBStringList& l = privilegiees.Liste();
    QTest::mouseClick(&l, Qt::LeftButton, {}, l.RectangleCellule(0, l.FixedRows()).center());
    QTest::keyClick(&l, Qt::Key_Delete);
    EXPECT_EQ(Lignes(privilegiees), QStringList{QStringLiteral("10.0.0.20-10.0.0.29")});
    EXPECT_EQ(Admin->Envoyes,
              QStringList{kEnteteFicheSecurite + PlageFicheSecurite("10.0.0.20", "10.0.0.29", "AdressePrivilegiee") + QStringLiteral(";")});
}

// Management by authorisation shows the controlled ranges in the list of
// the forbidden ones, and keeps both in the text.
TEST_F(FicheSecurite, GestionParAutorisation) {
    const QString interdite = PlageFicheSecurite("203.0.113.5", "203.0.113.5", "AdresseInderdite");
    const QString controlee = PlageFicheSecurite("172.16.0.1", "172.16.0.254", "AdresseControlee");
    Ouvrir(kEnteteFicheSecurite + interdite + controlee + QStringLiteral(";"));
    TListeAdressesSecurite& liste = Controles().Interdites();
    EXPECT_EQ(liste.Genre(), quint32(ParametreSecuriteClientServeur_AdresseInderdite));
    EXPECT_EQ(Lignes(liste), QStringList{QStringLiteral("203.0.113.5-203.0.113.5")});

    Controles().GestionParAutorisation().Click();
    EXPECT_EQ(liste.Genre(), quint32(ParametreSecuriteClientServeur_AdresseControlee));
    EXPECT_EQ(Lignes(liste), QStringList{QStringLiteral("172.16.0.1-172.16.0.254")});
    // Written in list order: controlled (2) before forbidden (4).
    EXPECT_EQ(Admin->Envoyes, QStringList{QString(kEnteteFicheSecurite).replace(QStringLiteral("Interdiction:1"),
                                                                            QStringLiteral("Interdiction:0")) +
                                          controlee + interdite + QStringLiteral(";")});
    // A range typed now is a controlled one.
    Saisir(liste, {QStringLiteral("172.17.0.1"), QStringLiteral("172.17.0.2")});
    EXPECT_TRUE(Admin->Envoyes.last().contains(PlageFicheSecurite("172.17.0.1", "172.17.0.2", "AdresseControlee")));
}

// Stored texts read back: what the panel writes again (the same text for
// one it wrote), and the creation state for one it cannot read, journalled.
TEST_F(FicheSecurite, TextesLus) {
    const QString complet =
        QStringLiteral("version 1.0;NiveauSecurite:2;BOOLEAN:GererParInterdiction:0;BOOLEAN:FiltrageDesApplications:1;") +
        PlageFicheSecurite("172.16.0.1", "172.16.0.254", "AdresseControlee") +
        PlageFicheSecurite("10.0.0.1", "10.0.0.9", "AdressePrivilegiee") +
        PlageFicheSecurite("192.0.2.1", "192.0.2.2", "AdresseServeur") +
        PlageFicheSecurite("198.51.100.1", "198.51.100.50", "AdresseServeurHttp") +
        QStringLiteral("IP:::ParametreSecuriteClientServeur_AdresseServeurHttp:ParametreSecuriteClientServeur_AdresseClient;"
                       "IP:::ParametreSecuriteClientServeur_AdresseRazide:ParametreSecuriteClientServeur_AdresseClient;;");
    const QString defaut = kEnteteFicheSecurite + QStringLiteral(";");
    struct TCas {
        const char* nom;
        QString stocke;
        QString relu;
        bool journalise;
    };
    const TCas cas[] = {
        {"texte complet", complet, complet, false},
        {"ordre des listes et adresse normalisée",
         kEnteteFicheSecurite + PlageFicheSecurite("10.0.0.1", "10.0.0.9", "AdresseInderdite") +
             PlageFicheSecurite("010.0.0.2", "10.0.0.3", "AdressePrivilegiee") + QStringLiteral(";"),
         kEnteteFicheSecurite + PlageFicheSecurite("10.0.0.2", "10.0.0.3", "AdressePrivilegiee") +
             PlageFicheSecurite("10.0.0.1", "10.0.0.9", "AdresseInderdite") + QStringLiteral(";"),
         false},
        {"pas de version", QStringLiteral("version 2.0;NiveauSecurite:4;"), defaut, false},
        {"texte vide", QString(), defaut, false},
        {"niveau non entier", QStringLiteral("version 1.0;NiveauSecurite:quatre;BOOLEAN:FiltrageDesApplications:1;"),
         defaut, true},
        {"borne qui n'est pas une adresse",
         QStringLiteral("version 1.0;NiveauSecurite:4;") + PlageFicheSecurite("10.0.0.1", "x", "AdressePrivilegiee"), defaut,
         true},
    };
    for (const TCas& c : cas) {
        Journaux.Journaux->Evenements.clear();
        TFicheParametreSecuriteClientServeur& fiche = Ouvrir(c.stocke);
        EXPECT_EQ(fiche.ProduireParametres(), c.relu) << c.nom;
        EXPECT_EQ(Journaux.Journaux->Evenements.size(), c.journalise ? 1 : 0) << c.nom;
        if (c.journalise) {
            EXPECT_TRUE(Journaux.Journaux->Evenements.value(0).contains(c.stocke)) << c.nom;
        }
        EXPECT_TRUE(Admin->Envoyes.isEmpty()) << c.nom;
    }
    // The prohibitions of the complete text tick their boxes.
    Ouvrir(complet);
    EXPECT_TRUE(Controles().InterdireClientNet().Checked());
    EXPECT_TRUE(Controles().InterdireClientRelais().Checked());
    EXPECT_TRUE(Controles().Filtrage().CBChecked());
    EXPECT_EQ(Controles().Niveau().Value(), 2);
}

// In the relay the relay addresses' label, list and box are never visible.
TEST_F(FicheSecurite, ListeDuRelaisCachee) {
    for (const bool razide : {false, true}) {
        const Ref<TInformationApplicationZEB> identite = CreerRef<TInformationApplicationZEB>(
            QStringLiteral("ZEB"), QStringLiteral("Razide ZEB"), 3, razide ? QStringLiteral("RAZIDE") : QStringLiteral("CLIENT"));
        const TServiceEnPlace identiteEnPlace(IInformationApplication::IID,
                                              static_cast<IInformationApplication*>(identite.get()));
        Ouvrir(kEnteteFicheSecurite);
        Controles().Filtrage().SetCBChecked(true);
        const TControlesFicheSecurite c = Controles();
        for (const QWidget* controle : QList<QWidget*>{&c.LibellePostesRelais(), &c.PostesRelais(), &c.InterdireClientRelais()})
            EXPECT_EQ(controle->isVisible(), !razide) << controle->objectName().toStdString();
        EXPECT_TRUE(Controles().PostesNet().isVisible());
        Fiche.reset();
    }
}

// Editing only while the server is stopped; the filtering lists only with
// the filtering ticked.
TEST_F(FicheSecurite, ActivationDesControles) {
    const QString filtrage = QString(kEnteteFicheSecurite).replace(QStringLiteral("Applications:0"), QStringLiteral("Applications:1"));
    Ouvrir(filtrage, true);
    const TControlesFicheSecurite c = Controles();
    const QList<QWidget*> edition{&c.Niveau(), &c.Privilegiees(), &c.Interdites(), &c.PostesNet(), &c.PostesRelais(),
                                  &c.GestionParInterdiction(), &c.GestionParAutorisation(), &c.InterdireClientNet(),
                                  &c.InterdireClientRelais()};
    for (const QWidget* controle : edition) EXPECT_FALSE(controle->isEnabled()) << controle->objectName().toStdString();
    EXPECT_FALSE(Controles().Filtrage().CaseACocher().isEnabled());

    Serveur->Actif = false;
    Fiche->Actualiser();
    for (const QWidget* controle : edition) EXPECT_TRUE(controle->isEnabled()) << controle->objectName().toStdString();
    auto& groupe = Controles().Filtrage();
    groupe.CaseACocher().Click();
    EXPECT_FALSE(Controles().PostesNet().isEnabled());
    EXPECT_FALSE(Controles().InterdireClientNet().isEnabled());
    EXPECT_EQ(Admin->Envoyes, QStringList{kEnteteFicheSecurite + QStringLiteral(";")});
}

// Locked in service, the settings in force keep their text readable: the
// level's name, title and lines, the management mode chosen, the filtering
// and, while it filters, the client's prohibitions; the other choices grey.
// The marks follow the settings as they change.
TEST_F(FicheSecurite, ReglagesEnVigueurLisiblesEnService) {
    const QString filtrage = QString(kEnteteFicheSecurite).replace(QStringLiteral("Applications:0"), QStringLiteral("Applications:1"));
    Ouvrir(filtrage, true);
    const TControlesFicheSecurite c = Controles();
    const auto lisibles = [&] {
        const std::pair<const char*, QWidget*> controles[] = {
            {"Désactivé", c.NomNiveau(1).findChild<THvLabel*>()}, {"Faible", c.NomNiveau(2).findChild<THvLabel*>()},
            {"Moyen", c.NomNiveau(3).findChild<THvLabel*>()},     {"Élevé", c.NomNiveau(4).findChild<THvLabel*>()},
            {"titre", &c.TitreNiveau()},                            {"lignes", &c.LimitationTentatives()},
            {"interdiction", &c.GestionParInterdiction()},        {"autorisation", &c.GestionParAutorisation()},
            {"filtrage", &c.Filtrage().CaseACocher()},             {"net", &c.InterdireClientNet()},
            {"relais", &c.InterdireClientRelais()}};
        QStringList noms;
        for (const auto& [nom, controle] : controles)
            if (ValeurLisibleInactive(*controle)) noms << QString::fromUtf8(nom);
        return noms;
    };
    EXPECT_EQ(lisibles(), (QStringList{QStringLiteral("Moyen"), QStringLiteral("titre"), QStringLiteral("lignes"),
                                       QStringLiteral("interdiction"), QStringLiteral("filtrage"),
                                       QStringLiteral("net"), QStringLiteral("relais")}));
    EXPECT_FALSE(c.GestionParInterdiction().isEnabled());
    EXPECT_EQ(c.GestionParInterdiction().CouleurLegende(), c.GestionParInterdiction().CouleurPolice());
    EXPECT_EQ(c.GestionParAutorisation().CouleurLegende(), THvCustomCBRB::kCouleurDesactive);

    Serveur->Actif = false;
    Fiche->Actualiser();
    c.Niveau().SetValue(1);
    c.GestionParAutorisation().Click();
    c.Filtrage().CaseACocher().Click();
    EXPECT_EQ(lisibles(), (QStringList{QStringLiteral("Désactivé"), QStringLiteral("titre"), QStringLiteral("lignes"),
                                       QStringLiteral("autorisation"), QStringLiteral("filtrage")}));
}

// The connections' tab hides the level and the help button, and gives the
// control panel the level and the service's report; its refresh reads the
// report again.
TEST_F(FicheSecurite, OngletDesConnexions) {
    const auto rapport = [](const char* machine) {
        return QStringLiteral("IPPosteConnecte?%1;10.0.0.5;%2;10:20:31;0;3;?PosteConnecteIdentifie??DateHeureSaturation??")
            .arg(BlackListageClientServeur_RS_PasEnBlackListe.Texte(), QString::fromLatin1(machine));
    };
    Admin->Rapport = rapport("POSTE-A");
    Ouvrir(kEnteteFicheSecurite);
    Controles().Niveau().SetValue(4);
    auto& pages = Controles().Pages();
    QWidget& niveau = Controles().GroupeNiveau();
    auto& titre = Controles().Titre();
    EXPECT_TRUE(niveau.isVisible());
    EXPECT_TRUE(titre.Bouton(TBoutonTitre::Aide));
    pages.SetTabIndex(1);
    EXPECT_FALSE(niveau.isVisible());
    EXPECT_FALSE(titre.Bouton(TBoutonTitre::Aide));
    TFichePanneauControleSecuriteClientServeur& controle = Fiche->PanneauControle();
    EXPECT_EQ(controle.NiveauSecurite(), 4);
    ASSERT_EQ(controle.TablePostesConnectes().NombreArticles(), 1);
    EXPECT_EQ(controle.TablePostesConnectes().Donnees(1).IdentifiantMachine, QStringLiteral("POSTE-A"));

    Admin->Rapport = rapport("POSTE-B");
    controle.SurRafraichir();
    ASSERT_EQ(controle.TablePostesConnectes().NombreArticles(), 1);
    EXPECT_EQ(controle.TablePostesConnectes().Donnees(1).IdentifiantMachine, QStringLiteral("POSTE-B"));
    pages.SetTabIndex(0);
    EXPECT_TRUE(niveau.isVisible());
    EXPECT_TRUE(titre.Bouton(TBoutonTitre::Aide));
}

// The panel freed while a range is typed (the main window's lock takes it
// away): the input ends, nothing is sent, nothing is touched afterwards.
TEST_F(FicheSecurite, PanneauLibereePendantLaSaisie) {
    Ouvrir(kEnteteFicheSecurite);
    TZeBStringList& liste = Controles().Privilegiees().Liste();
    const QPoint point = liste.RectangleCellule(0, liste.FixedRows() - 1).center();
    QMetaObject::invokeMethod(qApp, [this] { Fiche.reset(); }, Qt::QueuedConnection);
    QMouseEvent appui(QEvent::MouseButtonPress, point, liste.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&liste, &appui);
    EXPECT_EQ(Fiche, nullptr);
    EXPECT_TRUE(Admin->Envoyes.isEmpty());
}

// Each step's name stands centred under the slider's stop for that level.
TEST_F(FicheSecurite, NomsDesNiveauxSousLeursArrets) {
    TFicheParametreSecuriteClientServeur& fiche = Ouvrir(QString());
    THvbsSkinSlider& glissiere = Controles().Niveau();
    for (int niveau = 1; niveau <= 4; ++niveau) {
        SCOPED_TRACE(niveau);
        THvSkinPanel& texte = Controles().NomNiveau(niveau);
        const int arret = glissiere.mapTo(&fiche, QPoint(glissiere.CentreArret(niveau), 0)).x();
        const QRect nom(texte.mapTo(&fiche, QPoint(0, 0)), texte.size());
        EXPECT_LE(std::abs(nom.center().x() - arret), 1);
        EXPECT_GT(nom.top(), glissiere.mapTo(&fiche, QPoint(0, glissiere.height() - 1)).y());
        // The thumb stands at that stop for that level.
        glissiere.SetValue(niveau);
        EXPECT_LE(std::abs(glissiere.Curseur().center().x() - glissiere.CentreArret(niveau)), 1);
    }
}
