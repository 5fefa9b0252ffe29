/*
 * Reaches the user base's tables through the registered service. BaseDuService turns a missing
 * service, a service with no base, or any exception raised while reaching them into nullptr. Each
 * accessor then answers the address of its table within that base, or nullptr.
 */
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"

namespace {

TBaseXiUtilisateurs* BaseDuService() {
    try {
        Ref<IGestionBaseUtilisateurs> service = GetGestionBaseUtilisateurs();
        return service ? service->BaseUtilisateurs() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

TXiProfilServeur* GetTableProfilsServeurs() {
    TBaseXiUtilisateurs* base = BaseDuService();
    return base ? &base->Profils() : nullptr;
}

TXiGroupeUtilisateurs* GetTableGroupesUtilisateurs() {
    TBaseXiUtilisateurs* base = BaseDuService();
    return base ? &base->Groupes() : nullptr;
}

TXiUtilisateur* GetTableUtilisateurs() {
    TBaseXiUtilisateurs* base = BaseDuService();
    return base ? &base->Utilisateurs() : nullptr;
}

TXiAffectationUtilisateur* GetTableAffectationsUtilisateurs() {
    TBaseXiUtilisateurs* base = BaseDuService();
    return base ? &base->Affectations() : nullptr;
}
