#pragma once
// The client as a server sees it: reached through the server's own sender,
// its orders sent without waiting by default. TInterlocuteurClientUnique is
// one connected client, the destination of its orders being its connection.

#include "Donnees/Interlocuteurs/InterlocuteurReseau.h"

class TInterlocuteurClient : public TInterlocuteurReseau {
    ORVO_CLASSE(TInterlocuteurClient, TInterlocuteurReseau)

public:
    TInterlocuteurClient(qint32 genre, TypeTransport transport, const Ref<ICommuniquantReseau>& communiquant)
        : TInterlocuteurReseau(genre, transport, TComportementAsynchrone::Instance()),
          FCommuniquantReseau(communiquant) {}

    Ref<ICommuniquantReseau> GetCommuniquantReseau() override { return FCommuniquantReseau; }

private:
    Ref<ICommuniquantReseau> FCommuniquantReseau;
};

class TInterlocuteurClientUnique : public TInterlocuteurClient {
    ORVO_CLASSE(TInterlocuteurClientUnique, TInterlocuteurClient)

public:
    TInterlocuteurClientUnique(qint32 genre, const Ref<ICommuniquantReseau>& communiquant, TypeTransport transport,
                               qint32 identConnexion)
        : TInterlocuteurClient(genre, transport, communiquant), FIdentConnexion(identConnexion) {}

    qint32 IdentConnexion() const { return FIdentConnexion; }

    // The client's connection, GE_Unique.
    TypeInfosEchange InfosEchange(qint32) override { return {FIdentConnexion, GE_Unique}; }

private:
    qint32 FIdentConnexion;
};

inline Ref<IInterlocuteur> CreerInterlocuteurClientUnique(qint32 genre, const Ref<ICommuniquantReseau>& communiquant,
                                                          TypeTransport transport, qint32 identConnexion) {
    return CreerRef<TInterlocuteurClientUnique>(genre, communiquant, transport, identConnexion);
}
