// Title bands: layout, buttons made and freed, named buttons, help, the
// enabled state carried down, hover tracking with balloons on manual
// timers, and the skinned bands' colours and fonts.

#include "Ihm/BoutonsImage/BandeEssai.h"

#include "Ihm/Activation/MonsieurFiche.h"
#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "ServiceEnPlace.h"

#include <QEventLoop>
#include <QTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A help service for the tests. It records each identifier it is asked to show and titles each
// page "Titre de " plus the identifier, which AideAvecEtSansService compares with the help
// button's hint.
class TMonsieurFicheEssai : public TObjetInterfacable, public virtual IMonsieurFiche {
    ORVO_CLASSE(TMonsieurFicheEssai, TObjetInterfacable)

public:
    TMonsieurFicheEssai() : TObjetInterfacable(true) {}
    QStringList Affichees;
    qint32 AfficherAide(const QString& identifiant) override {
        Affichees << identifiant;
        return 1;
    }
    QString LireTitreAide(const QString& identifiant) override { return QStringLiteral("Titre de ") + identifiant; }

protected:
    // Answers an IMonsieurFiche query with this object and passes any other interface to the base,
    // so that GetMonsieurFiche can hand back this instance once it is in place.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IMonsieurFiche>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The flat buttons among the band's children (they have no meta-object of
// their own, so findChildren cannot tell them).
int NombreBoutons(const QWidget& bandeau) {
    // children() also holds the label and other non-button objects; the dynamic_cast keeps only
    // flat buttons. A button whose deletion is deferred is still a child, so callers run
    // LibererDiffere before counting.
    const QObjectList enfants = bandeau.children();
    return int(std::count_if(enfants.begin(), enfants.end(),
                             [](QObject* o) { return dynamic_cast<THvFlatBoutonImage*>(o) != nullptr; }));
}

// Each band gets a manual clock and manual timers, so balloon pauses elapse only through
// FMinuteurs.Avancer, and the hover tests do not depend on real time.
class PanelTitre : public ::testing::Test {
protected:
    THorlogeManuelle FHorloge;
    TMinuteursManuels FMinuteurs{FHorloge};

    // Runs the deletions deferred so far (a nested loop lets them run).
    static void LibererDiffere() {
        QEventLoop boucle;
        // The quit is queued before exec starts, so the loop handles the events already posted and
        // then stops; without it exec would never return.
        QTimer::singleShot(0, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
};

}  // namespace

TEST_F(PanelTitre, DispositionDesBoutonsEtDuLibelle) {
    THvPanelTitre bandeau(nullptr, FMinuteurs);
    bandeau.resize(300, 22);
    bandeau.show();
    bandeau.SetBoutonFermer(true);
    bandeau.SetBoutonAide(true);
    // Buttons are placed from the right edge in steps of 26: Fermer at 300 - 26 = 274, Aide at 274
    // - 26 = 248, each 18×18 at y = 2.
    EXPECT_EQ(bandeau.BoutonTitre(TBoutonTitre::Fermer)->geometry(), QRect(274, 2, 18, 18));
    EXPECT_EQ(bandeau.BoutonTitre(TBoutonTitre::Aide)->geometry(), QRect(248, 2, 18, 18));
    // With no image, the label starts at the 8-pixel margin.
    EXPECT_EQ(bandeau.Libelle()->x(), 8);
    bandeau.SetImage(TGraphique(TClasseGraphique::Bitmap, QImage(18, 18, QImage::Format_RGB32)));
    ASSERT_TRUE(bandeau.ControleImage());
    EXPECT_EQ(bandeau.ControleImage()->geometry(), QRect(8, 2, 18, 18));
    // The image takes the margin, so the label moves to 8 + 18 + 8 = 34 and runs up to the help
    // button: 248 - 34 = 214 wide.
    EXPECT_EQ(bandeau.Libelle()->geometry().topLeft(), QPoint(34, 4));
    EXPECT_EQ(bandeau.Libelle()->width(), 214);
    // An empty graphic removes the image control altogether.
    bandeau.SetImage(TGraphique());
    EXPECT_FALSE(bandeau.ControleImage());

    // Full screen twice makes one button; off, it goes and the others move right.
    bandeau.SetBoutonPleinEcran(true);
    THvFlatBoutonImage* pleinEcran = bandeau.BoutonTitre(TBoutonTitre::PleinEcran);
    bandeau.SetBoutonPleinEcran(true);
    // The second call hands back the same button, so no duplicate is made.
    EXPECT_EQ(bandeau.BoutonTitre(TBoutonTitre::PleinEcran), pleinEcran);
    EXPECT_EQ(pleinEcran->GroupIndex(), 5);
    EXPECT_TRUE(pleinEcran->AllowAllUp());
    // The full-screen button takes the slot at 248, which pushes Aide one step left to 248 - 26 =
    // 222.
    EXPECT_EQ(bandeau.BoutonTitre(TBoutonTitre::Aide)->x(), 222);
    bandeau.SetBoutonPleinEcran(false);
    // The count comes after the deferred deletions have run, so only Fermer and Aide remain. Aide
    // returns to its old slot.
    LibererDiffere();
    EXPECT_EQ(NombreBoutons(bandeau), 2);
    EXPECT_EQ(bandeau.BoutonTitre(TBoutonTitre::Aide)->x(), 248);

    // Vertical alignments.
    bandeau.SetVerticalAlignment(TAlignementVertical::Bas);
    // While the band sizes itself, the height stays at 22, so the bottom alignment still gives y =
    // 2.
    EXPECT_EQ(bandeau.BoutonTitre(TBoutonTitre::Aide)->y(), 2);
    bandeau.SetVertAutoSize(false);
    bandeau.resize(300, 40);
    // At a height of 40, bottom alignment gives 40 - 18 - 2 = 20, and centring gives (40 - 18) / 2
    // = 11.
    EXPECT_EQ(bandeau.BoutonTitre(TBoutonTitre::Aide)->y(), 20);
    bandeau.SetVerticalAlignment(TAlignementVertical::Centre);
    EXPECT_EQ(bandeau.BoutonTitre(TBoutonTitre::Aide)->y(), 11);
}

TEST_F(PanelTitre, HauteurSelonLeLibelle) {
    THvPanelTitre bandeau(nullptr, FMinuteurs);
    bandeau.resize(300, 22);
    bandeau.show();
    std::vector<std::pair<int, int>> changements;
    bandeau.SurHauteurChange = [&](QWidget*, int ancienne, int nouvelle) { changements.emplace_back(ancienne, nouvelle); };
    // A one-line caption keeps the height of 22, so no height callback fires.
    bandeau.SetCaption(QStringLiteral("Une ligne"));
    EXPECT_EQ(bandeau.height(), 22);
    EXPECT_TRUE(changements.empty());

    const int ligne = QFontMetrics(bandeau.Libelle()->font()).lineSpacing();
    bandeau.SetCaption(QStringLiteral("Première ligne\nSeconde <b>ligne</b>"));
    EXPECT_EQ(bandeau.Libelle()->text(), QStringLiteral("Première ligne\nSeconde <b>ligne</b>"));
    // The caption stays plain text, so "<b>" is shown as written rather than read as markup.
    EXPECT_EQ(bandeau.Libelle()->textFormat(), Qt::PlainText);
    // The label's height plus 8, but never less than the 22 set by resize.
    const int attendue = std::max(22, bandeau.Libelle()->height() + 8);
    EXPECT_GE(bandeau.Libelle()->height(), 2 * ligne);
    EXPECT_EQ(bandeau.height(), attendue);
    ASSERT_EQ(changements.size(), 1u);
    // A single callback carries the old and the new height.
    EXPECT_EQ(changements[0], std::make_pair(22, attendue));
}

TEST_F(PanelTitre, BoutonsNommesEtPointeurGarde) {
    THvPanelTitre bandeau(nullptr, FMinuteurs);
    bandeau.resize(300, 22);
    bandeau.show();
    bandeau.SetBoutonFermer(true);
    // Index 0 inserts before the named buttons already there, so "b" goes in front of "a". The
    // indexes -1 and 99 both append, which gives the order b, a, c, d. The first named button sits
    // next to Fermer, at 274 - 26 = 248.
    THvFlatBoutonImage* a = bandeau.AjouterBouton(0, QStringLiteral("a"));
    THvFlatBoutonImage* b = bandeau.AjouterBouton(0, QStringLiteral("b"));
    bandeau.AjouterBouton(-1, QStringLiteral("c"));
    bandeau.AjouterBouton(99, QStringLiteral("d"));
    EXPECT_EQ(bandeau.NomsBoutons(), QStringList({"b", "a", "c", "d"}));
    EXPECT_EQ(b->x(), 248);
    EXPECT_EQ(a->x(), 222);
    EXPECT_EQ(bandeau.BoutonNomme(QStringLiteral("a")), a);

    // Hovered, then freed: the band never touches it again.
    a->SetHint(QStringLiteral("a"));
    a->SetShowHint(true);
    // The pointer over "a" makes it hot and the tracked control, and this also starts its balloon
    // pause.
    bandeau.SuivreSouris(a->x() + 5, 5);
    EXPECT_EQ(bandeau.ControleSuivi(), a);
    EXPECT_TRUE(a->Chaud());
    bandeau.SupprimerBouton(QStringLiteral("a"));
    LibererDiffere();
    // Once "a" is freed, the band drops it as the tracked control. Running the whole pause then
    // shows no balloon, so the pending balloon for "a" went with it.
    EXPECT_EQ(bandeau.ControleSuivi(), nullptr);
    FMinuteurs.Avancer(THvCustomPanelTitre::kPauseBulleMs);
    EXPECT_FALSE(bandeau.Bulle());
    // Tracking still works afterwards on a surviving button.
    bandeau.SuivreSouris(b->x() + 5, 5);
    EXPECT_EQ(bandeau.ControleSuivi(), b);
    EXPECT_EQ(bandeau.NomsBoutons(), QStringList({"b", "c", "d"}));
}

TEST_F(PanelTitre, AideAvecEtSansService) {
    THvPanelTitre bandeau(nullptr, FMinuteurs);
    bandeau.resize(300, 22);
    bandeau.show();
    bandeau.SetBoutonAide(true);
    int aides = 0;
    // Without a help service, the click goes to this callback with the band as sender, and the
    // hint stays empty.
    bandeau.OnAideClick = [&](QWidget* emetteur) {
        EXPECT_EQ(emetteur, &bandeau);
        ++aides;
    };
    bandeau.SetIdentifiantAide(QStringLiteral("Page1"));
    EXPECT_TRUE(bandeau.HintBoutonAide().isEmpty());
    QTest::mouseClick(bandeau.BoutonTitre(TBoutonTitre::Aide), Qt::LeftButton);
    EXPECT_EQ(aides, 1);

    const Ref<TMonsieurFicheEssai> service = CreerRef<TMonsieurFicheEssai>();
    // Puts the stub in place as the IMonsieurFiche service until Retirer is called.
    TServiceEnPlace serviceEnPlace(IMonsieurFiche::IID, static_cast<IMonsieurFiche*>(service.get()));
    EXPECT_EQ(GetMonsieurFiche().get(), static_cast<IMonsieurFiche*>(service.get()));
    // The identifier is set again once the service is in place; the hint then carries the
    // service's title for it, and showing the hint is turned on.
    bandeau.SetIdentifiantAide(QStringLiteral("Page2"));
    EXPECT_EQ(bandeau.BoutonTitre(TBoutonTitre::Aide)->Hint(), QStringLiteral("Titre de Page2"));
    EXPECT_TRUE(bandeau.BoutonTitre(TBoutonTitre::Aide)->ShowHint());
    QTest::mouseClick(bandeau.BoutonTitre(TBoutonTitre::Aide), Qt::LeftButton);
    EXPECT_EQ(service->Affichees, QStringList({"Page2"}));
    // With the service present, the click shows the page through it, and the band's own callback
    // is not called again.
    EXPECT_EQ(aides, 1);
    serviceEnPlace.Retirer();
    EXPECT_FALSE(GetMonsieurFiche());
}

TEST_F(PanelTitre, EvenementsBasculeEtActivation) {
    THvPanelTitre bandeau(nullptr, FMinuteurs);
    bandeau.resize(300, 22);
    bandeau.show();
    bandeau.SetBoutonFermer(true);
    bandeau.SetBasculeCours(true);
    bandeau.SetBoutonMaximiser(true);
    QStringList vus;
    bandeau.OnFermerClick = [&](QWidget*) {
        vus << "fermer";
        // The exception thrown from the handler does not leave the click; TExceptionsRecues
        // collects its message.
        throw std::runtime_error("fermeture");
    };
    bandeau.OnBasculeCoursClick = [&](QWidget*) { vus << "bascule"; };
    const TExceptionsRecues recues;
    QTest::mouseClick(bandeau.BoutonTitre(TBoutonTitre::Fermer), Qt::LeftButton);
    EXPECT_EQ(recues.Messages, QStringList({"fermeture"}));

    THvFlatBoutonImage* bascule = bandeau.BoutonTitre(TBoutonTitre::BasculeCours);
    EXPECT_FALSE(bascule->Down());
    QTest::mouseClick(bascule, Qt::LeftButton);
    // The toggle is inverse to the display flag: pressed means the selection course is not shown.
    // A second click restores both.
    EXPECT_FALSE(bandeau.AfficherCoursSelection());
    EXPECT_TRUE(bascule->Down());
    QTest::mouseClick(bascule, Qt::LeftButton);
    EXPECT_TRUE(bandeau.AfficherCoursSelection());
    EXPECT_FALSE(bascule->Down());
    EXPECT_EQ(vus, QStringList({"fermer", "bascule", "bascule"}));

    // The two maximise buttons share one place, one shown at a time.
    THvFlatBoutonImage* maximiser = bandeau.BoutonTitre(TBoutonTitre::Maximiser);
    EXPECT_FALSE(maximiser->isHidden());
    EXPECT_TRUE(bandeau.BoutonTaillePersonnalisee()->isHidden());
    bandeau.AfficherBoutonMaximiser(false);
    bandeau.Disposer();
    EXPECT_TRUE(maximiser->isHidden());
    // The custom-size button takes the slot the maximise button held, the second from the right:
    // 300 - 2 × 26 = 248.
    EXPECT_EQ(bandeau.BoutonTaillePersonnalisee()->x(), 300 - 2 * 26);

    int activations = 0;
    bandeau.SetSurActivation([&](QWidget*) { ++activations; });
    bandeau.setEnabled(false);
    // Disabling the band forces each of its buttons disabled. Enabling it again re-enables them,
    // and the activation callback runs once over the pair.
    EXPECT_TRUE(bascule->testAttribute(Qt::WA_ForceDisabled));
    bandeau.setEnabled(true);
    EXPECT_TRUE(bascule->isEnabled());
    EXPECT_EQ(activations, 1);
}

TEST_F(PanelTitre, SurvolEtBulles) {
    THvPanelTitre bandeau(nullptr, FMinuteurs);
    bandeau.resize(300, 22);
    bandeau.show();
    bandeau.SetBoutonAide(true);
    bandeau.SetBoutonFermer(true);
    bandeau.SetHintBoutonAide(QStringLiteral("<i>Aide</i> & plus"));
    THvFlatBoutonImage* aide = bandeau.BoutonTitre(TBoutonTitre::Aide);
    THvFlatBoutonImage* fermer = bandeau.BoutonTitre(TBoutonTitre::Fermer);

    // SuivreSouris returns true only when the tracked control changes; moving within the same
    // button returns false.
    EXPECT_TRUE(bandeau.SuivreSouris(aide->x() + 4, 6));
    EXPECT_TRUE(aide->Chaud());
    EXPECT_FALSE(bandeau.SuivreSouris(aide->x() + 5, 6));  // still there
    FMinuteurs.Avancer(THvCustomPanelTitre::kPauseBulleMs - 1);
    EXPECT_FALSE(bandeau.Bulle());
    // The balloon shows exactly when the full pause has elapsed, not one millisecond earlier.
    FMinuteurs.Avancer(1);
    ASSERT_TRUE(bandeau.Bulle());
    EXPECT_TRUE(bandeau.Bulle()->isVisible());
    // The hint text reaches the balloon unchanged, markup and ampersand included, and the balloon
    // shares the band's balloon properties.
    EXPECT_EQ(bandeau.Bulle()->Texte(), QStringLiteral("<i>Aide</i> & plus"));
    EXPECT_EQ(bandeau.Bulle()->Proprietes(), &bandeau.ProprietesBulle());

    // To the background: the balloon goes at once, the button is left.
    EXPECT_TRUE(bandeau.SuivreSouris(100, 6));
    EXPECT_FALSE(bandeau.Bulle());
    EXPECT_FALSE(aide->Chaud());
    EXPECT_EQ(bandeau.ControleSuivi(), nullptr);

    // A button without a hint gets no balloon; a shown one goes after the
    // hide pause.
    bandeau.SuivreSouris(fermer->x() + 4, 6);
    FMinuteurs.Avancer(THvCustomPanelTitre::kPauseBulleMs);
    EXPECT_FALSE(bandeau.Bulle());
    bandeau.SuivreSouris(aide->x() + 4, 6);
    FMinuteurs.Avancer(THvCustomPanelTitre::kPauseBulleMs);
    ASSERT_TRUE(bandeau.Bulle());
    // A balloon that is shown goes after the hide delay, and no manual timer is left running.
    FMinuteurs.Avancer(THvCustomPanelTitre::kMasquageBulleMs);
    EXPECT_FALSE(bandeau.Bulle());
    EXPECT_EQ(FMinuteurs.NombreActifs(), 0);
}

TEST_F(PanelTitre, BandeauxSkinnes) {
    THvbsSkinData skin;
    const TJeuxCouleurs jeu = JeuEssaiBandeaux();
    skin.SetSkinJeuxCouleurs(jeu);
    // Fonts 3, 5 and 6 get pixel sizes 13, 15 and 16 and colours 0x13, 0x15 and 0x16, so each
    // check below shows which font a band took.
    for (qint32 n : {3, 5, 6}) {
        skin.GetPolice(n).Police = QFont(QStringLiteral("Verdana"));
        skin.GetPolice(n).Police.setPixelSize(10 + n);
        skin.GetPolice(n).Couleur = 0x00000010 + TColor(n);
    }
    skin.AjouterImage(BandeSixCouleurs(18, 18), QStringLiteral("MonsieurFiche"), false);

    THvSkinPanelTitre principal(nullptr, FMinuteurs);
    principal.SetBoutonAide(true);
    principal.SetHvSkinData(&skin);
    EXPECT_EQ(principal.Color(), jeu.CouleurFoncee);
    EXPECT_EQ(principal.CouleurDebutDegrade(), jeu.CouleurFoncee);
    EXPECT_EQ(principal.CouleurFinDegrade(), jeu.CouleurMoyen1);
    // The main band uses font 3: 13 px with colour 0x13.
    EXPECT_EQ(principal.font().pixelSize(), 13);
    EXPECT_EQ(principal.CouleurPolice(), 0x00000013u);
    // The help picture is the skin data's.
    EXPECT_EQ(principal.BoutonTitre(TBoutonTitre::Aide)->Bande().pixel(20, 5) | 0xFF000000u, CouleurVignetteEssai(1));
    principal.SetTypeTitre(EnumTypeTitre::TT_Secondaire);
    EXPECT_EQ(principal.Color(), jeu.CouleurMoyen1);
    EXPECT_EQ(principal.CouleurDebutDegrade(), jeu.CouleurMoyen1);
    // The secondary title uses font 5, at 15 px.
    EXPECT_EQ(principal.font().pixelSize(), 15);

    THvSkinPanelTitreDlg dialogue(nullptr, FMinuteurs);
    // The dialog band does not use a gradient.
    EXPECT_FALSE(dialogue.Degrade());
    dialogue.SetHvSkinData(&skin);
    EXPECT_EQ(dialogue.Color(), jeu.CouleurFoncee);
    EXPECT_EQ(dialogue.CouleurPolice(), 0x00000013u);
    dialogue.SetActive(false);
    EXPECT_EQ(dialogue.Color(), jeu.CouleurMoyen1);
    EXPECT_EQ(dialogue.CouleurFinDegrade(), jeu.CouleurMoyen1);
    // The inactive dialog band uses font 6, at 16 px.
    EXPECT_EQ(dialogue.font().pixelSize(), 16);
    // Font 6 has another colour than the set's lightest: the caption takes the lightest.
    EXPECT_EQ(dialogue.CouleurPolice(), jeu.CouleurLight);
}
