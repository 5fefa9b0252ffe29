#pragma once
// Objects that take part in the comparisons of object values: an object
// value that implements IComparable decides its own order.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Types/Methodes.h"

struct IComparable : virtual IInterface {
    ORVO_GUID("{1ED26CE5-2DC2-4CB2-BB76-45997728BDC6}")
    virtual TypeResultatComparaison CompareTo(TObject* AAutre, qint32 AMode) = 0;
};

class TCustomComparable : public TObjetInterfacable, public virtual IComparable {
    ORVO_CLASSE(TCustomComparable, TObjetInterfacable)

public:
    using TObjetInterfacable::TObjetInterfacable;

    TypeResultatComparaison CompareTo(TObject* AAutre, qint32 AMode) override = 0;

    // The first object's CompareTo when it implements IComparable; else the
    // second's, negated; else the addresses, unsigned, with the mode. Objects
    // are asked without counting a reference: an object freed at zero that
    // nobody references yet must survive being compared.
    static TypeResultatComparaison ComparerObjets(TObject* AValeur1, TObject* AValeur2, qint32 AMode);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
};
