#pragma once
// The serialisation context of a published network base: what is read from
// the party the base is published to names the base ("NetBase"), its
// record-table base ("BaseXi") and its data by their names. A datum of the
// base wins over a registered name.

#include "Objets/Serialisation/ContexteSerialisation.h"

class TNetBase;

class TContexteSerialisationNetBase : public TContexteSerialisation {
    ORVO_CLASSE(TContexteSerialisationNetBase, TContexteSerialisation)

public:
    // Freed at zero references. The base is borrowed: it is unpublished,
    // which drops this context, before it goes.
    explicit TContexteSerialisationNetBase(TNetBase& base);

    TNetBase& Base() const { return FBase; }

    // The base's datum of that name, else the registered object (EListError
    // for a name of neither).
    TObject* GetObjet(const QString& nom) override;

private:
    TNetBase& FBase;
};
