#pragma once
// The party of the stand-in data server's logged-in clients (kind 8): the
// user base's orders and the remote services go through it. Its own
// services: proxy management and the remote base service, which names the
// list of the user base's services (the creation of profiles, users and
// assignments, the profiles' state), each call noted through Noter, their
// article numbers described as told.

#include "ServicesDistantsUtilisateursEssai.h"

#include "Donnees/Interlocuteurs/InterlocuteurClient.h"

#include <functional>

class TClientsLogues : public TInterlocuteurClient {
    ORVO_CLASSE(TClientsLogues, TInterlocuteurClient)

public:
    TClientsLogues(const Ref<ICommuniquantReseau>& communiquant, TBaseXiUtilisateurs& base,
                   std::function<void(const QString&)> noter, TypeDescriptionsServices descriptions);

    TypeInfosEchange InfosEchange(qint32) override { return Diffusion; }
    // Where its broadcasts go: every logged-in client, but the one named.
    TypeInfosEchange Diffusion{0, GE_TousLogues};

protected:
    void AvantDestruction() override;

private:
    TListeProxiesServicesInvocables FServicesBase;
};
