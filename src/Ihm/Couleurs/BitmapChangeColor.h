#pragma once
// Recolouring of pictures: given pairs (colour in the artwork, wanted
// colour), two piecewise-linear curves map the HSV value and saturation of
// every pixel, and the wanted colours give the hue. Works on
// QImage::Format_RGB32, whose pixels are TypeCouleurRGB in memory.

#include "Ihm/Couleurs/DroitesParMorceaux.h"
#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Objets/Collections/Associations.h"

class QImage;
struct TJeuxCouleurs;

class TBitmapChangeColor {
public:
    bool Transparent = true;                 // pixels of TransparentColor are left alone
    TColor TransparentColor = 0x00FF00FF;    // magenta
    bool IgnoreNiveauxGris = true;           // grey pixels are left alone
    bool ChangeSeulementCouleursDuJeuDeCouleur = false;  // only source colours of a pair change

    // A wanted colour of 0 (black) is not recorded.
    void AjouterCouleursEnCorrespondance(TColor source, TColor cible) { FAssociationCouleurs.SetValeur(source, cible); }
    // Switches the picture to Format_RGB32 and recolours it; false for an
    // empty picture (left as it is).
    bool ChangeImage(QImage& image);
    // Forgets the pairs, the computed colours and the curves; the hue stays.
    void Clear();

    // The pairs from one colour set to another, darkest first, as skin data
    // recolour between sets; greys are changed when the target set is grey.
    void PreparerChangementJeu(const TJeuxCouleurs& source, const TJeuxCouleurs& cible);

    double Teinte() const { return FTeinte; }
    // Colours recorded: the pairs and the colours computed so far.
    qint32 NombreCouleursConnues() const { return FAssociationCouleurs.GetNombreCles(); }

private:
    void ConstruireCourbes();
    void ChangerPixel(TypeCouleurRGB& pixel);

    double FTeinte = 0;
    TDroitesParMorceaux FCourbeValeur;       // value of the source -> value of the result
    TDroitesParMorceaux FCourbeSaturation;   // saturation likewise
    // Source colour -> wanted colour, then the cache of computed colours.
    TAssociationCardinalCardinal FAssociationCouleurs;
};
