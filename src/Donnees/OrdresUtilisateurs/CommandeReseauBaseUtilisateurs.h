#pragma once
// The orders of the user base go to the party that the interlocutor manager
// holds under the key 8. Without a manager, or without that party, an order
// has no party, and sending it gives the "connexion close" error result.

#include "Donnees/Ordres/OrdreReseau.h"

class TCommandeReseauBaseUtilisateurs : public TCommandeReseau {
    ORVO_SERIALISABLE(TCommandeReseauBaseUtilisateurs, TCommandeReseau)

public:
    static constexpr qint32 kCleInterlocuteur = 8;

    using TCommandeReseau::TCommandeReseau;

    // The party under kCleInterlocuteur; nil without manager or party.
    static Ref<IInterlocuteur> InterlocuteurBaseUtilisateurs();
};
