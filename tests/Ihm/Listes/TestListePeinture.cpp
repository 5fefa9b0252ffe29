// The list's paint: the owner's walk per zone, the cells' colours, and the
// owner asked for the rows shown only, up to the largest count.

#include "ListeEssai.h"

#include "HarnaisIhm/ExceptionsRecues.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

TEST(ListePeinture, MarcheDuProprietaireParZone) {
    struct TCas {
        const char* nom;
        std::function<void(TZeBStringList&)> preparer;
        std::function<QStringList()> attendu;
    };
    const TCas cas[] = {
        {"sans ligne de titre: tout est donnée",
         [](auto& l) { l.SetRowCount(4), l.SetFixedRows(0); },
         [] { return MarcheZone(0, 0, 3) + MarcheZone(1, 0, 3); }},
        {"ligne de création sur deux titres",
         [](auto& l) { l.SetRowCount(5), l.SetFixedRows(2), l.SetZeBOptions(AvecCreation); },
         [] { return MarcheZone(0, 2, 4) + MarcheZone(1, 2, 4); }},
        {"zone sans ligne de données", [](auto& l) { l.SetRowCount(2), l.SetFixedRows(2); }, [] { return QStringList(); }},
        {"sans colonne fixe: la zone gauche vide est parcourue",
         [](auto& l) { l.SetRowCount(3), l.SetFixedCols(0); },
         [] { return MarcheZone(0, 1, 2) + MarcheZone(0, 1, 2); }},
        {"colonnes fixes à droite: deux zones de plus",
         [](auto& l) { l.SetRowCount(3), l.SetColCount(4), l.SetRightFixedCols(1); },
         [] { return MarcheZone(0, 1, 2) + MarcheZone(1, 1, 2) + MarcheZone(3, 1, 2); }},
    };
    for (const TCas& c : cas) {
        TListeEssai essai;
        c.preparer(*essai.Liste);
        EXPECT_EQ(essai.Peindre(), c.attendu()) << c.nom;
    }
}

TEST(ListePeinture, CouleursDesCellulesEtDesLignes) {
    TListeEssai essai;
    TZeBStringList& liste = *essai.Liste;
    liste.SetRowCount(5);
    liste.SetFixedRows(2);
    liste.SetZeBOptions(AvecCreation | AvecMultiSelec);
    liste.SetColor(0xC0C0C0);
    liste.AjouterLigneSelection(2);  // row 3
    essai.Peindre();
    const QColor creation(0x80, 0xFF, 0xFF);  // $FFFF80
    // The creation row in every column, the fixed one included.
    EXPECT_EQ(essai.Pixel(32, 25 + 12), creation);
    EXPECT_EQ(essai.Pixel(65 + 32, 25 + 12), creation);
    // Title row 0: the fixed colour; a selected data cell: the highlight,
    // in scrolled columns only.
    EXPECT_EQ(essai.Pixel(65 + 32, 12), CouleurQt(clBtnFace));
    EXPECT_EQ(essai.Pixel(65 + 32, 75 + 12), CouleurQt(clHighlight));
    EXPECT_EQ(essai.Pixel(32, 75 + 12), CouleurQt(clBtnFace));
    EXPECT_EQ(essai.Pixel(65 + 32, 50 + 12), QColor(0xC0, 0xC0, 0xC0));
    // Data lines of a $C0C0C0 list are $808080; fixed lines stay black.
    EXPECT_EQ(essai.Pixel(65 + 64, 50 + 12), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(essai.Pixel(64, 50 + 12), QColor(0, 0, 0));
    // Without selection nothing is highlighted.
    liste.SetZeBOptions(AvecMultiSelec | SansSelection);
    EXPECT_EQ(liste.ZeBOptions(), TZeBOptions(SansSelection));
    essai.Peindre();
    EXPECT_EQ(essai.Pixel(65 + 32, 75 + 12), QColor(0xC0, 0xC0, 0xC0));
}

TEST(ListePeinture, LibelleDeCreationAvecLesCouleursDuPanneau) {
    TListeEssai essai;
    TZeBStringList& liste = *essai.Liste;
    liste.SetRowCount(5);
    liste.SetFixedRows(2);
    liste.SetZeBOptions(AvecCreation);
    liste.SetCreateBitmap(cbNone);
    liste.SetCouleursPanneau(true);
    liste.SetCouleurTexteCreation(0x0000FF);
    liste.SetLibellesCreation(QStringLiteral("Créer"), QStringLiteral("Cliquez ici pour créer une ligne"));
    essai.Peindre();
    // The caption spans the row from x = 0, in the creation colours.
    int rouges = 0;
    for (int x = 0; x < 280; ++x)
        for (int y = 25; y < 49; ++y) rouges += essai.Pixel(x, y).red() > 200 && essai.Pixel(x, y).green() < 80;
    EXPECT_GT(rouges, 50);
    EXPECT_EQ(essai.Pixel(280, 25 + 2), QColor(0x80, 0xFF, 0xFF));
}

TEST(ListePeinture, ComptesEtEvenementDuNombreDeLignes) {
    TListeEssai essai;
    int changements = 0;
    essai.Liste->OnRowCountChanged = [&](QWidget*) { ++changements; };
    essai.Liste->SetRowCount(0);
    EXPECT_EQ(essai.Liste->RowCount(), 1);
    EXPECT_EQ(essai.Liste->FixedRows(), 1);
    essai.Liste->SetRowCount(1);  // the same value still tells
    EXPECT_EQ(changements, 2);
}

// One paint of a million rows asks for the rows shown, once per zone.
TEST(ListePeinture, UnMillionDeLignesSeulesLesLignesAffichees) {
    TListeEssai essai(300, 200);
    essai.Liste->SetNombreLignes(1000000, 0, 500000);
    const qint32 haut = essai.Liste->LigneHaut();
    EXPECT_EQ(haut, 500000);
    const qint32 bas = essai.Liste->Geometrie().DispositionLignes().DernierVisible;
    EXPECT_EQ(essai.Peindre(), MarcheZone(0, haut, bas) + MarcheZone(1, haut, bas));
    EXPECT_LT(bas - haut, 10);
}

// The largest count scrolls to its end and back by the bar, the owner asked
// for the right rows (UBSan fails any overflow on the way).
TEST(ListePeinture, PlusGrandNombreDeLignesParLaBarre) {
    TListeEssai essai(300, 200);
    TZeBStringList& liste = *essai.Liste;
    liste.SetRowCount(kNombreMaxLignesColonnes);
    QScrollBar* barre = liste.BarreVerticale();
    ASSERT_TRUE(barre->isVisible());
    barre->triggerAction(QAbstractSlider::SliderToMaximum);
    const qint32 derniere = kNombreMaxLignesColonnes - 1;
    const QStringList fin = essai.Peindre();
    ASSERT_FALSE(fin.isEmpty());
    EXPECT_EQ(fin.at(fin.size() - 2), QStringLiteral("A1,%1").arg(derniere));
    EXPECT_EQ(barre->value(), 32767);
    barre->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_LT(liste.LigneHaut(), liste.Geometrie().DernierCoin().Y);
    barre->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(essai.Peindre().at(1), QStringLiteral("P0,1"));
    EXPECT_EQ(barre->value(), 0);
    // A thumb in the middle maps in 64 bits.
    barre->setSliderPosition(16384);
    EXPECT_EQ(liste.LigneHaut(), qint32(1 + 16384ll * (liste.Geometrie().DernierCoin().Y - 1) / 32767));
}

// What an owner raises while painting reaches the toolkit's handler, and
// the walk's cursor is restored all the same.
TEST(ListePeinture, ExceptionDuProprietaireArreteeAuGestionnaire) {
    TExceptionsRecues recues;
    TListeEssai essai;
    essai.Liste->SetRowCount(4);
    essai.Liste->SurAvancer = [&](QWidget*, TListCoord) -> bool { throw EInvalidListOperation(QStringLiteral("panne")); };
    const QStringList marche = essai.Peindre();
    EXPECT_EQ(recues.Messages, QStringList{QStringLiteral("panne")});
    EXPECT_EQ(marche, (QStringList{QStringLiteral("S"), QStringLiteral("P0,1"), QStringLiteral("R")}));
}

// A single column wider than the client area scrolls by pixels: "0" per
// line, never past its width less the client area's.
TEST(ListePeinture, ColonneUniqueDefileParPixels) {
    TListeEssai essai(300, 200);
    TZeBStringList& liste = *essai.Liste;
    liste.SetColCount(1);
    liste.SetColWidths(0, 1000);
    QScrollBar* barre = liste.BarreHorizontale();
    ASSERT_TRUE(barre->isVisible());
    const int zero = QFontMetrics(liste.font()).horizontalAdvance(QLatin1Char('0'));
    const int max = 1000 - liste.Geometrie().LargeurClient();
    barre->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(liste.Geometrie().DecalageColonneUnique(), zero);
    EXPECT_EQ(liste.CellRect(0, 1).left(), -zero);
    EXPECT_EQ(liste.CelluleSousPoint(0, 30), (TListCoord{0, 1}));
    barre->triggerAction(QAbstractSlider::SliderToMaximum);
    barre->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(liste.Geometrie().DecalageColonneUnique(), max);
    EXPECT_EQ(barre->value(), max);
    barre->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(liste.Geometrie().DecalageColonneUnique(), max - liste.Geometrie().LargeurClient());
    EXPECT_EQ(essai.Peindre(), MarcheZone(0, 1, 4) + MarcheZone(0, 1, 4));
    // Narrowed under the client width: nothing left to scroll.
    liste.SetColWidths(0, 100);
    EXPECT_EQ(liste.Geometrie().DecalageColonneUnique(), 0);
    EXPECT_FALSE(barre->isVisible());
}
