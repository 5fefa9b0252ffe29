#pragma once
// A display: a leaf of the tree with a picture strip for its button (six
// frames side by side, square) and, taken from the strip's fourth frame, the
// picture of its menu item.

#include "Ihm/Affichages/ObjetAffichage.h"
#include "Ihm/Images/Graphique.h"

#include <optional>

class TAffichage : public TObjetAffichage {
    ORVO_CLASSE(TAffichage, TObjetAffichage)

public:
    TAffichage(TCollectionAffichage& collection, const QString& id);

    const THvPngImage& Image() const { return FImage; }
    // Pictures share their pixels: the display keeps its own copy of the
    // handle, so a picture from the cache never has to outlive it.
    void SetImage(const THvPngImage& image);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent) { FTransparent = transparent; }
    TColor CouleurTransparente() const { return FCouleurTransparente; }

    TColor GetCouleur() const override;
    // Built at the first call and kept: nil while the picture is empty.
    const TGraphique* GetImageMenu() override;

    void AfterConstruction() override;

protected:
    // Runs once the display is built, before anyone sees it: the set-up of
    // a derived display.
    virtual void InitialiserAffichage() {}

private:
    THvPngImage FImage;
    std::optional<TGraphique> FImageMenu;
    bool FTransparent = true;
    TColor FCouleurTransparente = 0xFF00FF;
};
