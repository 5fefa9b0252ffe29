#pragma once
// A party reached through a network sender (ICommuniquantReseau) on one
// transport. It sends the orders that the synchronous and
// asynchronous behaviours hand it, to the destination its class gives, as
// long as its sender's TCP link is up; otherwise the result is the error
// "Tentative d'envoi sur connexion close", and nothing is sent.

#include "Donnees/Interlocuteurs/CommuniquantReseau.h"
#include "Donnees/Interlocuteurs/Interlocuteur.h"

struct IInterlocuteurReseau : virtual IInterlocuteur {
    ORVO_GUID("{15410B8F-CC05-4502-9145-121E290C774E}")
    // Whether the sender's link on the party's transport is up; false
    // without a sender.
    virtual bool ConnexionActive() = 0;
    // Whether the sender's TCP transport is in exclusive mode; false without one.
    virtual bool GetModeExclusifCommuniquant() = 0;
    // Nil when the party has none.
    virtual Ref<ICommuniquantReseau> GetCommuniquantReseau() = 0;
};

class TInterlocuteurReseau : public TInterlocuteur,
                             public virtual IInterlocuteurReseau,
                             public virtual IComportementSynchrone,
                             public virtual IComportementAsynchrone {
    ORVO_CLASSE(TInterlocuteurReseau, TInterlocuteur)

public:
    TInterlocuteurReseau(qint32 genre, TypeTransport transport, TComportementCS* comportement)
        : TInterlocuteur(genre, comportement), FTransport(transport) {}

    TypeTransport Transport() const { return FTransport; }

    // The destination of a send (the parties of the system ignore the
    // special authorisations).
    virtual TypeInfosEchange InfosEchange(qint32 autorisationsSpeciales) = 0;

    bool ConnexionActive() override;
    bool GetModeExclusifCommuniquant() override;

    Ref<IResultat> ExecuterSynchrone(TOrdreReseau& ordre, qint32 autorisationsSpeciales) override;
    Ref<IResultat> ExecuterAsynchrone(TOrdreReseau& ordre, qint32 autorisationsSpeciales) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    Ref<IResultat> Envoyer(TOrdreReseau& ordre, qint32 autorisationsSpeciales, bool synchrone);

    TypeTransport FTransport;
};
