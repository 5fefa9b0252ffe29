// The creation and modification sequences, their default next cell, an
// edit procedure that raises, and the list freed while a procedure runs.

#include "ListeEssai.h"

#include "HarnaisIhm/ExceptionsRecues.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// One scripted answer of an edit procedure: the validation key it reports and whether the sequence
// goes on.
struct TEtape {
    TypeToucheDeValidation touche;
    bool continuer;
};

// Columns A, B, C; two title rows, the second the creation row; five data
// rows. Each edit procedure writes down its cell and ends as the script says
// (Enter and stop once the script is done).
struct TListeEdition : TListeEssai {
    // Consumed from the front, one step per procedure call.
    std::deque<TEtape> Script;
    QStringList Editees;
    QStringList Evenements;  // M (SurModification), TC (SurTerminerCreation), TE
    std::deque<bool> Creations;  // the answers of SurTerminerCreation (then false)
    std::function<void()> PendantSaisie;  // run inside each edit procedure

    TListeEdition() : TListeEssai(400, 300) {
        for (const char* nom : {"A", "B", "C"}) {
            Liste->AjouterColonne(nom, 60, {}, {}, {}, [this](TZeBStringList*, qint32 col, qint32 row,
                                                            TypeToucheDeValidation& touche, bool& continuer) {
                Editees << QStringLiteral("%1,%2").arg(col).arg(row);
                EXPECT_TRUE(Liste->SaisieEnCours());
                EXPECT_TRUE(Liste->Options() & goEditing);
                // The copy keeps the function alive if it assigns PendantSaisie while running, as
                // ColonnesRefaitesPendantLaSaisie does with nullptr.
                if (const std::function<void()> pendant = PendantSaisie) pendant();  // it may replace itself
                const TEtape etape = Script.empty() ? TEtape{tvRetour, false} : Script.front();
                if (!Script.empty()) Script.pop_front();
                touche = etape.touche;
                continuer = etape.continuer;
            });
        }
        // No fixed column, so A, B and C are columns 0 to 2. Row 1 is the creation row and data
        // rows are 2 to 6.
        Liste->SetFixedCols(0);
        Liste->SetRowCount(7);
        Liste->SetFixedRows(2);
        Liste->SetZeBOptions(AvecCreation | AvecModification | AvecMultiSelec);
        Liste->SurModification = [this](QWidget*) { Evenements << QStringLiteral("M"); };
        Liste->SurTerminerEdition = [this](TZeBStringList*) { Evenements << QStringLiteral("TE"); };
        // Pops the next queued answer; true asks for another creation row.
        Liste->SurTerminerCreation = [this](TZeBStringList*) {
            Evenements << QStringLiteral("TC");
            const bool encore = !Creations.empty() && Creations.front();
            if (!Creations.empty()) Creations.pop_front();
            return encore;
        };
    }
    // A single click on cell (1, 1) of the creation row starts creation.
    void Creer() { QTest::mouseClick(Liste.get(), Qt::LeftButton, {}, Point(1, 1)); }
    // A double click on a cell starts modification there.
    void Modifier(qint32 col, qint32 row) { QTest::mouseDClick(Liste.get(), Qt::LeftButton, {}, Point(col, row)); }
    // What must hold after every sequence: no interaction, no input, goEditing cleared and range
    // selection back on.
    void VerifierRepos() {
        EXPECT_EQ(Liste->EtatInteraction(), eiAucun);
        EXPECT_FALSE(Liste->SaisieEnCours());
        EXPECT_FALSE(Liste->Options() & goEditing);
        EXPECT_TRUE(Liste->Options() & goRangeSelect);
    }
};

}  // namespace

// Each case runs on a fresh list; creation answers true then false, so creation edits two rows and
// ends with "TC", "TC", "TE". A Tab in creation keeps column 0, so "0,1" is edited twice. Column
// numbers for SetOrdreEdition and Colonne are 1-based, so {3, 1, 2} edits columns 2, 0, 1. A
// procedure that sets continuer to false ends the sequence without "TE".
TEST(ListeEdition, Sequences) {
    struct TCas {
        const char* nom;
        std::function<void(TListeEdition&)> jouer;
        QStringList editees;
        QStringList evenements;
    };
    const TCas cas[] = {
        {"création: Entrée partout, une deuxième ligne puis fin",
         [](TListeEdition& e) {
             e.Script = {{tvRetour, true}, {tvRetour, true}, {tvRetour, true}, {tvRetour, true}, {tvRetour, true}, {tvRetour, true}};
             e.Creations = {true, false};
             e.Creer();
         },
         {"0,1", "1,1", "2,1", "0,1", "1,1", "2,1"},
         {"TC", "TC", "TE"}},
        {"création: Tab garde la colonne",
         [](TListeEdition& e) {
             e.Script = {{tvTabulationAvant, true}, {tvRetour, true}, {tvRetour, true}, {tvRetour, false}};
             e.Creer();
         },
         {"0,1", "0,1", "1,1", "2,1"},
         {"TE"}},
        {"création: aucune colonne éditable",
         [](TListeEdition& e) {
             for (qint32 n = 1; n <= 3; ++n) e.Liste->Colonne(n)->Editable = false;
             e.Creer();
         },
         {},
         {"TE"}},
        {"création: l'ordre d'édition",
         [](TListeEdition& e) {
             e.Liste->SetOrdreEdition({3, 1, 2});
             e.Script = {{tvRetour, true}, {tvRetour, true}, {tvRetour, true}};
             e.Creer();
         },
         {"2,1", "0,1", "1,1"},
         {"TC", "TE"}},
        {"modification sur une colonne non éditable",
         [](TListeEdition& e) {
             e.Liste->Colonne(2)->Editable = false;
             e.Modifier(1, 3);
         },
         {},
         {"M"}},
        {"modification: flèche basse sur la dernière ligne",
         [](TListeEdition& e) {
             e.Script = {{tvFlecheBas, true}};
             e.Modifier(1, 6);
             EXPECT_EQ(e.Liste->CelluleCourante(), (TListCoord{1, 6}));
         },
         {"1,6"},
         {"M", "TE"}},
        {"modification: Entrée descend, Tab passe la colonne non éditable",
         [](TListeEdition& e) {
             // Enter moves from (0, 3) down to (0, 4); Tab skips column 1, which is not editable,
             // to (2, 4); the Tab after that, in the last column, ends the sequence.
             e.Liste->Colonne(2)->Editable = false;
             e.Script = {{tvRetour, true}, {tvTabulationAvant, true}, {tvTabulationAvant, true}};
             e.Modifier(0, 3);
             EXPECT_EQ(e.Liste->LigneSelectionnee(1), 3u);
         },
         {"0,3", "0,4", "2,4"},
         {"M", "TE"}},
        {"modification: Tab dans la dernière colonne éditable",
         [](TListeEdition& e) {
             e.Script = {{tvTabulationAvant, true}};
             e.Modifier(2, 3);
         },
         {"2,3"},
         {"M", "TE"}},
        {"modification: la procédure s'arrête d'elle-même",
         [](TListeEdition& e) {
             e.Script = {{tvRetour, false}};
             e.Modifier(1, 2);
         },
         {"1,2"},
         {"M"}},
        {"SurContinuerEdition remplace la table",
         [](TListeEdition& e) {
             // The out cell is an offset: with {0, 1} each Tab moves one row down in the same
             // column, from (1, 2) to (1, 3) and then (1, 4).
             e.Liste->SurContinuerEdition = [](TZeBStringList*, TListCoord, TypeToucheDeValidation, TListCoord& o) {
                 o = {0, 1};
             };
             e.Script = {{tvTabulationAvant, true}, {tvTabulationAvant, true}, {tvAucune, false}};
             e.Modifier(1, 2);
         },
         {"1,2", "1,3", "1,4"},
         {"M"}},
    };
    for (const TCas& c : cas) {
        TListeEdition essai;
        c.jouer(essai);
        EXPECT_EQ(essai.Editees, c.editees) << c.nom;
        EXPECT_EQ(essai.Evenements, c.evenements) << c.nom;
        essai.VerifierRepos();
    }
}

// An edit procedure that raises: the list is put back at rest and the
// error reaches the toolkit's handler, not Qt's dispatch; the list then
// selects again.
TEST(ListeEdition, ProcedureQuiLeveUneException) {
    // Runs both the creation and modification paths, each with a fresh list and collector.
    for (bool creation : {true, false}) {
        TExceptionsRecues recues;
        TListeEdition essai;
        // Column number 1 is column 0, where both creation and the double click at (0, 3) begin;
        // the cast exposes SetDrawCellEdition.
        static_cast<TInfoColonneCallbacks*>(essai.Liste->Colonne(1))->SetDrawCellEdition(
            [](TZeBStringList*, qint32, qint32, TypeToucheDeValidation&, bool&) {
                throw EInvalidListOperation(QStringLiteral("saisie impossible"));
            });
        if (creation)
            essai.Creer();
        else
            essai.Modifier(0, 3);
        EXPECT_EQ(recues.Messages, QStringList{QStringLiteral("saisie impossible")});
        essai.VerifierRepos();
        // A click after the error must select again, proving the list is no longer held in input.
        QTest::mouseClick(essai.Liste.get(), Qt::LeftButton, {}, essai.Point(1, 5));
        EXPECT_EQ(essai.Liste->LigneSelectionnee(1), 4u);
    }
}

// While an input runs in the list, the wheel, the bars, presses and
// keyboard selection change nothing.
TEST(ListeEdition, RienNeBougePendantLaSaisie) {
    TListeEdition essai;
    TZeBStringList& liste = *essai.Liste;
    // Sixty rows so the vertical bar can scroll.
    liste.SetRowCount(60);
    ASSERT_TRUE(liste.Geometrie().DefilementVerticalPossible());
    // Runs inside the edit: wheel, a page step on the bar, a click and Down are all sent. The top
    // row must stay at 2, the bar at 0 and a single row selected.
    essai.PendantSaisie = [&] {
        QWheelEvent molette(QPointF(50, 50), liste.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton, {},
                            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&liste, &molette);
        liste.BarreVerticale()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QTest::mouseClick(&liste, Qt::LeftButton, {}, essai.Point(1, 5));
        QTest::keyClick(&liste, Qt::Key_Down);
        EXPECT_EQ(liste.LigneHaut(), 2);
        EXPECT_EQ(liste.BarreVerticale()->value(), 0);
        EXPECT_EQ(liste.LigneSelectionnee(1), 2u);
        EXPECT_EQ(liste.NombreLignesSelectionnees(), 1);
    };
    essai.Modifier(1, 3);
    EXPECT_EQ(essai.Editees, QStringList{"1,3"});
    essai.VerifierRepos();
}

// The owner rebuilds its columns while a cell is edited (a server event):
// the sequence ends on what is left, nothing freed is used.
TEST(ListeEdition, ColonnesRefaitesPendantLaSaisie) {
    TListeEdition essai;
    TZeBStringList& liste = *essai.Liste;
    // Clears itself first so the columns are rebuilt only once, then leaves the single column X.
    // The sequence ends after the one edit with "TC" and "TE".
    essai.PendantSaisie = [&] {
        essai.PendantSaisie = nullptr;
        liste.ViderColonnes();
        liste.AjouterColonne(QStringLiteral("X"), 60, {}, {}, {}, {});
    };
    essai.Script = {{tvRetour, true}};
    essai.Creer();
    EXPECT_EQ(essai.Editees, QStringList{"0,1"});
    EXPECT_EQ(essai.Evenements, (QStringList{"TC", "TE"}));
    essai.VerifierRepos();
}

namespace {

// Makes the protected EditerCreation and EditerModification callable, so a sequence can start
// directly on a cell.
struct TListeOuverte : TZeBStringList {
    using TZeBStringList::EditerCreation;
    using TZeBStringList::EditerModification;
    using TZeBStringList::TZeBStringList;
};

}  // namespace

// The list freed by what an edit procedure runs: the sequence stops there.
TEST(ListeEdition, ListeLibereePendantLaSaisie) {
    for (bool creation : {true, false}) {
        // Allocated with new because the edit procedure deletes it.
        auto* liste = new TListeOuverte;
        liste->resize(300, 200);
        liste->SetRowCount(4);
        liste->SetFixedRows(2);
        liste->SetZeBOptions(AvecCreation | AvecModification);
        int terminees = 0;
        liste->SurTerminerEdition = [&](TZeBStringList*) { ++terminees; };
        liste->AjouterColonne(QStringLiteral("A"), 60, {}, {}, {},
                              [](TZeBStringList* l, qint32, qint32, TypeToucheDeValidation&, bool& continuer) {
                                  continuer = true;
                                  delete l;
                              });
        if (creation)
            liste->EditerCreation({0, 1});
        else
            liste->EditerModification({0, 2});
        EXPECT_EQ(terminees, 0);
    }
}
