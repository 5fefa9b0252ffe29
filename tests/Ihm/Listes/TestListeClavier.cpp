// The list's keys, type-ahead on the manual clock, and the wheel.

#include "ListeEssai.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// 30 data rows, 7 shown whole.
struct TListeClavier : TListeEssai {
    // How many times SurSuppression ran.
    int Suppressions = 0;
    // The cells passed to SurRequeteSuppression, in order.
    QList<TListCoord> Questions;
    // Every text passed to SurParseur, including empty ones.
    QStringList Recherches;
    TListeClavier() : TListeEssai(300, 200) {
        // Row 0 is the title; data rows run from 1 to 30.
        Liste->SetRowCount(31);
        Liste->SetZeBOptions(AvecMultiSelec | AvecSuppression);
        Liste->SurSuppression = [this](QWidget*) { ++Suppressions; };
        Liste->SurRequeteSuppression = [this](QWidget*, TListCoord c) {
            Questions << c;
            return true;
        };
        // Answers row (first letter - 'A' + 1) * 2, so "A" and "AB" give 2 and "C" gives 6; an
        // empty text gives -1.
        Liste->SurParseur = [this](QWidget*, const QString& texte) {
            Recherches << texte;
            return texte.isEmpty() ? -1 : qint32(texte.front().unicode() - 'A' + 1) * 2;
        };
    }
    void Touche(int touche, Qt::KeyboardModifiers etat = {}) { QTest::keyClick(Liste.get(), Qt::Key(touche), etat); }
    void Frapper(char lettre) { QTest::keyClick(Liste.get(), lettre); }
    // The first selected row, or 0 when none is selected.
    quint32 Selectionnee() const { return Liste->LigneSelectionnee(1); }
};

}  // namespace

// Each case uses a fresh list so selections and scrolling don't carry over. A 0 selection means
// none, and a ligneHaut of -1 is not checked. With Ctrl, Down scrolls the top row to 2 and End
// only moves the current cell; the selection stays.
TEST(ListeClavier, ReglesDesTouches) {
    struct TCas {
        const char* nom;
        quint32 selection;  // 0: none
        int touche;
        Qt::KeyboardModifiers etat;
        quint32 attendue;  // selected row after (0: none)
        qint32 ligneHaut;  // -1: not checked
    };
    const TCas cas[] = {
        {"Bas sans sélection: la ligne courante", 0, Qt::Key_Down, {}, 1, 1},
        {"Bas", 4, Qt::Key_Down, {}, 5, 1},
        {"Bas sur la dernière", 30, Qt::Key_Down, {}, 30, -1},
        {"Haut sur la première", 1, Qt::Key_Up, {}, 1, 1},
        {"Haut", 4, Qt::Key_Up, {}, 3, 1},
        {"Page bas", 2, Qt::Key_PageDown, {}, 8, 8},
        {"Page bas au bout", 28, Qt::Key_PageDown, {}, 30, -1},
        {"Page haut au début", 3, Qt::Key_PageUp, {}, 1, 1},
        {"Fin", 2, Qt::Key_End, {}, 30, 25},
        {"Début", 9, Qt::Key_Home, {}, 1, 1},
        {"Ctrl+Bas défile sans sélectionner", 2, Qt::Key_Down, Qt::ControlModifier, 2, 2},
        {"Ctrl+Fin déplace la cellule courante seule", 2, Qt::Key_End, Qt::ControlModifier, 2, 1},
    };
    for (const TCas& c : cas) {
        TListeClavier essai;
        if (c.selection) essai.Liste->AjouterLigneSelection(c.selection);
        essai.Touche(c.touche, c.etat);
        EXPECT_EQ(essai.Selectionnee(), c.attendue) << c.nom;
        if (c.ligneHaut >= 0) {
            EXPECT_EQ(essai.Liste->LigneHaut(), c.ligneHaut) << c.nom;
        }
    }
}

// Delete with no selection asks nothing. With rows 9 and 4 selected, one question is asked, about
// (1, 4), and one deletion follows; once the request answers false, SurSuppression is not called.
TEST(ListeClavier, SuppressionAuClavier) {
    TListeClavier essai;
    essai.Touche(Qt::Key_Delete);
    EXPECT_TRUE(essai.Questions.isEmpty());
    essai.Liste->AjouterLigneSelection(9);
    essai.Liste->AjouterLigneSelection(4);
    essai.Touche(Qt::Key_Delete);
    ASSERT_EQ(essai.Questions.size(), 1);
    EXPECT_EQ(essai.Questions[0], (TListCoord{1, 4}));
    EXPECT_EQ(essai.Suppressions, 1);
    essai.Liste->SurRequeteSuppression = [](QWidget*, TListCoord) { return false; };
    essai.Touche(Qt::Key_Delete);
    EXPECT_EQ(essai.Suppressions, 1);
}

// On the manual clock, B typed 999 ms after A extends the text to "AB". C typed 1001 ms after B
// starts a new text. The second Backspace, on an empty text, still asks the parser, whose -1
// leaves row 6 selected.
TEST(ListeClavier, RechercheParFrappe) {
    TListeClavier essai;
    essai.Frapper('A');
    essai.Horloge.Avancer(999);
    essai.Frapper('B');
    EXPECT_EQ(essai.Recherches, (QStringList{"A", "AB"}));
    EXPECT_EQ(essai.Selectionnee(), 2u);  // "AB" answers 2 (A)
    essai.Horloge.Avancer(1001);
    essai.Frapper('C');
    EXPECT_EQ(essai.Recherches.last(), QStringLiteral("C"));
    EXPECT_EQ(essai.Selectionnee(), 6u);
    EXPECT_EQ(essai.Liste->TexteRecherche(), QStringLiteral("C"));
    essai.Touche(Qt::Key_Backspace);
    essai.Touche(Qt::Key_Backspace);  // on an empty text: asked all the same
    EXPECT_EQ(essai.Recherches.mid(3), (QStringList{"", ""}));
    EXPECT_TRUE(essai.Liste->TexteRecherche().isEmpty());
    EXPECT_EQ(essai.Selectionnee(), 6u);  // a negative answer changes nothing
    // A navigation key empties the text.
    essai.Frapper('Z');
    essai.Touche(Qt::Key_Up);
    EXPECT_TRUE(essai.Liste->TexteRecherche().isEmpty());
}

// With AvecCreation the keyboard selects the new row but leaves the current
// cell's row.
TEST(ListeClavier, AvecEditionLaCelluleCouranteReste) {
    TListeClavier essai;
    // Replaces the fixture's options, so only AvecCreation holds.
    essai.Liste->SetZeBOptions(AvecCreation);
    const qint32 courante = essai.Liste->CelluleCourante().Y;
    essai.Liste->AjouterLigneSelection(3);
    essai.Touche(Qt::Key_Down);
    EXPECT_EQ(essai.Selectionnee(), 4u);
    EXPECT_EQ(essai.Liste->CelluleCourante().Y, courante);
}

// One notch is 120 units of angle delta, and a negative delta scrolls down. Two notches down move
// the top row from 1 to 3. Five notches up stop at 1. SetLigneHaut(100) is held at the last
// possible top, and a further notch down leaves it there.
TEST(ListeClavier, Molette) {
    TListeClavier essai;
    auto tourner = [&](int crans) {
        QWheelEvent e(QPointF(50, 50), essai.Liste->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120 * crans),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(essai.Liste.get(), &e);
    };
    tourner(-2);
    EXPECT_EQ(essai.Liste->LigneHaut(), 3);
    tourner(5);
    EXPECT_EQ(essai.Liste->LigneHaut(), 1);
    essai.Liste->SetLigneHaut(100);
    const qint32 dernier = essai.Liste->LigneHaut();
    tourner(-1);
    EXPECT_EQ(essai.Liste->LigneHaut(), dernier);
}
