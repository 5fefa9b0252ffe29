/*
 * Indexes translations twice, in an owning map by lower-cased identifier and in a non-owning hash
 * by resource id and module, which ModifierTraduction keeps in step.
 */
#include "Cadre/Traduction/TableTraductions.h"

bool TTableTraductions::CreerTraduction(const QString& cle, qint32 id, const QString& valeur,
                                        TypeHandleModule module) {
    const QString cleMin = cle.toLower();
    // The check ignores letter case: "A_RS_X" and "a_rs_x" collide, and the first one stays.
    if (FDictParCle.contains(cleMin)) return false;
    TTraduction& traduction =
        *FDictParCle.emplace(cleMin, std::make_unique<TTraduction>(TTraduction{cle, 0, 0, valeur})).first->second;
    ModifierTraduction(traduction, id, module);
    return true;
}

void TTableTraductions::ModifierTraduction(TTraduction& traduction, qint32 id, TypeHandleModule module) {
    if (traduction.FIdRessource != 0 || traduction.FModule != 0) {
        const TypeCleParIdRessourceEtModule ancienne{traduction.FIdRessource, traduction.FModule};
        // The old pair is unlinked only when it still points here, since another translation may
        // have taken it since.
        if (FDictParIdRessource.value(ancienne) == &traduction) FDictParIdRessource.remove(ancienne);
    }
    traduction.FIdRessource = id;
    traduction.FModule = module;
    // The pair (0, 0) is never indexed, and a pair already held by another translation is taken
    // over by this one.
    if (id != 0 || module != 0) FDictParIdRessource.insert({id, module}, &traduction);
}

TTraduction* TTableTraductions::ChercherTraduction(const QString& cle) const {
    const auto it = FDictParCle.find(cle.toLower());
    return it == FDictParCle.end() ? nullptr : it->second.get();
}

TTraduction* TTableTraductions::ChercherTraduction(qint32 id, TypeHandleModule module) const {
    return FDictParIdRessource.value({id, module});
}

void TTableTraductions::PersonnaliserTraductions(
    const std::function<void(const QString& cle, QString& valeur)>& personnaliser) {
    for (const auto& [cle, t] : FDictParCle) personnaliser(t->FCle, t->FValeur);
}
