#pragma once
// What the instantiators of the user base share: the mode given to the
// user bases they make, the making of the pair of user bases (the network
// base in memory, this instantiator its personalisation), and the user
// base's file formats.

#include "Donnees/Instanciateurs/InstanciateurBase.h"

class TInstanciateurBaseUTI : public TCustomInstanciateurBase {
    ORVO_CLASSE(TInstanciateurBaseUTI, TCustomInstanciateurBase)

public:
    TInstanciateurBaseUTI(quint8 mode, bool enregistrerProxies)
        : TCustomInstanciateurBase(enregistrerProxies), FMode(mode) {}

    quint8 Mode() const { return FMode; }
    // A TBaseXiUtilisateurs of the mode (option 1 for a copy, else 0) and its
    // TNetBaseUtilisateurs, which the owner's events manager hears, then
    // ApresCreationNetBase.
    void CreerBases(bool copie, Possede<TBaseXi>& baseXi, Possede<TNetBase>& netBase) override;
    // A new registry of the user base's formats at each call.
    Ref<IListeNetFormatterClass> ListeFormatters() override;

protected:
    // Once a network base is made, before it is handed out.
    virtual void ApresCreationNetBase(TNetBase& base) { Q_UNUSED(base); }
    // The events manager that hears the bases opened and closed (borrowed:
    // it outlives them); none by default.
    virtual TMulticastEventsManager* Proprietaire() { return nullptr; }

private:
    quint8 FMode;
};
