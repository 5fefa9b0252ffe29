// The dialog family: the button row's order and widths, the button each
// way of closing chooses and the answer ShowModal gives, the frame and the
// net client size, the band's buttons, dragging, and a dialog freed while
// it waits.

#include "Ihm/Activation/Frame.h"
#include "Ihm/Activation/MonsieurFiche.h"
#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Dialogues/SkinBoiteDeDialogue.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "HarnaisIhm/Modale.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "ServiceEnPlace.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TCadreEssai : public THvFrame {
public:
    // The fixed 250 × 120 size is what the dialog's net client size is expected to take from this
    // frame.
    explicit TCadreEssai(QWidget* parent) : THvFrame(parent) { resize(250, 120); }
};

// How a test closes the dialog.
enum class TFermeture { Echap, Bouton, FermerBandeau };

// Clique is only used for the Bouton closing. Attendu is the button the dialog records. Resultat
// is what ShowModal returns.
struct TypeCasFermeture {
    const char* Nom;
    THvBDBoutons Boutons;
    TFermeture Fermeture;
    THvBDBouton Clique;  // the button clicked (Bouton)
    THvBDBouton Attendu;
    qint32 Resultat;
};

// Escape picks No over Yes, Cancel over OK, and No-to-all when it is present. With only Creer,
// Escape falls back to HvBFermer (1), as does the band's close button with no buttons; with Yes/No
// the band's close gives No (7).
const TypeCasFermeture kCasFermeture[] = {
    {"OuiNon_Echap", {HvBYes, HvBNo}, TFermeture::Echap, HvBAucun, HvBNo, 7},
    {"ValiderAnnuler_Echap", {HvBOK, HvBCancel}, TFermeture::Echap, HvBAucun, HvBCancel, 2},
    {"ValiderAnnuler_Valider", {HvBOK, HvBCancel}, TFermeture::Bouton, HvBOK, HvBOK, 1},
    {"NonPourTous_Echap", {HvBYes, HvBNo, HvBNoToAll}, TFermeture::Echap, HvBAucun, HvBNoToAll, 9},
    {"Creer_Clic", {HvBCreer}, TFermeture::Bouton, HvBCreer, HvBCreer, 0},
    {"Creer_Echap", {HvBCreer}, TFermeture::Echap, HvBAucun, HvBFermer, 1},
    {"Vide_FermerBandeau", {}, TFermeture::FermerBandeau, HvBAucun, HvBFermer, 1},
    {"OuiNon_FermerBandeau", {HvBYes, HvBNo}, TFermeture::FermerBandeau, HvBAucun, HvBNo, 7},
    {"Reessayer_Clic", {HvBRetry, HvBCancel}, TFermeture::Bouton, HvBRetry, HvBRetry, 4},
    {"OuiPourTous_Clic", {HvBYesToAll, HvBNoToAll}, TFermeture::Bouton, HvBYesToAll, HvBYesToAll, 10},
};

class FermetureDialogue : public ::testing::TestWithParam<TypeCasFermeture> {};

TEST_P(FermetureDialogue, ChoisitLeBoutonEtRepondSonResultat) {
    // The dialog lives on the stack, so the modal loop must return before the checks below read
    // its state.
    const TypeCasFermeture& cas = GetParam();
    THvBoiteDeDialogueGenerale dialogue(nullptr, cas.Boutons, QStringLiteral("Essai"));
    qint32 resultat = -1;
    ASSERT_TRUE(RepondreAModale([&] { resultat = dialogue.ShowModal(); },
                                [&](QWidget& modale) {
                                    ASSERT_EQ(&modale, &dialogue);
                                    switch (cas.Fermeture) {
                                        case TFermeture::Echap:
                                            QTest::keyClick(&modale, Qt::Key_Escape);
                                            break;
                                        case TFermeture::Bouton:
                                            // A button takes a click once its window is active.
                                            ASSERT_TRUE(QTest::qWaitForWindowActive(&modale));
                                            QTest::mouseClick(dialogue.Bouton(cas.Clique), Qt::LeftButton);
                                            break;
                                        case TFermeture::FermerBandeau:
                                            dialogue.BandeauTitre()->BoutonTitre(TBoutonTitre::Fermer)->Click();
                                            break;
                                    }
                                }));
    // After any of the three closings, the chosen button is recorded and the dialog is hidden.
    EXPECT_EQ(dialogue.BoutonClique(), cas.Attendu);
    EXPECT_EQ(resultat, cas.Resultat);
    EXPECT_FALSE(dialogue.isVisible());
}

// The name generator gives each instance its case name, so the names in kCasFermeture must stay
// distinct, valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Cas, FermetureDialogue, ::testing::ValuesIn(kCasFermeture),
                         [](const auto& info) { return std::string(info.param.Nom); });

TEST(BoutonsDialogue, ResultatsEtLegendes) {
    const qint32 attendus[] = {0, 6, 10, 7, 9, 2, 1, 4, 1, 0, 0, 1};
    // The attendus array is indexed from 0 through kDernierBouton, so it must keep exactly
    // kDernierBouton + 1 entries (12 here).
    for (int n = 0; n <= kDernierBouton; ++n) EXPECT_EQ(ResultatBouton(THvBDBouton(n)), attendus[n]) << n;
    EXPECT_EQ(CaptionBouton(HvBAucun), QString());
    // Captions carry "&" mnemonic markers, except "Non pour tous"; HvBAucun has no caption.
    EXPECT_EQ(CaptionBouton(HvBOK), QStringLiteral("&Valider"));
    EXPECT_EQ(CaptionBouton(HvBRetry), QStringLiteral("&Réessayer"));
    EXPECT_EQ(CaptionBouton(HvBNoToAll), QStringLiteral("Non pour tous"));
}

TEST(BoiteDeDialogue, SansBoutonNiCadre) {
    THvBoiteDeDialogueGenerale dialogue;
    // A default dialog has no buttons, a hidden button row, no frame, a minimum width of 0 and a
    // net size of 300 × 100.
    EXPECT_TRUE(dialogue.Boutons().EstVide());
    EXPECT_TRUE(dialogue.RangeeBoutons()->isHidden());
    EXPECT_EQ(dialogue.minimumWidth(), 0);
    EXPECT_EQ(dialogue.ClientWidth(), 300);
    EXPECT_EQ(dialogue.ClientHeight(), 100);
    EXPECT_EQ(dialogue.Cadre(), nullptr);
    EXPECT_EQ(dialogue.PanneauContenu()->size(), QSize(300, 100));

    // No button is ever made for "no button".
    dialogue.SetBoutons({HvBAucun});
    EXPECT_TRUE(dialogue.Boutons().EstVide());
    EXPECT_EQ(dialogue.Bouton(HvBAucun), nullptr);
}

TEST(BoiteDeDialogue, RangeeDeBoutonsAlignesADroite) {
    THvBoiteDeDialogueGenerale dialogue(nullptr, {HvBYes, HvBNo});
    // Both captions are short: the buttons take the minimum width of 75.
    EXPECT_EQ(dialogue.LargeurBouton(HvBYes), 75);
    EXPECT_EQ(dialogue.LargeurBouton(HvBNo), 75);
    // 1 + (75 + 2) + (75 + 2) without skin data; the form's minimum is 16 more.
    EXPECT_EQ(dialogue.RangeeBoutons()->height(), 30);
    // The 155 is 1 + (75 + 2) + (75 + 2).
    EXPECT_EQ(dialogue.minimumWidth(), 155 + 16);
    EXPECT_GE(dialogue.width(), dialogue.minimumWidth());

    // Flush right, in increasing value order, 2 pixels apart.
    dialogue.SetBoutons({HvBExporter, HvBYes, HvBCancel, HvBOK});
    const QWidget* rangee = dialogue.RangeeBoutons();
    int x = rangee->width();
    // The buttons are listed right to left. Each right edge must meet x, and the next x is that
    // button's left edge minus the 2-pixel gap.
    for (THvBDBouton b : {HvBExporter, HvBOK, HvBCancel, HvBYes}) {
        const THvbsSkinButton* bouton = dialogue.Bouton(b);
        ASSERT_NE(bouton, nullptr) << int(b);
        EXPECT_EQ(bouton->geometry().right() + 1, x) << int(b);
        EXPECT_EQ(bouton->y(), 0);
        EXPECT_EQ(bouton->Caption(), CaptionBouton(b));
        x = bouton->x() - 2;
    }
    // HvBNo is absent from the new set, so its old button must be gone.
    EXPECT_EQ(dialogue.Bouton(HvBNo), nullptr);
    // The row lies 4 pixels above the bottom border, the content 4 above it.
    EXPECT_EQ(rangee->geometry().bottom() + 1, dialogue.height() - 4);
    EXPECT_EQ(dialogue.PanneauContenu()->geometry().bottom() + 1 + 4, rangee->y());
}

TEST(BoiteDeDialogue, CadreEtTailleNette) {
    // The frame class builds the frame inside the content panel, and the net size follows the
    // frame's 250 × 120.
    THvBoiteDeDialogueGenerale dialogue(nullptr, {HvBOK}, QString(), ClasseCadre<TCadreEssai>());
    ASSERT_NE(dialogue.Cadre(), nullptr);
    EXPECT_EQ(dialogue.ClassOfCadre(), ClasseCadre<TCadreEssai>());
    EXPECT_EQ(dialogue.ClientWidth(), 250);
    EXPECT_EQ(dialogue.ClientHeight(), 120);
    EXPECT_EQ(dialogue.Cadre()->size(), QSize(250, 120));
    EXPECT_EQ(dialogue.Cadre()->parentWidget(), dialogue.PanneauContenu());
    // The 16 is the two 8-pixel side borders that also appear at the top and bottom of the height
    // below.
    EXPECT_EQ(dialogue.width(), 250 + 16);
    // The band, 4 pixels, the content, 4 pixels, the row, the bottom border.
    const QWidget* bandeau = dialogue.BandeauTitre();
    EXPECT_EQ(dialogue.height(), 8 + bandeau->height() + 4 + 4 + 120 + 30 + 8);

    // Setting the net size sizes the window around it; the frame follows.
    dialogue.SetClientHeight(200);
    EXPECT_EQ(dialogue.ClientHeight(), 200);
    EXPECT_EQ(dialogue.Cadre()->height(), 200);

    // Removing the frame brings the net width back to the 300 default.
    dialogue.SetClassOfCadre(nullptr);
    EXPECT_EQ(dialogue.Cadre(), nullptr);
    EXPECT_EQ(dialogue.ClassOfCadre(), nullptr);
    EXPECT_EQ(dialogue.ClientWidth(), 300);

    // Only the toolkit's frames are accepted.
    EXPECT_THROW(dialogue.SetClassOfCadre(ClasseCadre<THvCustomFrame>()), EInvalidCast);
    EXPECT_EQ(dialogue.Cadre(), nullptr);
}

TEST(BoiteDeDialogue, SansTitreLaTailleNetteResteLaMeme) {
    THvBoiteDeDialogueGenerale dialogue(nullptr, {HvBOK}, QStringLiteral("Titre"), ClasseCadre<TCadreEssai>());
    const int hauteur = dialogue.height();
    dialogue.SetAvecTitre(false);
    EXPECT_EQ(dialogue.ClientHeight(), 120);
    EXPECT_TRUE(dialogue.BandeauTitre()->isHidden());
    // The net height stays 120, so the window loses exactly the band's height plus its 4-pixel
    // gap.
    EXPECT_EQ(dialogue.height(), hauteur - dialogue.BandeauTitre()->height() - 4);
}

TEST(BoiteDeDialogue, TrouverDepuisUnControle) {
    THvBoiteDeDialogueGenerale dialogue(nullptr, {HvBOK}, QString(), ClasseCadre<TCadreEssai>());
    // The lookup finds the dialog from a button or a frame inside it, but not from the dialog
    // itself, from an unrelated widget or from null.
    EXPECT_EQ(TrouverBoiteDeDialogue(dialogue.Bouton(HvBOK)), &dialogue);
    EXPECT_EQ(TrouverBoiteDeDialogue(dialogue.Cadre()), &dialogue);
    EXPECT_EQ(TrouverBoiteDeDialogue(&dialogue), nullptr);
    QWidget seul;
    EXPECT_EQ(TrouverBoiteDeDialogue(&seul), nullptr);
    EXPECT_EQ(TrouverBoiteDeDialogue(nullptr), nullptr);
}

class TMonsieurFicheDialogue : public TObjetInterfacable, public virtual IMonsieurFiche {
    ORVO_CLASSE(TMonsieurFicheDialogue, TObjetInterfacable)

public:
    TMonsieurFicheDialogue() : TObjetInterfacable(true) {}
    QStringList Affichees;
    qint32 AfficherAide(const QString& identifiant) override {
        Affichees << identifiant;
        return 1;
    }
    QString LireTitreAide(const QString&) override { return {}; }

protected:
    // It answers for IMonsieurFiche first and otherwise defers to the base class's lookup.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IMonsieurFiche>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

TEST(BoiteDeDialogue, BoutonsDuBandeau) {
    THvBoiteDeDialogueGenerale dialogue(nullptr, {HvBOK});
    // By default the band shows its close button and hides the help and configuration buttons.
    EXPECT_TRUE(dialogue.BoutonFermerTitre());
    EXPECT_FALSE(dialogue.Aide());
    EXPECT_FALSE(dialogue.Configuration());

    int aides = 0, configurations = 0;
    dialogue.OnBoutonAideTitreClick = [&](QWidget*) { ++aides; };
    dialogue.OnBoutonConfigutationTitreClick = [&](QWidget*) { ++configurations; };
    dialogue.SetAide(true);
    dialogue.SetConfiguration(true);
    dialogue.BandeauTitre()->BoutonTitre(TBoutonTitre::Configuration)->Click();
    EXPECT_EQ(configurations, 1);

    // Without a page identifier, or without the help service, the event.
    THvFlatBoutonImage* aide = dialogue.BandeauTitre()->BoutonTitre(TBoutonTitre::Aide);
    aide->Click();
    EXPECT_EQ(aides, 1);
    dialogue.SetIdentifiantAide(QStringLiteral("MFicheEssai"));
    aide->Click();
    EXPECT_EQ(aides, 2);

    // With both, the service shows the page instead.
    const Ref<TMonsieurFicheDialogue> service = CreerRef<TMonsieurFicheDialogue>();
    // The service is registered only while serviceEnPlace is in place, and it is removed right
    // after the click.
    TServiceEnPlace serviceEnPlace(IMonsieurFiche::IID, static_cast<IMonsieurFiche*>(service.get()));
    aide->Click();
    serviceEnPlace.Retirer();
    EXPECT_EQ(service->Affichees, QStringList{QStringLiteral("MFicheEssai")});
    // The count is still 2 because the event did not fire when the service showed the page.
    EXPECT_EQ(aides, 2);

    // The band's close button fires its event before closing.
    int fermetures = 0;
    dialogue.OnBoutonFermerTitreClick = [&](QWidget*) { ++fermetures; };
    dialogue.BandeauTitre()->BoutonTitre(TBoutonTitre::Fermer)->Click();
    EXPECT_EQ(fermetures, 1);
    // Closing through the band records HvBFermer.
    EXPECT_EQ(dialogue.BoutonClique(), HvBFermer);
}

TEST(BoiteDeDialogue, GlisserParLeBandeau) {
    THvBoiteDeDialogueGenerale dialogue(nullptr, {HvBOK}, QStringLiteral("Titre"));
    dialogue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
    const QPoint depart = dialogue.pos();
    QWidget* bandeau = dialogue.BandeauTitre();
    const QPoint prise(20, 5);
    // The press at (20, 5) is moved by (30, 40), so the window must end up offset by that same
    // amount.
    QTest::mousePress(bandeau, Qt::LeftButton, {}, prise);
    QTest::mouseMove(bandeau, prise + QPoint(30, 40));
    QTest::mouseRelease(bandeau, Qt::LeftButton, {}, prise + QPoint(30, 40));
    // The window manager moved it, or it followed the mouse itself.
    EXPECT_EQ(dialogue.pos(), depart + QPoint(30, 40));
    dialogue.hide();
}

TEST(BoiteDeDialogue, LibereePendantSonAttente) {
    auto* dialogue = new THvBoiteDeDialogueGenerale(nullptr, {HvBYes, HvBNo});
    qint32 resultat = -1;
    ASSERT_TRUE(RepondreAModale([&] { resultat = dialogue->ShowModal(); },
                                [&](QWidget& modale) { delete &modale; }));
    EXPECT_EQ(resultat, 0);
}

TEST(BoiteDeDialogue, FermetureParLeSystemeSansBouton) {
    THvBoiteDeDialogueGenerale dialogue(nullptr, {HvBYes, HvBNo});
    qint32 resultat = -1;
    // A close that comes from outside the dialog's buttons and band records no button and answers
    // 0, unlike the band's close, which records HvBFermer and answers 1.
    ASSERT_TRUE(RepondreAModale([&] { resultat = dialogue.ShowModal(); }, [](QWidget& modale) { modale.close(); }));
    EXPECT_EQ(dialogue.BoutonClique(), HvBAucun);
    EXPECT_EQ(resultat, 0);
}

TEST(SkinBoiteDeDialogue, CouleursDuSkinEtBandeauActif) {
    THvbsSkinData skin;
    TJeuxCouleurs jeu;
    jeu.CouleurLight = 0x00E0F0F0;
    jeu.CouleurFoncee = 0x00205050;
    jeu.CouleurMoyen1 = 0x00608080;
    skin.SetSkinJeuxCouleurs(jeu);

    // With skin data given at construction, the form's colour is the light colour and the border's
    // active colour is the dark one.
    THvSkinBoiteDeDialogue avec(nullptr, {HvBOK}, QStringLiteral("Titre"), nullptr, &skin);
    EXPECT_EQ(avec.Color(), jeu.CouleurLight);
    EXPECT_EQ(avec.GetCouleurBordure().CouleurActive(), jeu.CouleurFoncee);
    EXPECT_EQ(avec.GetHvSkinData(), &skin);
    // With skin data the buttons stand side by side.
    EXPECT_EQ(avec.minimumWidth(), 1 + avec.LargeurBouton(HvBOK) + 16);

    // Skin data given later colours the form too.
    THvSkinBoiteDeDialogue sans(nullptr, {HvBOK});
    const TColor avant = sans.Color();
    sans.SetHvSkinData(&skin);
    // This check makes sure the later equality shows a real change.
    EXPECT_NE(avant, jeu.CouleurLight);
    EXPECT_EQ(sans.Color(), jeu.CouleurLight);

    // The band follows the window's activation.
    sans.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sans));
    sans.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sans));
    // While the dialog is active its band reports active, and the band reports inactive once
    // another window takes activation.
    EXPECT_TRUE(sans.BandeauSkin()->Active());
    QWidget autre;
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    EXPECT_FALSE(sans.BandeauSkin()->Active());
    sans.hide();
}

}  // namespace
