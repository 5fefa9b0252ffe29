#pragma once
// The image cache's service (GestionCacheImages.h). Keys are compared
// without regard to ASCII case, as resource names are.

#include "Ihm/Images/GestionCacheImages.h"

#include "Objets/Noyau/ObjetInterfacable.h"

#include <QHash>

#include <map>

class TGestionCacheImages : public TObjetInterfacable, public virtual IGestionCacheImages {
    ORVO_CLASSE(TGestionCacheImages, TObjetInterfacable)

public:
    TGestionCacheImages();

    TGraphique GetImage(std::optional<TClasseGraphique> classe, const QString& nom, bool copie) override;
    void AjouterTraitement(const QString& cle, std::unique_ptr<TTraitementImage> traitement) override;
    QString GetCle(const QString& nom, std::optional<TClasseGraphique> classe) override;
    void RetirerVariantesDaltonien() override;
    void Vider() override;

    qsizetype NombreImages() const { return FImages.size(); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionCacheImages>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QHash<QString, TGraphique> FImages;                               // by upper-cased key
    std::map<QString, std::unique_ptr<TTraitementImage>> FTraitements;  // by upper-cased key
};
