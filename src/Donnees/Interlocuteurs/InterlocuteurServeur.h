#pragma once
// The server as a client sees it: reached through the first of its
// communicating components whose TCP link is up, its orders sent and
// awaited, addressed to the connection ident the server gave. The ident
// follows the components' events: set when the own connection is ready,
// cleared (with the party's own proxy list) when TCP goes down. Its own
// proxy list is the server's services for it, fetched on first use while a
// component is up; a failed fetch leaves it without (a later use tries again).

#include "Donnees/Interlocuteurs/EvenementCommunicationClient.h"
#include "Donnees/Interlocuteurs/InterlocuteurReseau.h"

#include <QList>

struct IInterlocuteurServeur : virtual IInterlocuteurReseau {
    ORVO_GUID("{6C2C21FA-D26E-498E-9326-4F05CA428523}")
    virtual qint32 GetIdentConnexion() = 0;
    virtual void SetIdentConnexion(qint32 ident) = 0;
};

class TInterlocuteurServeur : public TInterlocuteurReseau, public virtual IInterlocuteurServeur {
    ORVO_CLASSE(TInterlocuteurServeur, TInterlocuteurReseau)

public:
    // The events manager is borrowed and outlives the party; the components
    // are kept in preference order.
    TInterlocuteurServeur(qint32 genre, TMulticastEventsManager* evenements, qint32 typeDeClient,
                          const QList<Ref<ICommuniquantReseau>>& communiquants);
    ~TInterlocuteurServeur() override;

    qint32 TypeDeClient() const { return FTypeDeClient; }
    qint32 GetIdentConnexion() override { return FIdentConnexion; }
    void SetIdentConnexion(qint32 ident) override { FIdentConnexion = ident; }

    TListeProxiesServicesInvocables* GetProxiesPropres() override;
    // The first component whose TCP link is up; nil when none.
    Ref<ICommuniquantReseau> GetCommuniquantReseau() override;
    // (its connection ident, GE_Unique).
    TypeInfosEchange InfosEchange(qint32) override { return {FIdentConnexion, GE_Unique}; }

    void SurEvenementCommunication(ICommuniquantReseau* client, TypeEvenementCommunicationClient evenement,
                                   qint32 identLocal, qint32 identConnexion);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    QList<Ref<ICommuniquantReseau>> FCommuniquants;
    qint32 FIdentConnexion = 0;
    qint32 FTypeDeClient;
    TMulticastEventsManager* FEvenements;
};

Ref<IInterlocuteurServeur> CreerInterlocuteurServeur(qint32 genre, TMulticastEventsManager* evenements,
                                                     qint32 typeDeClient,
                                                     const QList<Ref<ICommuniquantReseau>>& communiquants);
