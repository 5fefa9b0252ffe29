#pragma once
// The user-base service, as registered in the service registry, and the
// accessors to its tables; each answers nullptr when the service or its base
// is missing.

#include "Donnees/Utilisateurs/BaseXiUtilisateurs.h"
#include "Objets/Noyau/DictionnaireExtensions.h"

struct IGestionBaseUtilisateurs : virtual IInterface {
    ORVO_GUID("{56456DC1-F35D-45B6-9B82-E6DA9D29EDFE}")
    // Borrowed; nullptr when the service holds none.
    virtual TBaseXiUtilisateurs* BaseUtilisateurs() = 0;
};

inline Ref<IGestionBaseUtilisateurs> GetGestionBaseUtilisateurs() { return GetService<IGestionBaseUtilisateurs>(); }

TXiProfilServeur* GetTableProfilsServeurs();
TXiGroupeUtilisateurs* GetTableGroupesUtilisateurs();
TXiUtilisateur* GetTableUtilisateurs();
TXiAffectationUtilisateur* GetTableAffectationsUtilisateurs();
