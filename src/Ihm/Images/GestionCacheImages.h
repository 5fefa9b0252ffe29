#pragma once
// The image cache: each picture is loaded once, by class and resource name,
// from the language module (or made once by the treatment registered under
// its key) and kept for every later request. Without copy a request gets
// the cached picture itself, whose pixels are implicitly shared: changing
// it changes a copy, and nothing can free the cached one.

#include "Ihm/Images/TraitementImage.h"

#include "Plateforme/Rtl/Interface.h"

#include <memory>
#include <optional>

struct IGestionCacheImages : virtual IInterface {
    ORVO_GUID("{61D38BE1-8361-4210-A72C-F5B20F6DD396}")
    // The picture of that class (THvPngImage when none is given) and name;
    // with copie, pixels of its own.
    virtual TGraphique GetImage(std::optional<TClasseGraphique> classe, const QString& nom, bool copie) = 0;
    // The treatment makes the picture of that key; the first registered
    // under a key is the one used.
    virtual void AjouterTraitement(const QString& cle, std::unique_ptr<TTraitementImage> traitement) = 0;
    // "<class name>-#<name>".
    virtual QString GetCle(const QString& nom, std::optional<TClasseGraphique> classe) = 0;
    // Drops the pictures that have a colour-blind variant; no picture has one yet.
    virtual void RetirerVariantesDaltonien() = 0;
    // Drops every picture and every treatment.
    virtual void Vider() = 0;
};

// The registered cache; nil when none is.
Ref<IGestionCacheImages> GetGestionCacheImages();
// The registered cache's picture; without a cache, the picture loaded
// afresh (ChargerImageRessource, or the 2 x 2 stand-in).
TGraphique ChargerImageCache(const QString& nom, std::optional<TClasseGraphique> classe, bool copie);
