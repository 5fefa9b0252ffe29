#pragma once
// The relay's listening parameters in the settings file: the element
// "ParametresConnexionServeur" under the root, read into the server at start
// and written whole from it at shutdown.
//
// Reading keeps the server's value for every node that is missing, and reads
// the Booleans as strictly as they are written: "true" alone switches the
// dead-client cut on, "false" alone switches UDP off. A client to contact
// whose three elements are present is added even when one of them is empty,
// since that is how an empty value is written.

#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Relais/Interfaces/GestionPublication.h"

class TStockageParametresConnexionServeur : public TObjetInterfacable,
                                            public virtual IStockageParametresConnexionServeur {
    ORVO_CLASSE(TStockageParametresConnexionServeur, TObjetInterfacable)

public:
    explicit TStockageParametresConnexionServeur(Ref<IPersistanceParametresApplicatif> parametres);

    void Charger(IServeur* serveur) override;
    void Sauver(IServeur* serveur) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IStockageParametresConnexionServeur>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    Ref<IPersistanceParametresApplicatif> FParametres;
};
