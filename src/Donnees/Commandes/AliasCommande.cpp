/*
 * Links a command class's meta-information to its alias's through two delegates that share one
 * mutual referencement, and maps either side to the other. Each delegate answers only for its own
 * interface and, when destroyed, clears the entry under that interface through its link. Until
 * LierAliasCommande has run, AliasOuMetaInfo and MetaInfoDeAlias return their argument unchanged.
 */
#include "Donnees/Commandes/AliasCommande.h"

#include "Plateforme/Rtl/Format.h"

// ---- the delegates

TDelegueAvecAliasCommande::~TDelegueAvecAliasCommande() { FLien->SetInterfaceDe(IAvecAliasCommande::IID, nullptr); }

bool TDelegueAvecAliasCommande::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IAvecAliasCommande>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

TDelegueAliasCommande::~TDelegueAliasCommande() { FLien->SetInterfaceDe(IAliasCommande::IID, nullptr); }

bool TDelegueAliasCommande::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IAliasCommande>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

// ---- linking

void LierAliasCommande(IMetaInfo* metaInfoClasse, const Ref<IMetaInfo>& metaInfoAlias) {
    // A null on either side, or a class that already has its alias, returns quietly, so declaring
    // a class twice is harmless.
    if (!metaInfoClasse || !metaInfoAlias || Supports<IAvecAliasCommande>(metaInfoClasse)) return;
    // An alias that already offers IAliasCommande stands for some class. The message names that
    // class, or an empty name once it is gone.
    if (const Ref<IAliasCommande> pris = Supports<IAliasCommande>(metaInfoAlias)) {
        const Ref<IMetaInfo> autre = pris->GetMetaInfoClasse();
        throw Exception(Format(AliasCommande_RS_AliasDejaPris_SS.Texte(),
                               {metaInfoAlias->GetNom(), autre ? autre->GetNom() : QString()}));
    }
    // The link under IAvecAliasCommande holds the class, the one under
    // IAliasCommande the alias; each side's delegate keeps the other's link.
    const Ref<TReferencementMutuelDInterfaces> referencement = CreerRef<TReferencementMutuelDInterfaces>();
    // Both links come from the same referencement, so each side reaches what the other holds.
    const Ref<ILienInterfaces> lienClasse = referencement->Lien(IAvecAliasCommande::IID);
    const Ref<ILienInterfaces> lienAlias = referencement->Lien(IAliasCommande::IID);
    lienClasse->SetInterface(metaInfoClasse);
    lienAlias->SetInterface(metaInfoAlias.get());
    // Crossed on purpose: the class's delegate reads the alias's link, and the alias's delegate
    // reads the class's.
    metaInfoClasse->AjouterExtension(IAvecAliasCommande::IID, Creer<TDelegueAvecAliasCommande>(lienAlias));
    metaInfoAlias->AjouterExtension(IAliasCommande::IID, Creer<TDelegueAliasCommande>(lienClasse));
}

// A class without an alias, or whose alias is gone, keeps its own meta-information, and a null
// argument gives a nil Ref.
Ref<IMetaInfo> AliasOuMetaInfo(IMetaInfo* metaInfo) {
    if (const Ref<IAvecAliasCommande> avecAlias = Supports<IAvecAliasCommande>(metaInfo))
        if (Ref<IMetaInfo> alias = avecAlias->GetMetaInfoAlias()) return alias;
    return Ref<IMetaInfo>(metaInfo);
}

// A name that is no alias, or an alias whose class is gone, comes back as it was read.
Ref<IMetaInfo> MetaInfoDeAlias(const Ref<IMetaInfo>& metaInfo) {
    if (const Ref<IAliasCommande> alias = Supports<IAliasCommande>(metaInfo))
        if (Ref<IMetaInfo> classe = alias->GetMetaInfoClasse()) return classe;
    return metaInfo;
}
