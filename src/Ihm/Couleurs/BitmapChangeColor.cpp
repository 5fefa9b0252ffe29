/*
 * Source→target pairs go into FAssociationCouleurs. On the first ChangeImage after Clear (or at
 * the start), curves mapping the HSV value and the saturation of each source to those of its
 * target are built, and the hue is taken from a target. Each pixel is then skipped, looked up in
 * the association, or computed from the curves and the hue. A computed colour is stored back into
 * the same association, which thereby caches it for the remaining pixels of that colour.
 */
#include "Ihm/Couleurs/BitmapChangeColor.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"

#include <QImage>

#include <cstring>

namespace {

// White, like 0, is never recoloured, even when it is the source of a pair.
constexpr TColor kBlanc = 0x00FFFFFF;

}  // namespace

void TBitmapChangeColor::Clear() {
    FAssociationCouleurs.Vider();
    FCourbeValeur.Clear();
    FCourbeSaturation.Clear();
}

void TBitmapChangeColor::PreparerChangementJeu(const TJeuxCouleurs& source, const TJeuxCouleurs& cible) {
    // A grey target turns grey skipping off; nothing here turns it back on.
    if (TUtilitairesCouleur::EstUnNiveauDeGris(cible.CouleurSombre)) IgnoreNiveauxGris = false;
    // One pair for each of the seven colours of the set.
    AjouterCouleursEnCorrespondance(source.CouleurSombre, cible.CouleurSombre);
    AjouterCouleursEnCorrespondance(source.CouleurFoncee, cible.CouleurFoncee);
    AjouterCouleursEnCorrespondance(source.CouleurMoyen2, cible.CouleurMoyen2);
    AjouterCouleursEnCorrespondance(source.CouleurMoyen1, cible.CouleurMoyen1);
    AjouterCouleursEnCorrespondance(source.CouleurClaire, cible.CouleurClaire);
    AjouterCouleursEnCorrespondance(source.CouleurLegere, cible.CouleurLegere);
    AjouterCouleursEnCorrespondance(source.CouleurLight, cible.CouleurLight);
}

void TBitmapChangeColor::ConstruireCourbes() {
    quint32 source, cible;
    for (bool encore = FAssociationCouleurs.Premier(source, cible); encore;
         encore = FAssociationCouleurs.Suivant(source, cible)) {
        double h1, s1, v1, h2, s2, v2;
        TUtilitairesCouleur::RGBtoHSV(source, h1, s1, v1);
        TUtilitairesCouleur::RGBtoHSV(cible, h2, s2, v2);
        // Each curve keeps the first point given for an X, so two sources with the same value keep
        // the first target value seen.
        FCourbeValeur.AjoutePoint(v1, v2);
        FCourbeSaturation.AjoutePoint(s1, s2);
        // Hue 0 counts as unset: the first target with a non-zero hue sets it, and a hue kept
        // across Clear is not replaced.
        if (FTeinte == 0) FTeinte = h2;
    }
    for (TDroitesParMorceaux* courbe : {&FCourbeValeur, &FCourbeSaturation}) {
        // The anchors are added after the pairs, so a pair already at X 0 or 100 keeps its own Y.
        // They also give each curve two points, so it can be evaluated even with no pairs.
        courbe->AjoutePoint(0, 0);
        courbe->AjoutePoint(100, 100);
    }
}

void TBitmapChangeColor::ChangerPixel(TypeCouleurRGB& pixel) {
    if (Transparent && TUtilitairesCouleur::CouleursIdentique(pixel, TUtilitairesCouleur::GetRGB(TransparentColor)))
        return;
    if (IgnoreNiveauxGris && TUtilitairesCouleur::EstUnNiveauDeGris(pixel)) return;
    const TColor couleur = TUtilitairesCouleur::SetRGB(pixel);
    const bool connue = FAssociationCouleurs.Contient(couleur);
    // Unknown colours are dropped here when only the set's colours may change.
    if ((ChangeSeulementCouleursDuJeuDeCouleur && !connue) || couleur == kBlanc || couleur == 0) return;
    TColor resultat;
    if (connue) {
        resultat = FAssociationCouleurs.GetValeur(couleur);
    } else {
        double h, s, v, valeur, saturation;
        TUtilitairesCouleur::RGBtoHSV(couleur, h, s, v);
        // When either curve cannot be evaluated, the pixel keeps its colour and nothing is
        // recorded.
        if (!FCourbeValeur.CalculeYFromX(v, valeur) || !FCourbeSaturation.CalculeYFromX(s, saturation)) return;
        resultat = TUtilitairesCouleur::HSVtoRGB(FTeinte, saturation, valeur);
        // Cached: the next pixel of this colour takes the lookup branch.
        FAssociationCouleurs.SetValeur(couleur, resultat);
    }
    // Qt reads the fourth byte of Format_RGB32 as opaque alpha: it stays 0xFF
    // so that a later conversion to a format with alpha keeps the pixel.
    TypeCouleurRGB nouveau = TUtilitairesCouleur::GetRGB(resultat);
    nouveau.Reserved = 0xFF;
    pixel = nouveau;
}

bool TBitmapChangeColor::ChangeImage(QImage& image) {
    if (image.isNull() || image.width() == 0 || image.height() == 0) return false;
    // Converted so that every pixel is 4 bytes, laid out as TypeCouleurRGB.
    if (image.format() != QImage::Format_RGB32) image.convertTo(QImage::Format_RGB32);
    // Curves are built only while they have no points. Pairs added after the first build are used
    // as direct lookups, but they do not reshape the curves until Clear.
    if (FCourbeValeur.NombrePoints() == 0) ConstruireCourbes();
    for (int y = 0; y < image.height(); ++y) {
        uchar* ligne = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            TypeCouleurRGB pixel;
            // Copied with memcpy rather than read through a cast of the scan line.
            std::memcpy(&pixel, ligne + 4 * x, sizeof pixel);
            ChangerPixel(pixel);
            std::memcpy(ligne + 4 * x, &pixel, sizeof pixel);
        }
    }
    return true;
}
