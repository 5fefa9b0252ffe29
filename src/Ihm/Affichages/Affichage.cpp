/*
 * Builds a display node. The node registers itself in its collection when constructed, runs the
 * derived set-up once construction ends, and cuts its menu picture from the button strip, keeping
 * that picture until the strip changes.
 */
#include "Ihm/Affichages/Affichage.h"

#include "Ihm/Affichages/CollectionAffichage.h"
#include "Ihm/Affichages/GroupeDeTravail.h"
#include "Ihm/Dessin/CouleursSysteme.h"

TAffichage::TAffichage(TCollectionAffichage& collection, const QString& id)
    : TObjetAffichage(id) {
    collection.Ajouter(this);
}

void TAffichage::AfterConstruction() {
    TObjetAffichage::AfterConstruction();
    InitialiserAffichage();
}

void TAffichage::SetImage(const THvPngImage& image) {
    FImage = image;
    // The cached menu picture is dropped, so the next GetImageMenu cuts it from the new strip.
    FImageMenu.reset();
}

TColor TAffichage::GetCouleur() const {
    // The root of a display's tree, when it is a work group, gives its colour.
    const TObjetAffichage* racine = this;
    while (const TObjetAffichage* parent = racine->Parent()) racine = parent;
    const auto* groupe = dynamic_cast<const TGroupeDeTravail*>(racine);
    // A root that is not a work group gives 0.
    return groupe ? groupe->GetCouleur() : 0;
}

const TGraphique* TAffichage::GetImageMenu() {
    if (FImageMenu) return &*FImageMenu;
    if (FImage.Vide()) return nullptr;
    const QRgb transparente = CouleurQt(FCouleurTransparente).rgb();
    TGraphique bande;
    FImage.InitTransparentBitmap(bande, transparente);
    const int h = FImage.Image().height();
    // With a strip 16 pixels high, each frame is 16 by 16, so the fourth frame starts at x = 48.
    FImageMenu.emplace(TClasseGraphique::Bitmap, bande.Image().copy(3 * h, 0, h, h));
    if (FTransparent) FImageMenu->RendreTransparent(transparente);
    return &*FImageMenu;
}
