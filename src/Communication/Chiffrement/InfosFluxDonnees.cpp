/*
 * Resets both stream entries to their defaults, or switches every entry to the enciphered format
 * under one key text.
 */
#include "Communication/Chiffrement/InfosFluxDonnees.h"

void InitialiserInfosFluxDonnees(TypeInfosFluxDonnees& infos) { infos = TypeInfosFluxDonnees(); }

void ChiffrerInfosFluxDonnees(TypeInfosFluxDonnees& infos, const QString& cle) {
    for (TypeEntreeFluxDonnees& entree : infos.Format) {
        entree.Format = FT_Chiffre;
        entree.SetTexteCle(cle);
    }
}
