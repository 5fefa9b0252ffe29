#pragma once
// Which base a client has loaded, as a server keeps it per connection, and
// what the base-loading commands ask of the server that receives them: the
// server registered as IServeur (under kGuidServeur) answers this interface,
// which its IServeur extends.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

enum TypeGenreBaseDemandee : quint8 { GBD_Nul, GBD_BasePubliee, GBD_BaseAnneePrecedente, GBD_BaseArchive, GBD_BaseSauvegarde };
ORVO_ENUM(TypeGenreBaseDemandee, GBD_Nul, GBD_BasePubliee, GBD_BaseAnneePrecedente, GBD_BaseArchive,
          GBD_BaseSauvegarde)

struct IServeurChargementBase : virtual IInterface {
    ORVO_GUID("{2E6F0C1B-58A4-4D3E-9B71-0A6C4E8D2F95}")
    // The server's service is registered under IServeur's GUID.
    static constexpr TGUID kGuidServeur = TGUID::Depuis("{4BB83311-72B8-4400-A065-56720087C40D}");
    // The connection's loaded base changed (GBD_Nul: none is loaded).
    virtual void SignalerChargementBase(qint32 identConnexion, TypeGenreBaseDemandee genre, const QString& texte) = 0;
};

// The registered server as the commands see it; nil when none is registered.
inline Ref<IServeurChargementBase> GetServeurChargementBase() {
    return Supports<IServeurChargementBase>(
        TSingletonDictionnaireExtensions::GetExtension(IServeurChargementBase::kGuidServeur));
}
