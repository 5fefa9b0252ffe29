#pragma once
// The manager of the articles a table must always hold: it finds them and,
// unless told only to find them, has the missing ones created. A base keeps
// one per table class; whoever makes a manager may keep it too.

#include "Objets/Noyau/ObjetInterfacable.h"

struct IGestionnaireArticlesInitiaux : virtual IInterface {
    ORVO_GUID("{33E56BCF-ECEB-4121-A218-BF88F4489639}")
    // trouverSeulement: find the initial articles, create none.
    virtual void PreparerArticlesInitiaux(bool trouverSeulement) = 0;
    virtual void CreerArticlesInitiaux(bool trouverSeulement) = 0;
    // After a creation (trouverSeulement false): the table's count before.
    virtual void TerminerArticlesInitiaux(quint32 nombreAvant) = 0;
};

// Does nothing: descendants override what they need. Freed at its last
// reference.
class TGestionnaireArticlesInitiaux : public TObjetInterfacable, public virtual IGestionnaireArticlesInitiaux {
    ORVO_CLASSE(TGestionnaireArticlesInitiaux, TObjetInterfacable)

public:
    TGestionnaireArticlesInitiaux() : TObjetInterfacable(true) {}

    void PreparerArticlesInitiaux(bool /*trouverSeulement*/) override {}
    void CreerArticlesInitiaux(bool /*trouverSeulement*/) override {}
    void TerminerArticlesInitiaux(quint32 /*nombreAvant*/) override {}

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionnaireArticlesInitiaux>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};
