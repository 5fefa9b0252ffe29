/*
 * Stores one shared party reference under every given key of the manager's hash, rejecting any key
 * already taken.
 */
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"

#include "Plateforme/Rtl/Exceptions.h"

void TGestionnaireInterlocuteurs::Ajouter(const QList<qint32>& cles, const Ref<IInterlocuteur>& interlocuteur) {
    for (qint32 cle : cles) {
        if (FInterlocuteurs.contains(cle)) throw EListError(MessagesRtl::DoublonsNonAutorises());
        FInterlocuteurs.insert(cle, interlocuteur);
    }
}
