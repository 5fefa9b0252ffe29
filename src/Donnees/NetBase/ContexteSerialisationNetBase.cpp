/*
 * Registers the base and its record-table base under fixed names, and looks a name up among the
 * base's data before the registered objects.
 */
#include "Donnees/NetBase/ContexteSerialisationNetBase.h"

#include "Donnees/NetBase/NetBase.h"

TContexteSerialisationNetBase::TContexteSerialisationNetBase(TNetBase& base) : FBase(base) {
    SetObjet(QStringLiteral("NetBase"), &base);
    SetObjet(QStringLiteral("BaseXi"), base.BaseXi());
}

TObject* TContexteSerialisationNetBase::GetObjet(const QString& nom) {
    if (TCustomNetDonnee* donnee = FBase.GetNetDonnee(nom)) return donnee;
    return TContexteSerialisation::GetObjet(nom);
}
