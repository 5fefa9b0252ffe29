#pragma once
// The value containers of one call, one per parameter description, made
// through the description when first asked for. The manager owns them:
// freeing it frees the containers and their values (objects that values
// point at stay with their owners).

#include "Objets/ParametresInvocation/SerialisateurParametre.h"

#include <unordered_map>

class TGestionnaireConteneurs : public TObject {
    ORVO_CLASSE(TGestionnaireConteneurs, TObject)

public:
    TGestionnaireConteneurs() = default;
    TGestionnaireConteneurs(const TGestionnaireConteneurs&) = delete;
    TGestionnaireConteneurs& operator=(const TGestionnaireConteneurs&) = delete;

    TConteneurParametre& GetOrCreate(TInfoParametreServiceInvocable& parametre);
    qint32 Nombre() const { return qint32(FConteneurs.size()); }

private:
    std::unordered_map<const TInfoParametreServiceInvocable*, Possede<TConteneurParametre>> FConteneurs;
};
