// The bars of a skinned list: kept in step with the list in pixels, the
// thumb and arrows, refusal while an input runs, the buttons and levels.

#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/ListesSkin/AscenseurListe.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Rows of 24 pixels and a line under one title row; 10 rows shown.
class TListeEssai : public IListeDefilee {
public:
    qint64 Lignes = 100;  // data rows
    qint64 LigneHaut = 1;
    bool Autorise = true;
    QList<int> Codes;

    qint64 DerniereLigneHaut() const { return std::max<qint64>(1, Lignes - 10 + 1); }
    TAxePixels Axe(Qt::Orientation) const override {
        return {1, Lignes + 1, 1, [](qint64) { return 24; }, true};
    }
    qint64 PagePixels(Qt::Orientation) const override { return 250; }
    qint64 DecalagePixels(Qt::Orientation) const override { return (LigneHaut - 1) * 25; }
    void AllerA(Qt::Orientation, qint64 cellule) override { LigneHaut = std::clamp(cellule, qint64(1), DerniereLigneHaut()); }
    void Defiler(Qt::Orientation, int code) override {
        Codes << code;
        const qint64 pas = code < 2 ? 1 : 10;
        AllerA(Qt::Vertical, LigneHaut + (code % 2 ? pas : -pas));
    }
    bool DefilementAutorise() const override { return Autorise; }
    void AjusterCoinHautGauche() override { AllerA(Qt::Vertical, LigneHaut); }
};

struct TBarreEssai {
    TListeEssai Liste;
    QWidget Fenetre;
    THvAscenseurVListe* Barre = new THvAscenseurVListe(&Fenetre, Liste);
    TBarreEssai() {
        Barre->setGeometry(0, 0, 17, 300);
        Fenetre.resize(17, 300);
        Fenetre.show();
        Barre->MettreAJourPlage();
    }
    THvbsSkinScrollBar& Defilement() { return Barre->Barre(); }
};

}  // namespace

TEST(AscenseurListe, CurseurEtFleches) {
    TBarreEssai e;
    EXPECT_EQ(e.Defilement().Max(), 100 * 25 - 1);
    EXPECT_EQ(e.Defilement().PageSize(), 250);
    EXPECT_EQ(e.Defilement().Position(), 1);

    // The thumb dragged to the end shows the last rows.
    const QRect curseur = e.Defilement().Curseur();
    QTest::mousePress(&e.Defilement(), Qt::LeftButton, {}, curseur.center());
    EXPECT_TRUE(e.Barre->Suivi());
    QMouseEvent mouvement(QEvent::MouseMove, QPointF(8, 299), QPointF(8, 299), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&e.Defilement(), &mouvement);
    QTest::mouseRelease(&e.Defilement(), Qt::LeftButton, {}, QPoint(8, 299));
    EXPECT_FALSE(e.Barre->Suivi());
    EXPECT_EQ(e.Liste.LigneHaut, e.Liste.DerniereLigneHaut());
    EXPECT_EQ(e.Defilement().Position(), e.Defilement().PositionMax());

    // The down arrow at the end does nothing; the up arrow scrolls a line.
    QTest::mouseClick(&e.Defilement(), Qt::LeftButton, {}, e.Defilement().BoutonBas().center());
    EXPECT_TRUE(e.Liste.Codes.isEmpty());
    QTest::mouseClick(&e.Defilement(), Qt::LeftButton, {}, e.Defilement().BoutonHaut().center());
    EXPECT_EQ(e.Liste.Codes, QList<int>{kDefilerLigneArriere});
    EXPECT_EQ(e.Liste.LigneHaut, e.Liste.DerniereLigneHaut() - 1);
    EXPECT_EQ(e.Defilement().Position(), 1 + (e.Liste.LigneHaut - 1) * 25);

    // While an input runs the bar moves nothing.
    e.Liste.Autorise = false;
    e.Liste.Codes.clear();
    QTest::mouseClick(&e.Defilement(), Qt::LeftButton, {}, e.Defilement().BoutonHaut().center());
    EXPECT_TRUE(e.Liste.Codes.isEmpty());
}

TEST(AscenseurListe, RienADefiler) {
    TBarreEssai e;
    e.Liste.Lignes = 5;
    e.Barre->MettreAJourPlage();
    EXPECT_FALSE(e.Defilement().isEnabled());
}

TEST(AscenseurListe, BoutonsEtNiveaux) {
    TBarreEssai e;
    QList<TBoutonListe> clics;
    int clicsNiveau = 0;
    e.Barre->SurClicBouton = [&clics](TBoutonListe bouton) { clics << bouton; };
    e.Barre->SurClicNiveau = [&clicsNiveau] { ++clicsNiveau; };

    e.Barre->SetAvecBouton(blPoubelle, true);
    e.Barre->SetAvecBouton(blCle, true);
    ASSERT_NE(e.Barre->Bouton(blCle), nullptr);
    EXPECT_EQ(e.Barre->Bouton(blCle)->y(), 1);  // the key first, whatever the order
    EXPECT_EQ(e.Barre->Bouton(blPoubelle)->y(), 20);
    QTest::mouseClick(e.Barre->Bouton(blPoubelle), Qt::LeftButton);
    EXPECT_EQ(clics, QList<TBoutonListe>{blPoubelle});
    e.Barre->SetAvecBouton(blCle, false);
    EXPECT_EQ(e.Barre->Bouton(blCle), nullptr);
    EXPECT_TRUE(e.Barre->DoitEtreVisible());

    // Three levels: captioned 1, 2, 3 from the top (buttons 2, 1, 0), level 1.
    e.Barre->SetNombreNiveaux(3);
    EXPECT_EQ(e.Barre->NiveauCourant(), 1);
    EXPECT_EQ(e.Barre->BoutonNiveau(2)->Caption(), QStringLiteral("1"));
    EXPECT_EQ(e.Barre->BoutonNiveau(0)->Caption(), QStringLiteral("3"));
    EXPECT_LT(e.Barre->BoutonNiveau(2)->y(), e.Barre->BoutonNiveau(0)->y());
    QTest::mouseClick(e.Barre->BoutonNiveau(0), Qt::LeftButton);
    EXPECT_EQ(e.Barre->NiveauCourant(), 3);
    EXPECT_EQ(clicsNiveau, 1);
    // Six is ignored; one gives level 1.
    e.Barre->SetNombreNiveaux(6);
    EXPECT_EQ(e.Barre->NombreNiveaux(), 3);
    e.Barre->SetNombreNiveaux(1);
    EXPECT_EQ(e.Barre->NiveauCourant(), 1);
    EXPECT_EQ(e.Barre->BoutonNiveau(1), nullptr);
    // Level 0 only with the button without cumulation.
    EXPECT_FALSE(e.Barre->SetNiveauCourant(0));
    e.Barre->SetAvecBoutonSansCumul(true);
    ASSERT_NE(e.Barre->BoutonNiveau(THvAscenseurVListe::kNiveauxMax), nullptr);
    EXPECT_TRUE(e.Barre->SetNiveauCourant(0));
    EXPECT_FALSE(e.Barre->SetNiveauCourant(0));  // unchanged
    EXPECT_FALSE(e.Barre->SetNiveauCourant(2));
    // No levels: no button without cumulation, and none may be asked for.
    e.Barre->SetNombreNiveaux(0);
    EXPECT_EQ(e.Barre->BoutonNiveau(THvAscenseurVListe::kNiveauxMax), nullptr);
}
