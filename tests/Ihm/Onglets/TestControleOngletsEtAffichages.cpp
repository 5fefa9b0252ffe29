// The work group's tab control: tab widths with and without display
// buttons, the buttons' placement (sliding out on manual timers), clicks on
// a button, and a refused activation that leaves everything as it was.

#include "Ihm/Affichages/Affichage.h"
#include "Ihm/Affichages/Affichages.h"
#include "Ihm/Affichages/GroupeDeTravail.h"
#include "Ihm/Affichages/Onglet.h"
#include "Ihm/Affichages/Onglets.h"
#include "Ihm/Onglets/FlatBoutonImageOptim.h"
#include "Ihm/Onglets/ControleOngletsEtAffichages.h"
#include "Ihm/Onglets/GraphicOnglet.h"
#include "Ihm/Onglets/UTabTimer.h"
#include "Objets/Outils/MinuteursManuels.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// A strip of six 24 × 24 frames.
THvPngImage BandeEssai() {
    // Both the width and the height of the single fill are checked only through sizes: the buttons
    // come out 24 × 24, so each display's picture is one 24-pixel frame of this strip.
    QImage bande(144, 24, QImage::Format_ARGB32);
    bande.fill(Qt::darkCyan);
    return THvPngImage(bande);
}

// Tab A with displays A1, A2 (A1 current), tab B with display B1.
struct TOngletsAffichagesEssai : ::testing::Test {
    // Members are built in declaration order and destroyed in reverse, so Minuteurs can hold
    // Horloge. Fenetre, which owns Controle, also goes before the group whose model the control
    // shows.
    THorlogeManuelle Horloge;
    TMinuteursManuels Minuteurs{Horloge};
    Possede<TGroupeDeTravail> Groupe{Creer<TGroupeDeTravail>(QStringLiteral("G"))};
    TOnglet* A = Creer<TOnglet>(Groupe->Onglets(), QStringLiteral("A"));
    TOnglet* B = Creer<TOnglet>(Groupe->Onglets(), QStringLiteral("B"));
    QWidget Fenetre;
    THvControleOngletsEtAffichages* Controle = new THvControleOngletsEtAffichages(&Fenetre);
    QStringList Journal;

    void SetUp() override {
        // Both the shared hover timer and the control's own animation must use the manual timers
        // before SetOnglets runs. Otherwise the sliding buttons would depend on real time.
        TUTabTimer::DefinirFabriqueMinuteurs(&Minuteurs);
        Controle->SetFabriqueMinuteurs(&Minuteurs);
        // The control takes its unselected colour from this set, as the first test checks against
        // entry 8's CouleurMoyen1.
        Groupe->SetJeuCouleurs(JeuxCouleursPredefinis()[8]);
        A->SetLibelle(QStringLiteral("Connexion"));
        B->SetLibelle(QStringLiteral("Journal"));
        for (const char* id : {"A1", "A2"}) Creer<TAffichage>(A->Affichages(), QString::fromLatin1(id));
        Creer<TAffichage>(B->Affichages(), QStringLiteral("B1"));
        for (TOnglet* onglet : {A, B})
            for (int i = 0; i < onglet->Affichages().Nombre(); ++i) onglet->Affichages().Affichage(i)->SetImage(BandeEssai());
        // A1 and tab A are made current before SetOnglets, which is why the journal starts with
        // "onglet A" then "affichage A1".
        A->Affichages().SetAffichageCourant(A->Affichages().Affichage(0));
        Groupe->Onglets().SetOngletCourant(A);
        Controle->setGeometry(0, 0, 600, 39);
        // The callbacks are set before SetOnglets so that the activations it reports on first
        // showing are logged.
        Controle->OnPageActivate = [this](QWidget*, TObjetAffichage& o) { Journal << "onglet " + o.ID(); };
        Controle->OnAffichageActivate = [this](QWidget*, TObjetAffichage& o) { Journal << "affichage " + o.ID(); };
        Controle->SetOnglets(&Groupe->Onglets());
    }
    // Without this reset, later tests would reach this fixture's Minuteurs after it is destroyed.
    void TearDown() override { TUTabTimer::DefinirFabriqueMinuteurs(nullptr); }

    // The tabs of this control are taken to be TGraphicOnglet, whose LargeurBase the tests read.
    TGraphicOnglet& Onglet(int i) { return static_cast<TGraphicOnglet&>(*Controle->Onglets()[size_t(i)]); }
};

}  // namespace

TEST_F(TOngletsAffichagesEssai, LesBoutonsSortentDeLOngletCourant) {
    EXPECT_EQ(Controle->height(), 21 + 18);
    EXPECT_EQ(Controle->CouleurNonSelectionne, JeuxCouleursPredefinis()[8].CouleurMoyen1);
    EXPECT_EQ(Journal, (QStringList{"onglet A", "affichage A1"}));
    // The current tab makes room for its two buttons; the other shows two squares.
    TGraphicOnglet& a = Onglet(0);
    const int base = a.LargeurBase(0);
    // With base the caption width, the current tab is base + 36 + 20 + 10 = base + 66 pixels wide.
    EXPECT_EQ(a.width(), base + 18 * 2 + 10 * 2 + 10);
    // For B's single display: 5 + 12 + 7 − 2 = 22 pixels, unless its caption needs more.
    EXPECT_EQ(Onglet(1).width(), std::max(Onglet(1).LargeurBase(0), 5 + 2 * 6 + 7 * 1 - 2));
    EXPECT_EQ(Onglet(1).x(), a.x() + a.width());  // no overlap

    const std::vector<THvFlatBoutonImageOptim*> boutons = Controle->Boutons();
    ASSERT_EQ(boutons.size(), 2u);
    EXPECT_EQ(boutons[0]->size(), QSize(24, 24));
    // Buttons start 10 pixels after the caption and sit 24 + 10 = 34 apart.
    EXPECT_EQ(boutons[0]->x(), a.x() + base + 10);
    EXPECT_EQ(boutons[1]->x(), boutons[0]->x() + 24 + 10);
    // With integer halving: 3 + 26 / 2 − 12 = 3 + 13 − 12 = 4.
    EXPECT_EQ(boutons[0]->y(), 3 + (21 + 5) / 2 - 12);
    // Down marks the button of the current display, here A1.
    EXPECT_TRUE(boutons[0]->Down());
    EXPECT_FALSE(boutons[1]->Down());
    EXPECT_TRUE(boutons[1]->isVisibleTo(&Fenetre));
    EXPECT_EQ(Controle->BoutonSelectionne(), boutons[0]);
}

TEST_F(TOngletsAffichagesEssai, UnClicSurUnBoutonActiveSonAffichage) {
    Journal.clear();
    bool accepter = false;
    Controle->OnQueryPageActivate = [&](QWidget*, TObjetAffichage&, bool& accepte) { accepte = accepter; };
    THvFlatBoutonImageOptim* deuxieme = Controle->Boutons()[1];
    // The query refuses, so A1 stays current and the clicked button is not left pressed.
    QTest::mouseClick(deuxieme, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(A->Affichages().Affichage(0)->EstCourant());
    EXPECT_FALSE(deuxieme->Down());
    EXPECT_TRUE(Controle->Boutons()[0]->Down());
    EXPECT_TRUE(Journal.isEmpty());

    // Tab A is already current, so only the display activation is logged.
    accepter = true;
    QTest::mouseClick(deuxieme, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(A->Affichages().Affichage(1)->EstCourant());
    EXPECT_TRUE(deuxieme->Down());
    EXPECT_FALSE(Controle->Boutons()[0]->Down());
    EXPECT_EQ(Journal, QStringList{"affichage A2"});
}

TEST_F(TOngletsAffichagesEssai, UneActivationRefuseeLaisseOngletEtBoutons) {
    // The comparison is between pointers: after a refusal the same buttons remain, not new ones.
    const std::vector<THvFlatBoutonImageOptim*> avant = Controle->Boutons();
    Controle->OnQueryPageActivate = [](QWidget*, TObjetAffichage&, bool& accepte) { accepte = false; };
    Journal.clear();
    QTest::mouseClick(&Onglet(1), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(A->EstCourant());
    EXPECT_EQ(Controle->Boutons(), avant);
    EXPECT_TRUE(Journal.isEmpty());

    // Accepted: the tab's buttons slide out, 10 ms apart.
    Controle->OnQueryPageActivate = nullptr;
    const qint64 debut = Horloge.Monotone();
    QTest::mouseClick(&Onglet(1), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(B->EstCourant());
    // B has one display, so the slide-out advances the manual clock by exactly 10 ms, all within
    // the click.
    EXPECT_EQ(Horloge.Monotone() - debut, 10);
    ASSERT_EQ(Controle->Boutons().size(), 1u);
    EXPECT_EQ(&Controle->Boutons()[0]->Affichage(), B->Affichages().Affichage(0));
    EXPECT_EQ(Journal, (QStringList{"onglet B"}));  // B has no current display
    // A is no longer current: its two displays give 5 + 12 + 14 − 2 = 29 pixels, unless its
    // caption is wider.
    EXPECT_EQ(Onglet(0).width(), std::max(Onglet(0).LargeurBase(0), 5 + 2 * 6 + 7 * 2 - 2));
}
