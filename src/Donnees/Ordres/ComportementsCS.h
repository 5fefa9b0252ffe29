#pragma once
// Execution behaviours: how an order is executed. The local behaviour
// treats it in place; the synchronous and asynchronous behaviours hand it to
// its party, which sends it and waits for its reply, or sends it without
// waiting. A behaviour has no state: each class has one shared instance
// (TComportementSynchrone::Instance(), ...), which orders and parties name;
// nil names no behaviour.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(ComportementCS, ConnexionClose, u"Tentative d'envoi sur connexion close")
ORVO_CHAINE_RESSOURCE(ComportementCS, NonImplemente_S,
                      u"Le comportement client serveur %s n'est pas implémenté par la classe")
ORVO_CHAINE_RESSOURCE(ComportementCS, ImplementeParOrdre_S,
                      u"Le comportement client serveur %s implémenté par l'ordre est obsolète : l'interlocuteur doit l'implémenter")

class TOrdreReseau;
struct IInterlocuteur;

struct IComportementCS : virtual IInterface {
    ORVO_GUID("{031A1462-D7F3-4FF9-9566-1D3F30E4EDA5}")
    // Executes the order for its party (nil allowed); answers its result.
    // A capability that is missing gives an error result, never an exception.
    virtual Ref<IResultat> Executer(TOrdreReseau& ordre, IInterlocuteur* interlocuteur,
                                    qint32 autorisationsSpeciales) = 0;
};

// What a party offers to send an order and wait for its reply, and to send
// one without waiting. The special authorisations go down to the transport
// unchanged.
struct IComportementSynchrone : virtual IInterface {
    ORVO_GUID("{0AE82C36-8AF5-41E1-84AA-1FBB65383F4D}")
    virtual Ref<IResultat> ExecuterSynchrone(TOrdreReseau& ordre, qint32 autorisationsSpeciales) = 0;
};
struct IComportementAsynchrone : virtual IInterface {
    ORVO_GUID("{1D9F4BD9-D2A7-47D6-AA38-51750D1E6469}")
    virtual Ref<IResultat> ExecuterAsynchrone(TOrdreReseau& ordre, qint32 autorisationsSpeciales) = 0;
};

class TComportementCS : public TObjetInterfacable, public virtual IComportementCS {
    ORVO_CLASSE(TComportementCS, TObjetInterfacable)

public:
    // Shared instances are owned by their class, never freed through a count.
    TComportementCS() : TObjetInterfacable(false) {}

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
};

// Treats the order in place (ExecuterLocalement).
class TComportementLocal : public TComportementCS {
    ORVO_CLASSE(TComportementLocal, TComportementCS)

public:
    Ref<IResultat> Executer(TOrdreReseau& ordre, IInterlocuteur* interlocuteur,
                            qint32 autorisationsSpeciales) override;
    static TComportementLocal* Instance();
};

// Hands the order to its party's IComportementSynchrone, or
// IComportementAsynchrone. Without a party nothing can be sent: the result
// is the error of a closed connection, as the party gives when its link is
// down. A party that does not offer the interface gives an error result.
class TComportementSynchrone : public TComportementCS {
    ORVO_CLASSE(TComportementSynchrone, TComportementCS)

public:
    Ref<IResultat> Executer(TOrdreReseau& ordre, IInterlocuteur* interlocuteur,
                            qint32 autorisationsSpeciales) override;
    static TComportementSynchrone* Instance();
};

class TComportementAsynchrone : public TComportementCS {
    ORVO_CLASSE(TComportementAsynchrone, TComportementCS)

public:
    Ref<IResultat> Executer(TOrdreReseau& ordre, IInterlocuteur* interlocuteur,
                            qint32 autorisationsSpeciales) override;
    static TComportementAsynchrone* Instance();
};
