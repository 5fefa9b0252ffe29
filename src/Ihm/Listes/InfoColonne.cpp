/*
 * The base column takes its title hint from the text given at construction. Its drawing and edit
 * hooks do nothing, and its editability is the Editable flag alone. The callback column replaces
 * each hook with a call to the owner's function, passing the list the column is registered in.
 */
#include "Ihm/Listes/InfoColonne.h"

// LargeurMM keeps its default of 0 here; only the four-argument form sets it.
TInfoColonne::TInfoColonne(const QString& nom, const QString& hintTitre, qint32 largeur)
    : FDefaultHintCelluleTitre(hintTitre), Nom(nom), Largeur(largeur) {}

// The millimetre width comes before the pixel width in this constructor's arguments.
TInfoColonne::TInfoColonne(const QString& nom, const QString& hintTitre, qint32 largeurMM, qint32 largeur)
    : FDefaultHintCelluleTitre(hintTitre), Nom(nom), Largeur(largeur), LargeurMM(largeurMM) {}

QString TInfoColonne::HintCelluleTitre() { return FDefaultHintCelluleTitre; }
void TInfoColonne::DessinerCellule(qint32, qint32, TListZeBDrawState, QRect&) {}
void TInfoColonne::DessinerCelluleTitre(qint32, qint32, TListZeBDrawState, QRect&) {}
void TInfoColonne::DessinerCelluleCreation(qint32, qint32, TListZeBDrawState, QRect&) {}
void TInfoColonne::AppliquerProcedureEdition(qint32, qint32, TypeToucheDeValidation&, bool&) {}
bool TInfoColonne::EditableAvecProcedureEdition() { return Editable; }

void TInfoColonneCallbacks::DessinerCellule(qint32 colonne, qint32 ligne, TListZeBDrawState etat, QRect& rectangle) {
    // The handler receives ZebStringList as it stands, which is still null if the column has not
    // been registered.
    if (ProcedureDrawCell) ProcedureDrawCell(ZebStringList, colonne, ligne, rectangle, etat);
}

void TInfoColonneCallbacks::DessinerCelluleTitre(qint32 colonne, qint32 ligne, TListZeBDrawState etat,
                                                 QRect& rectangle) {
    if (ProcedureDrawCellTitre) ProcedureDrawCellTitre(ZebStringList, colonne, ligne, rectangle, etat);
}

void TInfoColonneCallbacks::DessinerCelluleCreation(qint32 colonne, qint32 ligne, TListZeBDrawState etat,
                                                    QRect& rectangle) {
    if (ProcedureDrawCellCreation) ProcedureDrawCellCreation(ZebStringList, colonne, ligne, rectangle, etat);
}

void TInfoColonneCallbacks::AppliquerProcedureEdition(qint32 colonne, qint32 ligne,
                                                      TypeToucheDeValidation& toucheFinale, bool& continuerEdition) {
    // A copy: the list, and this column with it, may be freed while the
    // procedure's input runs.
    const TZeBEditCellProc procedure = ProcedureEdition;
    // With no procedure set, toucheFinale and continuerEdition keep whatever values the caller
    // gave them.
    if (procedure) procedure(ZebStringList, colonne, ligne, toucheFinale, continuerEdition);
}
