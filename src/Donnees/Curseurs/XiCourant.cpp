/*
 * Wraps each change of TXi_ so that the cursor, when there is one, stays consistent with the
 * table, then publishes the table's status.
 */
#include "Donnees/Curseurs/XiCourant.h"

#include "Donnees/Tables/StatutXi.h"

void TXiCourant::PublierStatut(qint32 statut) {
    FixerStatut(statut);
    if (FGestionCourant) StatutDerniereOperationXi = statut;
}

quint32 TXiCourant::Creer(const void* donnees) {
    const quint32 numero = TXi_::Creer(donnees);
    if (FGestionCourant) FGestionCourant->OublierIndex();
    PublierStatut();
    return numero;
}

bool TXiCourant::Modifier(quint32 numero, const void* donnees) {
    const bool modifie = TXi_::Modifier(numero, donnees);
    if (FGestionCourant) {
        TGestionCourant_& courant = *FGestionCourant;
        // A refused modification leaves the window as the caller edited it; writing the window
        // itself needs no copy.
        if (modifie && numero == courant.FNumeroArticleCourant && donnees != courant.FPointeurFenetre)
            Descripteur().Copier(donnees, courant.FPointeurFenetre);
        courant.OublierIndex();
    }
    PublierStatut();
    return modifie;
}

bool TXiCourant::Supprimer(quint32 numero) {
    const bool supprime = TXi_::Supprimer(numero);
    if (FGestionCourant && supprime && numero == FGestionCourant->FNumeroArticleCourant) FGestionCourant->Quitter();
    PublierStatut();
    return supprime;
}

void TXiCourant::Rollback() {
    TXi_::Rollback();
    // Reads the current number again, since the rollback can restore another record; when the
    // number no longer names an article, the window is cleared. Acceder also publishes the status.
    if (FGestionCourant) FGestionCourant->Acceder(FGestionCourant->FNumeroArticleCourant);
}

void TXiCourant::Vider() {
    TXi_::Vider();
    if (FGestionCourant) FGestionCourant->Acceder(0);
}
