/*
 * Finds IComparable on comparable objects and orders any two objects, letting whichever of them is
 * comparable decide.
 */
#include "Objets/Parametres/Comparable.h"

bool TCustomComparable::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IComparable>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

TypeResultatComparaison TCustomComparable::ComparerObjets(TObject* AValeur1, TObject* AValeur2, qint32 AMode) {
    if (auto* comparable = dynamic_cast<IComparable*>(AValeur1)) return comparable->CompareTo(AValeur2, AMode);
    if (auto* comparable = dynamic_cast<IComparable*>(AValeur2))
        return TypeResultatComparaison(-comparable->CompareTo(AValeur1, AMode));
    return ComparerSelonMode(quintptr(AValeur1), quintptr(AValeur2), AMode);
}
