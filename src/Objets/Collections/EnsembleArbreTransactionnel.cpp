/*
 * Adds and removes set values by first finding their sorted position in the tree list, and loads a
 * sorted sequence after dropping repeats.
 */
#include "Objets/Collections/EnsembleArbreTransactionnel.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <vector>

bool TEnsembleArbre_Transactionnel::Add(quint32 valeur) {
    qint32 position;
    if (Chercher(valeur, position)) return false;
    Insert(position, valeur);
    return true;
}

bool TEnsembleArbre_Transactionnel::Remove(quint32 valeur) {
    qint32 position;
    if (!Chercher(valeur, position)) return false;
    Delete(position);
    return true;
}

void TEnsembleArbre_Transactionnel::AssignSorted(std::span<const quint32> valeurs) {
    Clear();
    std::vector<quint32> tries;
    tries.reserve(valeurs.size());
    for (quint32 valeur : valeurs) {
        // The order is checked before the tree is filled, so a bad order throws after Clear and
        // leaves the set empty; 1,1,2 gives 1,2.
        if (!tries.empty() && valeur <= tries.back()) {
            if (valeur == tries.back()) continue;
            throw ERangeError(
                QStringLiteral("Liste non triée en argument de TEnsembleArbre_Transactionnel.AssignSorted"));
        }
        tries.push_back(valeur);
    }
    Assign(tries);
}
