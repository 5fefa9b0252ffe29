/*
 * Implements the two link extensions and installs them in pairs: the class side holds the type
 * counted, while the type side points back uncounted and is cleared by the class side's
 * destructor.
 */
#include "Objets/Parametres/LiensTypeParametre.h"

TAvecMetaInfoTypeDonnee::~TAvecMetaInfoTypeDonnee() {
    // Only a link leading to this class is cleared; a type first linked to another class keeps
    // that link.
    if (const Ref<IAvecClasseParametre> lien = Supports<IAvecClasseParametre>(FMetaInfo);
        lien && lien->DesigneClasseParametre(Conteneur()))
        lien->SetClasseParametre(nullptr);
}

bool TAvecMetaInfoTypeDonnee::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IAvecMetaInfoTypeDonnee>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TAvecClasseParametre::SetClasseParametre(IMetaInfoClasse* metaInfo) {
    FMetaInfo = metaInfo;
    FIdentite = metaInfo;
}

bool TAvecClasseParametre::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IAvecClasseParametre>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void LierTypeEtClasseParametre(IMetaInfoClasse* metaInfoClasse, const Ref<IMetaInfo>& metaInfoType) {
    // Returns early when the class already has its extension, so a second call adds nothing.
    if (!metaInfoClasse || !metaInfoType || Supports<IAvecMetaInfoTypeDonnee>(metaInfoClasse)) return;
    metaInfoClasse->AjouterExtension(IAvecMetaInfoTypeDonnee::IID, Creer<TAvecMetaInfoTypeDonnee>(metaInfoType));
    // A type already linked keeps its class; this class still gets its link to the type.
    if (Supports<IAvecClasseParametre>(metaInfoType)) return;
    auto* lien = Creer<TAvecClasseParametre>();
    lien->SetClasseParametre(metaInfoClasse);
    metaInfoType->AjouterExtension(IAvecClasseParametre::IID, lien);
}
