// The creation and modification sequences of the string list. Each runs
// nested in the mouse handler while the columns' edit procedures run their
// own input loops; the list may be freed meanwhile, so every step after a
// procedure checks that it is still there. The interaction state, the
// options, the input flag and the hints are put back on every path, an
// edit procedure that raises included, before the error goes on.

#include "Ihm/Listes/StringList.h"

#include <QPointer>

#include <algorithm>

// This guard runs a whole edit sequence. The constructor sets the interaction state and swaps
// goRangeSelect and goEditing, and the destructor puts both back on every exit path.
class TZeBStringList::TGardeSequence {
public:
    explicit TGardeSequence(TZeBStringList& liste, TEtatInteraction etat) : FListe(&liste) {
        liste.SetEtatInteraction(etat);
        liste.MettreOption(goRangeSelect, goEditing);
    }
    ~TGardeSequence() {
        // A null pointer means the list was destroyed during the sequence, so nothing is restored.
        if (!FListe) return;
        FListe->SetEtatInteraction(eiAucun);
        FListe->MettreOption(goEditing, goRangeSelect);
    }
    bool Vivante() const { return !FListe.isNull(); }

private:
    QPointer<TZeBStringList> FListe;
};

// Returns false when the list was destroyed during the edit. Callers must then return without
// touching any member.
bool TZeBStringList::EditerCellule(TInfoColonne& colonne, TListCoord cellule, TypeToucheDeValidation& toucheFinale,
                                   bool& continuerEdition, bool suspendreHints) {
    QPointer<TZeBStringList> vivante(this);
    // The cell is blanked while its editor runs. TFinSaisie clears FCelluleBlanche afterwards.
    BlanchirCellule(cellule);
    SetSaisieEnCours(true);
    if (suspendreHints) SuspendreHints(true);
    // The destructor runs both on a normal return and when AppliquerEdition throws. It undoes the
    // input flag, the blank cell and the hints, unless the list is gone.
    struct TFinSaisie {
        QPointer<TZeBStringList>& liste;
        bool hints;
        ~TFinSaisie() {
            if (!liste) return;
            liste->SetSaisieEnCours(false);
            liste->FCelluleBlanche = {-1, -1};
            if (hints) liste->SuspendreHints(false);
            liste->update();
        }
    } fin{vivante, suspendreHints};
    AppliquerEdition(colonne, cellule.X, cellule.Y, toucheFinale, continuerEdition);
    return !vivante.isNull();
}

void TZeBStringList::CelluleSuivante(TListCoord cellule, TypeToucheDeValidation toucheFinale, TListCoord& offset) {
    // The offset is reset first. When set, SurContinuerEdition replaces the default rule entirely.
    offset = {0, 0};
    if (SurContinuerEdition) {
        SurContinuerEdition(this, cellule, toucheFinale, offset);
        return;
    }
    offset = OffsetSuivantParDefaut(toucheFinale);
}

TListCoord TZeBStringList::OffsetSuivantParDefaut(TypeToucheDeValidation toucheFinale) const {
    // In creation, only Return moves on one step in the edit order. Other keys give no step, so
    // the same column is edited again.
    if (EtatInteraction() == eiCreation) return toucheFinale == tvRetour ? TListCoord{1, 0} : TListCoord{0, 0};
    switch (toucheFinale) {
        case tvRetour:
        case tvFlecheBas:
        case tvPageBas: return {0, 1};
        case tvFlecheHaut:
        case tvPageHaut: return {0, -1};
        case tvTabulationArriere:
        case tvDebut:
        case tvFlecheGauche: return {-1, 0};
        case tvTabulationAvant:
        case tvFin:
        case tvFlecheDroite: return {1, 0};
        case tvAucune: break;
    }
    return {0, 0};
}

void TZeBStringList::TerminerEdition() {
    if (SurTerminerEdition) SurTerminerEdition(this);
}

// With no handler, creation counts as successful and another new row begins.
bool TZeBStringList::TerminerCreation() { return SurTerminerCreation ? SurTerminerCreation(this) : true; }

void TZeBStringList::EditerCreation(TListCoord cellule) {
    if (!RequeteCreation(cellule)) {
        Clic();
        return;
    }
    // Without an edit order, creation only switches state and options, and no edit loop runs here.
    if (!FOrdreEditionExiste) {
        ChangerSelection({});
        SignalerSelection();
        SetEtatInteraction(eiCreation);
        MettreOption(goRangeSelect, goEditing);
        DefinirCelluleCourante(cellule.X, cellule.Y, true);
        Clic();
        return;
    }
    const TListCoord courante = CelluleCourante();
    // New rows are entered in the last fixed row.
    const qint32 ligne = FixedRows() - 1;
    TGardeSequence garde(*this, eiCreation);
    bool continuer = true;
    // Each turn of the outer loop enters one new record. It repeats while editing goes on and
    // TerminerCreation agrees.
    while (continuer) {
        ChangerSelection({});
        SignalerSelection();
        // k is a 1-based position in FOrdreEdition. Moving it outside the order or the column
        // count ends the row.
        qint32 k = 1;
        bool editee = false;
        while (continuer) {
            if (k < 1 || k > NombreColonnes() || k > qint32(FOrdreEdition.size())) break;
            TInfoColonne* colonne = Colonne(FOrdreEdition[size_t(k - 1)]);
            if (!colonne) break;
            TypeToucheDeValidation touche = tvRetour;
            TListCoord offset{0, 0};
            const qint32 col = PositionColonne(colonne->Numero) - 1;
            // Hidden columns, and columns with no edit procedure, are passed over by asking
            // CelluleSuivante as if Return had been pressed.
            if (EstAffichee(colonne->Numero) && colonne->EditableAvecProcedureEdition()) {
                editee = true;
                DefinirCelluleCourante(col, ligne, false);
                RendreVisible({col, ligne});
                // When the list was destroyed, this returns at once, and the guard finds nothing
                // to restore.
                if (!EditerCellule(*colonne, {col, ligne}, touche, continuer, false)) return;
                if (continuer) CelluleSuivante({col, ligne}, touche, offset);
            } else {
                CelluleSuivante({col, ligne}, tvRetour, offset);
                // A column passed over that asks to stay would never end.
                if (offset.X == 0) break;
            }
            k += offset.X;
        }
        // A row in which no column could be edited ends the whole sequence, so the outer loop
        // cannot spin forever.
        if (!editee)
            continuer = false;
        else if (continuer)
            continuer = TerminerCreation();
        // The cell current before creation is restored, clamped because the row and column counts
        // may have changed.
        DefinirCelluleCourante(std::clamp(courante.X, 0, ColCount() - 1), std::clamp(courante.Y, 0, RowCount() - 1),
                               false);
        RendreVisible(CelluleCourante());
    }
    TerminerEdition();
    SetEtatInteraction(eiAucun);
    MettreOption(goEditing, goRangeSelect);
    InvaliderLigne(ligne);
}

// Only one item is selected. The item number is the row minus the fixed rows plus 1, so row 4 with
// 1 fixed row is item 4.
void TZeBStringList::AllerALaCellule(TListCoord cellule) {
    TypeEnsembleCardinal ligne;
    ligne.Ajouter(quint32(cellule.Y - FixedRows() + 1));
    ChangerSelection(ligne);
    DefinirCelluleCourante(cellule.X, cellule.Y, true);
    RendreSelectionVisible();
    SignalerSelection();
}

// Scans grid columns from the one after colonne in the direction pas, and returns -1 when none is
// editable. ColonneAffichee takes 1-based positions.
qint32 TZeBStringList::ColonneEditableDepuis(qint32 colonne, qint32 pas) const {
    for (qint32 x = colonne + pas; x >= 0 && x < ColCount(); x += pas) {
        TInfoColonne* info = ColonneAffichee(x + 1);
        if (info && info->EditableAvecProcedureEdition()) return x;
    }
    return -1;
}

void TZeBStringList::EditerModification(TListCoord cellule) {
    if (!RequeteModification(cellule)) {
        DoubleClic();
        return;
    }
    QPointer<TZeBStringList> vivante(this);
    // DeclencherModification may destroy the list, so it is checked before going on.
    DeclencherModification();
    if (!vivante) return;
    if (!FOrdreEditionExiste) {
        SetEtatInteraction(eiModification);
        MettreOption(goRangeSelect, goEditing);
        AllerALaCellule(cellule);
        DoubleClic();
        return;
    }
    {
        TGardeSequence garde(*this, eiModification);
        TInfoColonne* premiere = ColonneAffichee(cellule.X + 1);
        // A sequence runs only when the clicked column can be edited.
        bool continuer = premiere && premiere->EditableAvecProcedureEdition();
        TypeToucheDeValidation touche = tvRetour;
        TListCoord c = cellule;
        while (continuer) {
            DefinirCelluleCourante(c.X, c.Y, true);
            TInfoColonne* colonne = ColonneAffichee(c.X + 1);
            if (!colonne) break;
            // Hints are suspended during each cell edit here.
            if (!EditerCellule(*colonne, c, touche, continuer, true)) return;
            if (!continuer) break;
            TListCoord offset{0, 0};
            CelluleSuivante(c, touche, offset);
            TListCoord suivante{c.X + offset.X, c.Y + offset.Y};
            bool encore = suivante.X >= 0 && suivante.X < ColCount() && suivante.Y >= FixedRows() && suivante.Y < RowCount();
            // One-step horizontal moves skip columns that cannot be edited. Larger horizontal
            // jumps must land on an editable column. Vertical moves go on while the row stays in
            // range. An offset of {0,0} edits the same cell again.
            if (encore && (offset.X == 1 || offset.X == -1)) {
                suivante.X = ColonneEditableDepuis(c.X, offset.X);
                encore = suivante.X >= 0;
            } else if (encore && offset.X != 0) {
                TInfoColonne* info = ColonneAffichee(suivante.X + 1);
                encore = info && info->EditableAvecProcedureEdition();
            }
            // Leaving the grid, or finding no editable column, ends the sequence through
            // TerminerEdition.
            if (!encore) {
                TerminerEdition();
                break;
            }
            c = suivante;
            AllerALaCellule(c);
        }
        // The block scope makes the guard restore the state before DoubleClic runs.
        if (!garde.Vivante()) return;
    }
    DoubleClic();
}
