/*
 * Routes each cell input to the generic inputs over the cell's rectangle, with the list as the
 * editor's parent, so the list's own lifetime bounds the editor's.
 */
#include "Ihm/Editeurs/SaisiesCellule.h"

#include "Ihm/Editeurs/SaisiePort.h"
#include "Ihm/Editeurs/Saisies.h"
#include "Ihm/Listes/CustomAbstractList.h"

bool SaisirChaineCellule(TZeBCustomAbstractList& liste, qint32 colonne, qint32 ligne, int longueurMax,
                         bool autoSelection, bool requis, const TToucheSaisieProc& rappel,
                         TypeToucheDeValidation& touche, QString& texte) {
    // Passes true for verifierRequisEnSortie, so a required text left empty by leaving the editor
    // cancels the input; a cell whose rectangle is empty is refused at once by SaisirChaine.
    return SaisirChaine(liste, liste.RectangleCellule(colonne, ligne), longueurMax, autoSelection, requis, rappel, true,
                        touche, texte);
}

bool SaisirPortCellule(QString& port, int protocole, TZeBCustomAbstractList& liste, qint32 colonne, qint32 ligne,
                       TypeToucheDeValidation& touche, bool nomsServicesAutorises, const TOptionsSaisiePort& options) {
    return SaisirPort(port, protocole, liste, liste.RectangleCellule(colonne, ligne), touche, nomsServicesAutorises,
                      options);
}
