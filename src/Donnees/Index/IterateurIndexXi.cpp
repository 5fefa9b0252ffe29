/*
 * Sets the iterator on a starting rank and number; the first MoveNext answers that start, and each
 * later call asks the index's Suivant for the next rank and number, so it is the index that keeps
 * the walk going when the table changes.
 */
#include "Donnees/Index/IterateurIndexXi.h"

#include "Donnees/Index/IndexComparaison.h"

void TIterateurIndexXi::Initialiser(TIndexXi& index) {
    FIndex = &index;
    FEtat = TypeEtat::NonCommence;
    FRang = 1;
    FNumero = index.NumeroAuRang(1);
}

bool TIterateurIndexXi::InitialiserSurCle(TIndexComparaison_& index, const void* cle, qint32 nbChamps) {
    FIndex = &index;
    FEtat = TypeEtat::NonCommence;
    bool trouve;
    FRang = index.RangCle(cle, nbChamps, trouve);
    FNumero = index.NumeroAuRang(FRang);
    return trouve;
}

bool TIterateurIndexXi::MoveNext() {
    switch (FEtat) {
        case TypeEtat::Termine:
            return false;
        case TypeEtat::NonCommence:
            FEtat = TypeEtat::EnCours;
            // The first call checks that the article still exists, since the table may change
            // between initialising and the first MoveNext; a number 0 (empty index, or RangCle
            // past the end) ends the walk.
            if (FNumero != 0 && FIndex->Table().Existe(FNumero)) return true;
            break;
        case TypeEtat::EnCours:
            FIndex->Suivant(FRang, FNumero);
            if (FNumero != 0) return true;
            break;
    }
    // Once ended, the number stays 0 and every later call answers false.
    FEtat = TypeEtat::Termine;
    FNumero = 0;
    return false;
}
