#pragma once
// The user-base instantiator of a client: every network base it makes gets
// the proxies of the server's user-base services, through the party
// registered under kind 8 (the data server), which is also the party its
// published base goes to.

#include "Donnees/Instanciateurs/InstanciateurBaseUTI.h"

class TInstanciateurBaseUTIClient : public TInstanciateurBaseUTI {
    ORVO_CLASSE(TInstanciateurBaseUTIClient, TInstanciateurBaseUTI)

public:
    static constexpr qint32 kGenreInterlocuteur = 8;

    explicit TInstanciateurBaseUTIClient(quint8 mode) : TInstanciateurBaseUTI(mode, false) {}

protected:
    // A base without remote proxies gets a TProxiesServicesDistantsClientUTI.
    void ApresCreationNetBase(TNetBase& base) override;
    // The party of kind 8 in the registered interlocutor manager; nil when none.
    Ref<IInterlocuteur> InterlocuteurPublication() override;
};
