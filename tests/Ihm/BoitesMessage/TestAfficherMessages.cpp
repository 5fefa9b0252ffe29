// The program-wide message functions with windows: the mask table, the box
// each type shows and its answers, boxes not shown, a control lent as the
// content (put back also when the box goes first), the self-closing box,
// and the service that the layers below reach them through.

#include "Ihm/BoitesMessage/RepondeurBoites.h"

#include "HarnaisIhm/Contraste.h"
#include "Ihm/Bandeaux/PanelTitre.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "Ihm/Activation/Frame.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/BoitesMessage/AfficherMessages.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Dessin/RetaillageObjet.h"
#include "Ihm/BoitesMessage/BoitesNCheckBox.h"
#include "Ihm/BoitesMessage/FileMessages.h"
#include "Ihm/BoitesMessage/ServicesInterfaceUtilisateurIhm.h"
#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Objets/Services/BoitesMessage.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

TEST(AfficherMessages, TableDesMasques) {
    const struct {
        quint8 Masque;
        THvBDBoutons Attendu;
    } cas[] = {
        {0x00, {}},
        {0x03, {HvBYes, HvBNo}},
        {0x0C, {HvBOK, HvBCancel}},
        {0x08, {HvBFermer}},
        {0x0E, {HvBNo, HvBCancel, HvBFermer}},
        {0x10, {HvBRetry}},
        {0x20, {}},
        {0xC0, {HvBYesToAll, HvBNoToAll}},
        {0xFF, {HvBYes, HvBNo, HvBCancel, HvBFermer, HvBRetry, HvBYesToAll, HvBNoToAll}},
    };
    // The mask goes into the failure message. The expected values show that bits do not map one to
    // one: 0x08 alone gives Fermer, 0x0C gives OK and Cancel, and 0x20 gives no button.
    for (const auto& c : cas) EXPECT_EQ(BoutonsDeMasque(c.Masque), c.Attendu) << int(c.Masque);
}

// With display off, no box may show; the responder would escape any box that did, and its journal
// has to stay empty. Types 3 and 4 answer 1; the others, unknown types included, answer 6.
TEST(AfficherMessages, NonAfficheRepondSansRienMontrer) {
    TRepondeurBoites repondeur([](THvCustomBoiteDeDialogue& boite) { boite.Echapper(); });
    const struct {
        quint8 Type;
        qint32 Reponse;
    } cas[] = {{0, 6}, {1, 6}, {2, 6}, {3, 1}, {4, 1}, {5, 6}, {255, 6}};
    for (const auto& c : cas)
        EXPECT_EQ(AfficherMessageIhm(false, QStringLiteral("texte"), {}, c.Type, 0x03, nullptr, false, true), c.Reponse)
            << int(c.Type);
    EXPECT_TRUE(repondeur.Journal.isEmpty());
}

// How a test answers the box.
enum class TReponse { Echap, Fermer, Oui };

// One parameterised case: the message type, the button mask passed in, how the test answers, the
// buttons expected on the box and the expected return value.
struct TypeCasMessage {
    const char* Nom;
    quint8 Type, Masque;
    TReponse Reponse;
    THvBDBoutons Boutons;  // the buttons the box shows
    qint32 Attendu;
};

// Information and help boxes ignore the mask and show only Fermer. Escape answers 7 under Yes/No
// and 2 under OK/Cancel, and a box without buttons returns 1.
const TypeCasMessage kCasMessages[] = {
    {"Confirmation_OuiNon_Echap", 1, 0x03, TReponse::Echap, {HvBYes, HvBNo}, 7},
    {"Confirmation_OuiNon_Oui", 1, 0x03, TReponse::Oui, {HvBYes, HvBNo}, 6},
    {"Confirmation_ValiderAnnuler_Echap", 1, 0x0C, TReponse::Echap, {HvBOK, HvBCancel}, 2},
    {"Information_MasqueIgnore", 0, 0x03, TReponse::Fermer, {HvBFermer}, 1},
    {"Erreur_Fermer", 3, 0x08, TReponse::Fermer, {HvBFermer}, 1},
    {"Simple_SansBouton_Echap", 2, 0x00, TReponse::Echap, {}, 1},
    {"Aide_Echap", 4, 0x03, TReponse::Echap, {HvBFermer}, 1},
    {"Type200_CommeSimple", 200, 0x03, TReponse::Oui, {HvBYes, HvBNo}, 6},
};

class AfficherMessageType : public ::testing::TestWithParam<TypeCasMessage> {};

TEST_P(AfficherMessageType, BoiteBoutonsEtReponse) {
    const TypeCasMessage& cas = GetParam();
    THvBDBoutons montres;
    QString message, titreMessage;
    // Everything is read before the answer, because the answer closes the box.
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) {
        montres = boite.Boutons();
        // Only INCheckBoxable boxes expose their texts. For any other box the message stays empty
        // and the check on the message fails.
        if (auto* ncheckbox = dynamic_cast<INCheckBoxable*>(&boite)) {
            message = ncheckbox->Texte(TFrameNCheckBox::TexteMessage);
            titreMessage = ncheckbox->Texte(TFrameNCheckBox::TitreMessage);
        }
        switch (cas.Reponse) {
            case TReponse::Echap:
                QTest::keyClick(&boite, Qt::Key_Escape);
                break;
            case TReponse::Fermer:
                QTest::mouseClick(boite.Bouton(HvBFermer), Qt::LeftButton);
                break;
            case TReponse::Oui:
                QTest::mouseClick(boite.Bouton(HvBYes), Qt::LeftButton);
                break;
        }
    });
    EXPECT_EQ(AfficherMessageIhm(true, QStringLiteral("Le message"), QStringLiteral("Le titre"), cas.Type,
                                 cas.Masque, nullptr, false, true),
              cas.Attendu);
    // Exactly one box shows for each call.
    EXPECT_EQ(repondeur.Journal.size(), 1);
    EXPECT_EQ(montres, cas.Boutons);
    EXPECT_EQ(message, QStringLiteral("Le message"));
    // The title goes into the message for information and confirmation
    // boxes, into the band for the others.
    const bool titreDansLeMessage = cas.Type == 0 || cas.Type == 1 || cas.Type == 3;
    EXPECT_EQ(titreMessage, titreDansLeMessage ? QStringLiteral("Le titre") : QString());
    if (!titreDansLeMessage) {
        EXPECT_EQ(repondeur.Journal.value(0), QStringLiteral("Le titre"));
    }
}

// Each instance is named after the case's Nom, so the names have to stay valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Cas, AfficherMessageType, ::testing::ValuesIn(kCasMessages),
                         [](const auto& info) { return std::string(info.param.Nom); });

TEST(AfficherMessages, ControlePreteEtRendu) {
    QWidget parent;
    auto* controle = new QWidget(&parent);
    controle->setGeometry(5, 6, 250, 120);
    QSize contenu;
    QWidget* parentPendant = nullptr;
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) {
        // The box's client area takes the size of the lent control: 250 × 120.
        contenu = QSize(boite.ClientWidth(), boite.ClientHeight());
        parentPendant = controle->parentWidget();
        EXPECT_EQ(controle->size(), QSize(250, 120));
        boite.Echapper();
    });
    // Escape on a Yes/No confirmation answers 7.
    EXPECT_EQ(AfficherMessageIhm(true, {}, {}, BM_Confirmation, 0x03, controle, false, true), 7);
    EXPECT_EQ(contenu, QSize(250, 120));
    EXPECT_NE(parentPendant, &parent);
    // After the call the control is back with its own parent, at its old place (5, 6).
    EXPECT_EQ(controle->parentWidget(), &parent);
    EXPECT_EQ(controle->geometry(), QRect(5, 6, 250, 120));

    // Freed while it waits: the control comes back all the same.
    TRepondeurBoites destructeur([](THvCustomBoiteDeDialogue& boite) { delete &boite; });
    // A box freed while it is waiting makes the call return 0, and the control still goes back to
    // its parent.
    EXPECT_EQ(AfficherMessageIhm(true, {}, {}, BM_Titre, 0x03, controle, false, false), 0);
    EXPECT_EQ(controle->parentWidget(), &parent);
}

TEST(AfficherMessages, ConfirmationSansAttendreEstLiberee) {
    // Shown at once (it does not queue), and freed once closed.
    TRepondeurBoites repondeur([](THvCustomBoiteDeDialogue& boite) { boite.Echapper(); });
    // The final false does not stop the box showing or the answer coming back. No dialog is left
    // among the top-level windows afterwards.
    EXPECT_EQ(AfficherMessageIhm(true, QStringLiteral("?"), {}, BM_Confirmation, 0x03, nullptr, false, false), 7);
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<THvCustomBoiteDeDialogue*>(fenetre), nullptr);
}

TEST(AfficherMessages, AvecDelaiSeFermeSeule) {
    THorlogeManuelle horloge;
    TMinuteursManuels minuteurs(horloge);
    // Advancing the manual timers by the full 5000 ms delay closes the box from inside its own
    // wait. No timer remains afterwards.
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue&) { minuteurs.Avancer(5000); });
    AfficherMessageAvecDelaiIhm(QStringLiteral("Bientôt fermé"), {}, 5000, BM_Erreur, 0x08, true, minuteurs);
    EXPECT_EQ(repondeur.Journal.size(), 1);
    EXPECT_EQ(minuteurs.NombreActifs(), 0);
}

TEST(AfficherMessages, LargeurAjusteeAuxTextes) {
    const QFont police = PolicePoints(QStringLiteral("Arial"), 9);
    const QFont gras = PolicePoints(QStringLiteral("Arial"), 9, fsBold);
    const QString longue(60, u'm');
    const QString moyenne(40, u'm');
    // Each line is measured in Arial 9 and 30 is added. The 60-letter line has to exceed 300, the
    // floor, or the cases below could not show the width growing.
    const int largeurLongue = THvRetaillageObjet::LargeurTexteSelonPolice(police, longue) + 30;
    ASSERT_GT(largeurLongue, 300);
    const struct {
        const char* Nom;
        QString Texte, Titre;
        int Attendu;
    } cas[] = {
        {"court: 300", QStringLiteral("Bonjour"), QStringLiteral("Titre"), 300},
        {"vide: 300", {}, {}, 300},
        {"ligne la plus large", QStringLiteral("court\r\n") + longue + QStringLiteral("\r\nfin"), {}, largeurLongue},
        {"retours seuls", QStringLiteral("court\r") + longue + QStringLiteral("\nfin"), {}, largeurLongue},
        {"titre en gras", QStringLiteral("court"), longue,
         THvRetaillageObjet::LargeurTexteSelonPolice(gras, longue) + 30},
        {"texte plus large que le titre", longue, moyenne, largeurLongue},
    };
    // Line breaks as "\r\n", a lone "\r" or a lone "\n" all split lines, and the widest line
    // counts. The title is measured in bold, and the wider of the title and the text wins.
    for (const auto& c : cas) EXPECT_EQ(LargeurAjustee(c.Texte, c.Titre), c.Attendu) << c.Nom;

    // The box takes it; without the flag it keeps its own.
    int largeur = 0;
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) {
        largeur = dynamic_cast<INCheckBoxable&>(boite).Largeur();
        boite.Echapper();
    });
    // The seventh argument chooses the fitted width; without it the box keeps kLargeurDefaut.
    AfficherMessageIhm(true, longue, {}, BM_Titre, 0x08, nullptr, true, true);
    EXPECT_EQ(largeur, largeurLongue);
    AfficherMessageIhm(true, longue, {}, BM_Titre, 0x08, nullptr, false, true);
    EXPECT_EQ(largeur, TFrameNCheckBox::kLargeurDefaut);
}

TEST(AfficherMessages, BoiteSimpleAvecUnBoutonValider) {
    THvBDBoutons montres;
    QString texte, titre = QStringLiteral("?");
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) {
        montres = boite.Boutons();
        texte = dynamic_cast<INCheckBoxable&>(boite).Texte(TFrameNCheckBox::TexteMessage);
        titre = boite.Caption();
        QTest::mouseClick(boite.Bouton(HvBOK), Qt::LeftButton);
    });
    // The simple box shows only OK, has an empty caption and returns kReponseValider.
    EXPECT_EQ(AfficherMessageSimpleIhm(QStringLiteral("La colonne existe déjà")), kReponseValider);
    EXPECT_EQ(montres, THvBDBoutons{HvBOK});
    EXPECT_EQ(texte, QStringLiteral("La colonne existe déjà"));
    EXPECT_TRUE(titre.isEmpty());
}

// The public functions with every argument, through the service.
class MessagesPublics : public ::testing::Test {
protected:
    MessagesPublics() : FMinuteurs(FHorloge) {
        // Forced install with the manual timers, so that delay boxes close under Avancer. The
        // destructor uninstalls, so later tests start with no service.
        EXPECT_TRUE(InstallerServicesInterfaceUtilisateurIhm({}, FMinuteurs, true));
    }
    ~MessagesPublics() override { DesinstallerServicesInterfaceUtilisateurIhm(); }

    THorlogeManuelle FHorloge;
    TMinuteursManuels FMinuteurs;
};

TEST_F(MessagesPublics, ArgumentsDeLaFormeComplete) {
    TRepondeurBoites repondeur([](THvCustomBoiteDeDialogue& boite) { boite.Echapper(); });
    // Not shown: the answer of a box not shown, nothing on screen.
    EXPECT_EQ(AfficherMessage(false, QStringLiteral("?"), {}, BM_Information, kBoutonFermer), kReponseOui);
    EXPECT_EQ(AfficherMessage(false, QStringLiteral("?"), {}, BM_Erreur, kBoutonFermer), kReponseValider);
    EXPECT_TRUE(repondeur.Journal.isEmpty());
    // A control as the content, lent for the call.
    QWidget parent;
    auto* controle = new QWidget(&parent);
    controle->resize(250, 120);
    // Escape on the Yes/No confirmation gives kReponseNon, and the lent control returns to its
    // parent.
    EXPECT_EQ(AfficherMessage(true, {}, {}, BM_Confirmation, kBoutonOui | kBoutonNon, controle), kReponseNon);
    EXPECT_EQ(controle->parentWidget(), &parent);
    EXPECT_EQ(repondeur.Journal.size(), 1);
}

TEST_F(MessagesPublics, AvecDelaiSansAttendreRevientAussitot) {
    bool revenu = false;
    bool revenuAvantAffichage = false;
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue&) {
        revenuAvantAffichage = revenu;
        FMinuteurs.Avancer(5000);
    });
    // Without waiting, the call returns before the box shows, and the journal is still empty.
    AfficherMessageAvecDelai(QStringLiteral("Connexion perdue"), {}, 5000, BM_Information, kBoutonFermer, false);
    revenu = true;
    EXPECT_TRUE(repondeur.Journal.isEmpty());
    // Shown at the next pass of the event loop, closed by its delay, freed.
    for (int passe = 0; passe < 100 && repondeur.Journal.isEmpty(); ++passe)
        QCoreApplication::processEvents();
    EXPECT_EQ(repondeur.Journal.size(), 1);
    EXPECT_TRUE(revenuAvantAffichage);
    EXPECT_TRUE(MessagesIhm::FileMessages().isEmpty());
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<THvCustomBoiteDeDialogue*>(fenetre), nullptr);

    // Waited for: the call returns once the delay has closed it.
    revenu = false;
    AfficherMessageAvecDelai(QStringLiteral("Connexion perdue"), {}, 5000, BM_Information, kBoutonFermer, true);
    EXPECT_EQ(repondeur.Journal.size(), 2);
    // When waited for, the box shows before the call returns.
    EXPECT_FALSE(revenuAvantAffichage);
    // The transports' order of the buttons and the type still reaches it.
    AfficherMessageAvecDelai(QStringLiteral("Erreur réseau"), {}, 5000, kBoutonFermer, BM_Information);
    EXPECT_EQ(repondeur.Journal.size(), 3);
}

TEST(ServicesInterfaceUtilisateurIhm, InstalleEtAtteintParLesCouchesDuDessous) {
    // The offscreen platform has no display: nothing is installed unless forced.
    EXPECT_FALSE(InstallerServicesInterfaceUtilisateurIhm());
    ASSERT_TRUE(InstallerServicesInterfaceUtilisateurIhm({}, FabriqueMinuteursSysteme(), true));
    // A second forced install fails while the first is still in place.
    EXPECT_FALSE(InstallerServicesInterfaceUtilisateurIhm({}, FabriqueMinuteursSysteme(), true));
    bool enCours = false;
    TRepondeurBoites repondeur([&](THvCustomBoiteDeDialogue& boite) {
        enCours = GetServicesInterfaceUtilisateur()->MessageEnCours();
        QTest::mouseClick(boite.Bouton(HvBNo), Qt::LeftButton);
    });
    EXPECT_EQ(AfficherMessage(QStringLiteral("Quitter ?"), {}, BM_Confirmation, kBoutonOui | kBoutonNon), 7);
    // A message is reported in progress while its box is open, and no longer once it closes.
    EXPECT_TRUE(enCours);
    EXPECT_FALSE(GetServicesInterfaceUtilisateur()->MessageEnCours());
    // The wait indicator is the stand-in's until the wait windows give theirs.
    GetServicesInterfaceUtilisateur()->AfficherAttente(QStringLiteral("Patience"));
    GetServicesInterfaceUtilisateur()->MasquerAttente();
    DesinstallerServicesInterfaceUtilisateurIhm();
    // After the uninstall, the service reached from below is no longer the windowed one.
    EXPECT_EQ(dynamic_cast<TServicesInterfaceUtilisateurIhm*>(GetServicesInterfaceUtilisateur().get()), nullptr);
}

}  // namespace

// The band's title of every kind of box stands out from the band, in the
// set of the dialogs ("Souris") as without skin data.
TEST(AfficherMessages, TitresDesBandeauxLisibles) {
    THvbsSkinData souris;
    // Every box kind is built twice, once with this colour set and once with no skin data.
    souris.SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[kJeuSouris]);
    for (THvbsSkinData* skin : {&souris, static_cast<THvbsSkinData*>(nullptr)}) {
        const std::unique_ptr<THvCustomBoiteDeDialogue> boites[] = {
            std::make_unique<THvInformationNCheckBox>(nullptr, skin),
            std::make_unique<THvConfirmationNCheckBox>(nullptr, THvBDBoutons{HvBYes, HvBNo}, skin),
            std::make_unique<THvMrFicheNCheckBox>(nullptr, QStringLiteral("Aide"), skin),
            std::make_unique<THvSkinBoiteDeDialogueNCheckBox>(nullptr, THvBDBoutons{HvBOK}, QStringLiteral("Titre"),
                                                             skin),
        };
        for (const auto& boite : boites) {
            const auto& fenetre = *boite;
            const THvCustomPanelTitre* bandeau = fenetre.BandeauTitre();
            ASSERT_NE(bandeau, nullptr);
            // The ratio between the band's font colour and its background must reach the minimum.
            // The box's type name and the skin case go into the failure message.
            EXPECT_GE(RapportContraste(bandeau->CouleurPolice(), bandeau->Color()), kContrasteMinimal)
                << typeid(fenetre).name() << (skin ? " Souris" : " sans skin");
        }
    }
}
