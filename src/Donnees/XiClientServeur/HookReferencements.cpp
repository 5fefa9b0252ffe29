/*
 * Checks each outgoing reference of the table before a creation or a modification. It stops at the
 * first one that fails and remembers it, so ToString can name it.
 */
#include "Donnees/XiClientServeur/HookReferencements.h"

#include "Donnees/XiClientServeur/XiClientServeur.h"

THookReferencements::THookReferencements(TXiClientServeur_& table) : THookXi(table), FTable(table) {}

bool THookReferencements::AvantCreation(quint32 numero, const void* donnees) {
    // This is reset on each call, so a success leaves no earlier refusing reference named in
    // ToString.
    FRefusant = nullptr;
    for (const Possede<TReferencement>& referencement : FTable.ReferencesSortantes()) {
        // numero lets an article that is being created reference itself.
        if (!referencement->Valide(donnees, numero)) {
            FRefusant = referencement.get();
            return false;
        }
    }
    return true;
}

bool THookReferencements::AvantModification(quint32 numero, const void* ancien, const void* nouveau) {
    FRefusant = nullptr;
    for (const Possede<TReferencement>& referencement : FTable.ReferencesSortantes()) {
        // Valide runs only on the references that the change touches.
        if (!referencement->MemeValeur(ancien, nouveau) && !referencement->Valide(nouveau, numero)) {
            FRefusant = referencement.get();
            return false;
        }
    }
    return true;
}

QString THookReferencements::ToString() const {
    return FRefusant ? ClassName() + u' ' + FRefusant->ToString() : ClassName();
}
