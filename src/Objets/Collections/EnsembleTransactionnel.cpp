/*
 * Adds and removes set values at their binary-searched place in the transactional array.
 */
#include "Objets/Collections/EnsembleTransactionnel.h"

#include "Plateforme/Rtl/Exceptions.h"

bool TEnsemble_Transactionnel::Add(quint32 valeur) {
    qint32 position;
    if (Chercher(valeur, position)) return false;
    InsererA(position, valeur);
    return true;
}

bool TEnsemble_Transactionnel::Remove(quint32 valeur) {
    qint32 position;
    if (!Chercher(valeur, position)) return false;
    Delete(position);
    return true;
}

void TEnsemble_Transactionnel::AssignSorted(std::span<const quint32> valeurs) {
    // Values are written beyond the count, which stays 0 until the end, so a bad order throws with
    // the set empty, and skipped repeats leave n below the size.
    quint32* e = PreparerAffectation(qint32(valeurs.size()));
    qint32 n = 0;
    for (quint32 valeur : valeurs) {
        if (n > 0 && valeur <= e[n - 1]) {
            if (valeur == e[n - 1]) continue;
            throw ERangeError(QStringLiteral("Liste non triée en argument de TEnsemble_Transactionnel.AssignSorted"));
        }
        e[n++] = valeur;
    }
    FCount = n;
}
