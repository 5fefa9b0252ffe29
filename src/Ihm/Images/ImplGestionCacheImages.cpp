#include "Ihm/Images/ImplGestionCacheImages.h"

#include "Ihm/Images/ChargementImage.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Plateforme/Rtl/Chaines.h"

namespace {

TClasseGraphique ClasseOuPng(std::optional<TClasseGraphique> classe) { return classe.value_or(TClasseGraphique::Png); }

// The keys of the pictures that have a colour-blind variant: none yet.
const QStringList& VariantesDaltonien() {
    static const QStringList variantes;
    return variantes;
}

}  // namespace

TGestionCacheImages::TGestionCacheImages() : TObjetInterfacable(true) {}

QString TGestionCacheImages::GetCle(const QString& nom, std::optional<TClasseGraphique> classe) {
    // GetCle("Logo", nullopt) gives "THvPngImage-#Logo"; GetImage then looks up
    // "THVPNGIMAGE-#LOGO".
    return NomClasseGraphique(ClasseOuPng(classe)) + QStringLiteral("-#") + nom;
}

TGraphique TGestionCacheImages::GetImage(std::optional<TClasseGraphique> classe, const QString& nom, bool copie) {
    const QString cle = MajusculesAscii(GetCle(nom, classe));
    auto trouvee = FImages.constFind(cle);
    if (trouvee == FImages.cend()) {
        const auto traitement = FTraitements.find(cle);
        TGraphique image = traitement != FTraitements.end() ? traitement->second->Traitement()
                                                             : ChargerImageRessource(ClasseOuPng(classe), nom);
        trouvee = FImages.insert(cle, std::move(image));
    }
    // Without copie, the caller gets a copy that shares the cached pixels.
    return copie ? trouvee->Copie() : *trouvee;
}

void TGestionCacheImages::AjouterTraitement(const QString& cle, std::unique_ptr<TTraitementImage> traitement) {
    // emplace leaves an existing entry in place, so a later treatment under the same key is
    // dropped.
    FTraitements.emplace(MajusculesAscii(cle), std::move(traitement));
}

void TGestionCacheImages::RetirerVariantesDaltonien() {
    for (const QString& cle : VariantesDaltonien()) FImages.remove(MajusculesAscii(cle));
}

void TGestionCacheImages::Vider() {
    FImages.clear();
    FTraitements.clear();
}

Ref<IGestionCacheImages> GetGestionCacheImages() { return GetService<IGestionCacheImages>(); }

TGraphique ChargerImageCache(const QString& nom, std::optional<TClasseGraphique> classe, bool copie) {
    if (const Ref<IGestionCacheImages> cache = GetGestionCacheImages()) return cache->GetImage(classe, nom, copie);
    // Without a cache nothing is stored, and each call loads the picture again.
    return ChargerImageRessource(classe.value_or(TClasseGraphique::Png), nom);
}
