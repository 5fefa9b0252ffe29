// The inputs over a list's cell: the editor on the cell, the required text
// left empty, the list freed while the input runs, a cell not shown.

#include "EssaiSaisies.h"

#include "Ihm/Editeurs/SaisiePort.h"
#include "Ihm/Editeurs/SaisiesCellule.h"
#include "Ihm/Listes/StringList.h"
#include "Ihm/ListesSkin/SkinListe.h"

namespace {

// The fixture's list holds 50 rows in 120 pixels of height, so most rows lie outside the visible
// area; row 40 serves below as such a cell.
class SaisieCellule : public EssaiSaisies {
protected:
    void SetUp() override {
        EssaiSaisies::SetUp();
        Liste = new TZeBStringList(&Fenetre);
        Liste->setGeometry(0, 0, 300, 120);
        Liste->SetColCount(3);
        Liste->SetRowCount(50);
        Liste->show();
    }

    // A QPointer, so the test can see that the list was deleted during an input.
    QPointer<TZeBStringList> Liste;
};

}  // namespace

TEST_F(SaisieCellule, SurLaCellule) {
    Pendant([this](QLineEdit& editeur) {
        EXPECT_EQ(editeur.parentWidget(), Liste.data());
        // The editor is a child of the list and covers exactly the rectangle of the cell given to
        // SaisirChaineCellule.
        EXPECT_EQ(editeur.geometry(), Liste->RectangleCellule(1, 2));
        QTest::keyClicks(&editeur, QStringLiteral("Nouveau"));
        QTest::keyClick(&editeur, Qt::Key_Tab);
    });
    TypeToucheDeValidation touche = tvAucune;
    QString texte = QStringLiteral("Ancien");
    // With ToucheRetourOuTabulation, Tab validates and is reported as tvTabulationAvant.
    EXPECT_TRUE(SaisirChaineCellule(*Liste, 1, 2, 0, true, true, ToucheRetourOuTabulation, touche, texte));
    EXPECT_EQ(texte, QStringLiteral("Nouveau"));
    EXPECT_EQ(touche, tvTabulationAvant);

    // Required, emptied, then ended from outside: cancelled.
    Pendant([](QLineEdit& editeur) {
        QTest::keyClick(&editeur, Qt::Key_Delete);
        // Ended from outside with an empty required text, the input is cancelled and the previous
        // text "Nouveau" is kept.
        TerminerSaisieEnCours(false);
    });
    EXPECT_FALSE(SaisirChaineCellule(*Liste, 1, 2, 0, true, true, nullptr, touche, texte));
    EXPECT_EQ(texte, QStringLiteral("Nouveau"));

    Pendant([](QLineEdit& editeur) {
        QTest::keyClicks(&editeur, QStringLiteral("55000"));
        QTest::keyClick(&editeur, Qt::Key_Return);
    });
    QString port = QStringLiteral("80");
    // 55000 is a dynamic port, accepted without a message.
    EXPECT_TRUE(SaisirPortCellule(port, kProtocolePortTcp, *Liste, 2, 1, touche, false));
    EXPECT_EQ(port, QStringLiteral("55000"));
}

TEST_F(SaisieCellule, ListeLibereePendantLaSaisie) {
    Pendant([this](QLineEdit& editeur) {
        QTest::keyClicks(&editeur, QStringLiteral("abc"));
        // Deleting the list while its editor is open ends the input not validated and leaves the
        // text as given.
        delete Liste.data();
    });
    TypeToucheDeValidation touche = tvAucune;
    QString texte = QStringLiteral("x");
    EXPECT_FALSE(SaisirChaineCellule(*Liste, 1, 2, 0, false, false, nullptr, touche, texte));
    EXPECT_TRUE(Liste.isNull());
    EXPECT_EQ(texte, QStringLiteral("x"));
}

TEST_F(SaisieCellule, CelluleNonAffichee) {
    TypeToucheDeValidation touche = tvAucune;
    QString texte = QStringLiteral("x");
    // Row 40 has an empty rectangle, so no editor opens and the input fails at once.
    ASSERT_TRUE(Liste->RectangleCellule(1, 40).isEmpty());
    EXPECT_FALSE(SaisirChaineCellule(*Liste, 1, 40, 0, false, false, nullptr, touche, texte));
    EXPECT_EQ(Editeur(), nullptr);
}

// The window's panel freed while an input runs in its list (a rebuilt
// window, a lock taking the panel away): the input ends not validated.
TEST_F(SaisieCellule, PanneauLibereePendantLaSaisie) {
    QPointer<THvSkinListe> panneau = new THvSkinListe(&Fenetre);
    panneau->AjouterColonne(QStringLiteral("A"), 80, nullptr, nullptr, nullptr, nullptr);
    panneau->SetNombreLignes(5, 0, 0);
    panneau->show();
    Pendant([&panneau](QLineEdit& editeur) {
        QTest::keyClicks(&editeur, QStringLiteral("abc"));
        // Deleting the panel during the input ends it not validated, with the text unchanged.
        delete panneau.data();
    });
    TypeToucheDeValidation touche = tvAucune;
    QString texte = QStringLiteral("x");
    EXPECT_FALSE(SaisirChaineCellule(panneau->Liste(), 0, 2, 0, false, false, nullptr, touche, texte));
    EXPECT_TRUE(panneau.isNull());
    EXPECT_EQ(texte, QStringLiteral("x"));
}
