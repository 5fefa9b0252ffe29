// The list's pointer: selection by click, Shift and Ctrl, the two drag
// gestures on manual timers with their ghost, and the title ghost.

#include "ListeEssai.h"

#include "HarnaisIhm/ExceptionsRecues.h"
#include "Ihm/Fantome/Fantome.h"

#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Walks the selection by its 1-based index up to NombreLignesSelectionnees, so the rows come back
// in the list's own order; an empty selection gives an empty list.
QList<quint32> Selection(const TZeBStringList& liste) {
    QList<quint32> lignes;
    for (qint32 n = 1; n <= liste.NombreLignesSelectionnees(); ++n) lignes << liste.LigneSelectionnee(n);
    return lignes;
}

// A list of 20 data rows, tall enough to show them all.
struct TListeSouris : TListeEssai {
    // Counts SurSuppression calls, so a test can check that a drag deleted once or not at all.
    int Suppressions = 0;
    // Each SurDeplacement call stores its x and y, so a test can compare them with the release
    // point.
    QList<QPoint> Deplacements;
    TListeSouris() : TListeEssai(300, 560) {
        // Row 0 is the title row, which leaves 20 data rows numbered 1 to 20.
        Liste->SetRowCount(21);
        // Deletion is on by default, so any left press that is held or dragged can become a delete
        // drag; tests that need moves or no options change this first.
        Liste->SetZeBOptions(AvecMultiSelec | AvecSuppression);
        Liste->SurSuppression = [this](QWidget*) { ++Suppressions; };
        Liste->SurDeplacement = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
            Deplacements << QPoint(x, y);
        };
    }
    // The press on a data row (numbered from 1).
    void Presser(quint32 numero, Qt::KeyboardModifiers etat = {}) {
        // Only the press is sent, with no release, so a test can advance the timers or move the
        // pointer while the button is held.
        QTest::mousePress(Liste.get(), Qt::LeftButton, etat, Point(1, qint32(numero)));
    }
    void Cliquer(quint32 numero, Qt::KeyboardModifiers etat = {}) {
        Presser(numero, etat);
        QTest::mouseRelease(Liste.get(), Qt::LeftButton, etat, Point(1, qint32(numero)));
    }
    // The ghost can be gone entirely (Fantome() returns null after the title ghost closes), so it
    // is checked for null before asking whether it is visible.
    bool FantomeVisible() const { return Liste->Fantome() && Liste->Fantome()->isVisible(); }
};

}  // namespace

TEST(ListeSouris, SelectionParClicShiftEtCtrl) {
    TListeSouris essai;
    TZeBStringList& liste = *essai.Liste;
    // A plain click replaces the selection. Ctrl adds a row. Shift on 10, with 3 and 7 selected,
    // fills the whole span from 3 to 10.
    essai.Cliquer(3);
    EXPECT_EQ(Selection(liste), QList<quint32>{3});
    essai.Cliquer(7, Qt::ControlModifier);
    EXPECT_EQ(Selection(liste), (QList<quint32>{3, 7}));
    essai.Cliquer(10, Qt::ShiftModifier);
    EXPECT_EQ(Selection(liste), (QList<quint32>{3, 4, 5, 6, 7, 8, 9, 10}));
    // The selection is rebuilt in code with 3 and 7. Shift on 5 then keeps only rows 5 to 7 and
    // drops row 3.
    liste.ChangerSelection({});
    liste.AjouterLigneSelection(3);
    liste.AjouterLigneSelection(7);
    essai.Cliquer(5, Qt::ShiftModifier);
    EXPECT_EQ(Selection(liste), (QList<quint32>{5, 6, 7}));
    essai.Cliquer(6, Qt::ShiftModifier);  // on a selected row: nothing
    EXPECT_EQ(Selection(liste), (QList<quint32>{5, 6, 7}));
    // Ctrl on a row that is already selected takes it out of the selection.
    essai.Cliquer(6, Qt::ControlModifier);
    EXPECT_EQ(Selection(liste), (QList<quint32>{5, 7}));
    // A refused row stays out of a Shift range.
    liste.SurRequeteSelection = [](QWidget*, TListCoord c) { return c.Y != 12; };
    // The range runs on past the refused row: 8 to 11 and 13 are added, and row 12 is skipped.
    essai.Cliquer(13, Qt::ShiftModifier);
    EXPECT_EQ(Selection(liste), (QList<quint32>{5, 6, 7, 8, 9, 10, 11, 13}));
}

TEST(ListeSouris, CtrlClicSansMultiSelection) {
    TListeSouris essai;
    // Options 0 also turns off deletion, so only the selection rule is tested here.
    essai.Liste->SetZeBOptions(0);
    // Without multi-selection, Ctrl replaces the selection instead of adding to it. A second Ctrl
    // click on the only selected row (6) leaves nothing selected.
    essai.Cliquer(4, Qt::ControlModifier);
    EXPECT_EQ(Selection(*essai.Liste), QList<quint32>{4});
    essai.Cliquer(6, Qt::ControlModifier);
    EXPECT_EQ(Selection(*essai.Liste), QList<quint32>{6});
    essai.Cliquer(6, Qt::ControlModifier);
    EXPECT_TRUE(Selection(*essai.Liste).isEmpty());
}

TEST(ListeSouris, GlisserPourSupprimer) {
    struct TCas {
        const char* nom;
        qint64 attente;      // ms held before moving
        QPoint deplacement;  // from the press, in pixels; null: none
        bool refusee;
        bool lacherDehors;
        bool fantome;     // shown before the release
        int suppressions;
    };
    // These cases give the two thresholds. A hold of 400 ms starts the drag and 399 does not. A
    // move of 6 pixels starts it at once and 5 does not. Deletion happens only when the drag
    // started, the button is released outside the list, and SurRequeteSuppression did not refuse.
    const TCas cas[] = {
        {"relâché avant 400 ms", 399, {}, false, true, false, 0},
        {"tenu 400 ms, relâché dedans", 400, {}, false, false, true, 0},
        {"tenu 400 ms, relâché dehors", 400, {}, false, true, true, 1},
        {"6 pixels avant 400 ms", 0, {6, 0}, false, true, true, 1},
        {"5 pixels ne suffisent pas", 0, {5, 0}, false, true, false, 0},
        {"question refusée", 400, {}, true, true, false, 0},
    };
    for (const TCas& c : cas) {
        TListeSouris essai;
        TZeBStringList& liste = *essai.Liste;
        // Only the refused case installs the question, and it answers no; every other case leaves
        // the default in place.
        if (c.refusee) liste.SurRequeteSuppression = [](QWidget*, TListCoord) { return false; };
        // The start point is taken from the same cell the press uses, so a release "inside" lands
        // exactly where the press was.
        const QPoint depart = essai.Point(1, 4);
        essai.Presser(4);
        // The press selects row 4 at once, before any timer or move decides on a drag.
        EXPECT_EQ(Selection(liste), QList<quint32>{4}) << c.nom;
        // The fake timers are advanced by hand, so 399 against 400 is exact and does not depend on
        // real time.
        essai.Minuteurs.Avancer(c.attente);
        // A null offset means the case does not move the pointer at all.
        if (!c.deplacement.isNull()) QTest::mouseMove(&liste, depart + c.deplacement);
        EXPECT_EQ(essai.FantomeVisible(), c.fantome) << c.nom;
        if (c.fantome) {
            // Navy over the list, red once outside.
            EXPECT_EQ(liste.Fantome()->Couleur(), TColor(0x800000)) << c.nom;
            // (-30, -30) lies outside the list's top-left corner, which is what switches the
            // ghost's colour.
            QTest::mouseMove(&liste, QPoint(-30, -30));
            EXPECT_EQ(liste.Fantome()->Couleur(), TColor(0x0000FF)) << c.nom;
            EXPECT_EQ(liste.Fantome()->CouleurTexte(), TColor(0xFFFFFF)) << c.nom;
        }
        // The release point decides the outcome. Outside deletes only if the drag had started; at
        // the start point nothing is deleted.
        QTest::mouseRelease(&liste, Qt::LeftButton, {}, c.lacherDehors ? QPoint(-30, -30) : depart);
        EXPECT_EQ(essai.Suppressions, c.suppressions) << c.nom;
        // After every case the ghost is hidden, no drag remains and no timer is still armed. This
        // includes the 399 ms case, where the release must stop the pending timer.
        EXPECT_FALSE(essai.FantomeVisible()) << c.nom;
        EXPECT_FALSE(liste.GlissementEnCours()) << c.nom;
        EXPECT_EQ(essai.Minuteurs.NombreActifs(), 0) << c.nom;
    }
}

TEST(ListeSouris, GlisserPourDeplacer) {
    TListeSouris essai;
    TZeBStringList& liste = *essai.Liste;
    // Moving replaces deletion in the options, so Ctrl+Alt starts a move drag and not a delete
    // drag.
    liste.SetZeBOptions(AvecMultiSelec | AvecDeplacement);
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    liste.AjouterLigneSelection(2);
    essai.Presser(5, ctrlAlt);
    // A Ctrl+Alt press on row 5 does not change the selection, which stays on row 2.
    EXPECT_EQ(Selection(liste), QList<quint32>{2});  // the selection stays
    // The move ghost appears after exactly 10 ms (not yet at 9), unlike the 400 ms of the delete
    // drag.
    essai.Minuteurs.Avancer(9);
    EXPECT_FALSE(essai.FantomeVisible());
    essai.Minuteurs.Avancer(1);
    ASSERT_TRUE(essai.FantomeVisible());
    QTest::mouseMove(&liste, QPoint(400, 10));
    EXPECT_EQ(liste.Fantome()->Couleur(), TColor(0x008000));
    // The release is reported once through SurDeplacement, with the release position in list
    // pixels.
    QTest::mouseRelease(&liste, Qt::LeftButton, ctrlAlt, essai.Point(1, 9));
    EXPECT_EQ(essai.Deplacements, QList<QPoint>{essai.Point(1, 9)});
    EXPECT_EQ(liste.EtatInteraction(), eiAucun);
    // Without the option, Ctrl+Alt does nothing at all.
    liste.SetZeBOptions(AvecMultiSelec);
    essai.Presser(6, ctrlAlt);
    // Even 50 ms, far more than the 10 ms delay, brings no ghost once the move option is off.
    essai.Minuteurs.Avancer(50);
    EXPECT_FALSE(essai.FantomeVisible());
    QTest::mouseRelease(&liste, Qt::LeftButton, ctrlAlt, essai.Point(1, 6));
    // The second release adds nothing, so the only entry is still the earlier move.
    EXPECT_EQ(essai.Deplacements.size(), 1);
}

// With ShowZebLigne the ghost asks its text once per new cell.
TEST(ListeSouris, FantomeSuitLesLignes) {
    TListeSouris essai;
    TZeBStringList& liste = *essai.Liste;
    liste.SetShowZebLigne(true);
    QList<qint32> demandees;
    // Each call records the row it was asked about, so the test can count the requests.
    liste.SurAccederInfoFantome = [&](QWidget*, qint32, qint32 ligne) {
        demandees << ligne;
        return QStringLiteral("Ligne %1").arg(ligne);
    };
    essai.Presser(2);
    // After the 400 ms hold the ghost's text comes from the press row, 2.
    essai.Minuteurs.Avancer(400);
    ASSERT_TRUE(essai.FantomeVisible());
    EXPECT_EQ(liste.Fantome()->Texte(), QStringLiteral("Ligne 2"));
    // The second move onto row 3 stays on the same cell and asks nothing, so rows 3, 4 and 5 are
    // asked once each.
    for (qint32 ligne : {3, 3, 4, 5}) QTest::mouseMove(&liste, essai.Point(1, ligne));
    EXPECT_EQ(demandees, (QList<qint32>{2, 3, 4, 5}));
    EXPECT_EQ(liste.Fantome()->Couleur(), TColor(0x00FFFF));
    QTest::mouseRelease(&liste, Qt::LeftButton, {}, essai.Point(1, 5));
}

TEST(ListeSouris, FantomeDuTitreAuClicDroit) {
    // A plain list with no extra rows or options; only the title row and right-button presses
    // matter here.
    TListeEssai essai;
    TZeBStringList& liste = *essai.Liste;
    liste.AjouterColonne(QStringLiteral("A"), 60, {}, {}, {}, {}, QStringLiteral("Le nom"));
    liste.AjouterColonne(QStringLiteral("B"), 60, {}, {}, {}, {});
    liste.SetShowZeBHint(true);
    // A column without hint and no OnZeBHint: no ghost.
    QTest::mousePress(&liste, Qt::RightButton, {}, essai.Point(1, 0));
    EXPECT_FALSE(liste.FantomeTitreOuvert());
    QTest::mouseRelease(&liste, Qt::RightButton, {}, essai.Point(1, 0));
    // Grid column 0 is "A", whose hint "Le nom" becomes the ghost's text.
    QTest::mousePress(&liste, Qt::RightButton, {}, essai.Point(0, 0));
    ASSERT_TRUE(liste.FantomeTitreOuvert());
    EXPECT_EQ(liste.Fantome()->Texte(), QStringLiteral("Le nom"));
    EXPECT_TRUE(liste.Fantome()->isVisible());
    QTest::mouseRelease(&liste, Qt::RightButton, {}, essai.Point(0, 0));
    // Releasing the right button closes the title ghost and destroys it: Fantome() becomes null.
    EXPECT_FALSE(liste.FantomeTitreOuvert());
    EXPECT_EQ(liste.Fantome(), nullptr);
}

TEST(ListeSouris, MenuContextuelSurLesLignesSelectionnees) {
    TListeSouris essai;
    QMenu menu;
    essai.Liste->SetPopupMenu(&menu);
    essai.Liste->AjouterLigneSelection(3);
    // A mouse context menu on row 4, which is not selected, shows no menu.
    QContextMenuEvent ailleurs(QContextMenuEvent::Mouse, essai.Point(1, 4), essai.Liste->mapToGlobal(essai.Point(1, 4)));
    QApplication::sendEvent(essai.Liste.get(), &ailleurs);
    EXPECT_FALSE(menu.isVisible());
    // A context menu from the keyboard shows nothing, even over selected row 3.
    QContextMenuEvent clavier(QContextMenuEvent::Keyboard, essai.Point(1, 3), essai.Liste->mapToGlobal(essai.Point(1, 3)));
    QApplication::sendEvent(essai.Liste.get(), &clavier);
    EXPECT_FALSE(menu.isVisible());
    // Only a mouse context menu over a selected row opens the menu.
    QContextMenuEvent dessus(QContextMenuEvent::Mouse, essai.Point(1, 3), essai.Liste->mapToGlobal(essai.Point(1, 3)));
    QApplication::sendEvent(essai.Liste.get(), &dessus);
    EXPECT_TRUE(menu.isVisible());
    // The menu is hidden so it does not stay open after the test.
    menu.hide();
}

TEST(ListeSouris, TailleDeColonneAuTitre) {
    TListeEssai essai;
    TZeBStringList& liste = *essai.Liste;
    liste.SetOptions(liste.Options() | goColSizing);
    // Dragging this edge 20 pixels right gives a width of 84, so the column was 64 wide before.
    const QPoint bord = liste.ClientOrigine() + QPoint(65 + 64, 10);  // right edge of column 1
    QTest::mousePress(&liste, Qt::LeftButton, {}, bord);
    EXPECT_EQ(liste.EtatGrille(), egTailleColonne);
    QTest::mouseMove(&liste, bord + QPoint(20, 0));
    QTest::mouseRelease(&liste, Qt::LeftButton, {}, bord + QPoint(20, 0));
    EXPECT_EQ(liste.EtatGrille(), egNormal);
    EXPECT_EQ(liste.ColWidths(1), 84);
    // Narrower than the smallest width: raised to it.
    QTest::mousePress(&liste, Qt::LeftButton, {}, liste.ClientOrigine() + QPoint(65 + 84, 10));
    QTest::mouseMove(&liste, liste.ClientOrigine() + QPoint(65 + 3, 10));
    QTest::mouseRelease(&liste, Qt::LeftButton, {}, liste.ClientOrigine() + QPoint(65 + 3, 10));
    EXPECT_EQ(liste.ColWidths(1), 5);
}

// The owner's pointer and key events come after the list's own handling;
// OnMouseDown raising on a column move only takes the move line away.
TEST(ListeSouris, EvenementsDuProprietaire) {
    // Collects the messages of exceptions the list reports instead of letting them escape; the
    // check below reads them.
    TExceptionsRecues recues;
    TListeSouris essai;
    TZeBStringList& liste = *essai.Liste;
    QStringList vus;
    liste.OnMouseDown = [&](QWidget*, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
        // The selection count is taken inside the handler. "D1" shows that the list had already
        // selected the row when the owner was told of the press.
        vus << QStringLiteral("D%1").arg(liste.NombreLignesSelectionnees());
        if (liste.EtatGrille() == egDeplacementColonne) throw EInvalidListOperation(QStringLiteral("refus"));
    };
    liste.OnMouseUp = [&](QWidget*, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { vus << QStringLiteral("U"); };
    essai.Cliquer(4);
    EXPECT_EQ(vus, (QStringList{"D1", "U"}));
    liste.SetOptions(liste.Options() | goColMoving);
    // Pressing a title with column moving on would start a column move. The owner's exception
    // cancels it, so the grid stays in its normal state and the message is collected.
    QTest::mousePress(&liste, Qt::LeftButton, {}, essai.Point(2, 0));
    EXPECT_EQ(liste.EtatGrille(), egNormal);
    EXPECT_EQ(recues.Messages, QStringList{QStringLiteral("refus")});
    QTest::mouseRelease(&liste, Qt::LeftButton, {}, essai.Point(2, 0));
    // A key set to 0 is dropped.
    liste.OnKeyDown = [](QWidget*, int& touche, Qt::KeyboardModifiers) {
        if (touche == Qt::Key_Down) touche = 0;
    };
    QTest::keyClick(&liste, Qt::Key_Down);
    EXPECT_EQ(liste.LigneSelectionnee(1), 4u);
    QTest::keyClick(&liste, Qt::Key_Up);
    EXPECT_EQ(liste.LigneSelectionnee(1), 3u);
}

TEST(ListeSouris, DoubleClicToujoursDit) {
    // Every left double click is told once, whether it edits or not.
    struct TCas {
        const char* Nom;
        TZeBOptions Options;
        qint32 Ligne;
        Qt::KeyboardModifiers Etat;
        Qt::MouseButton Bouton;
        int Attendus;
    };
    // Every left double click counts once, on the title row, with editing on, or with Shift. A
    // right double click is never counted.
    const TCas cas[] = {
        {"donnée sans modification", 0, 3, {}, Qt::LeftButton, 1},
        {"titre", AvecModification, 0, {}, Qt::LeftButton, 1},
        {"modification", AvecModification, 3, {}, Qt::LeftButton, 1},
        {"modification avec Shift", AvecModification | AvecMultiSelec, 3, Qt::ShiftModifier, Qt::LeftButton, 1},
        {"bouton droit", AvecModification, 3, {}, Qt::RightButton, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TListeSouris essai;
        essai.Liste->SetZeBOptions(c.Options);
        int doubles = 0;
        essai.Liste->OnDblClick = [&doubles](QWidget*) { ++doubles; };
        // Sent to the list itself: the platform's pointer state stays as it
        // was for the tests after this one.
        const QPointF point = essai.Point(1, c.Ligne);
        // This is the sequence of events a real double click produces: press, release, double
        // click, release.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            // Releases carry no held button; the press and the double click carry the case's
            // button.
            const Qt::MouseButtons enfonces = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(c.Bouton);
            QMouseEvent evenement(type, point, essai.Liste->mapToGlobal(point), c.Bouton, enfonces, c.Etat);
            QApplication::sendEvent(essai.Liste.get(), &evenement);
        }
        EXPECT_EQ(doubles, c.Attendus);
    }
}
