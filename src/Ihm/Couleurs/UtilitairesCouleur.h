#pragma once
// Colour utilities: byte orders, HSL and HSV, grey test, dominant colour.
// Hue runs 0..360, saturation, luminance and value 0..100; conversions compute
// in single precision and round to the nearest, ties to even, so that every
// recolouring gives the same bytes on every machine.

#include "Ihm/Dessin/Color.h"
#include "Objets/Noyau/ClasseFinalisable.h"

#include <QtGlobal>

class QImage;

// The minimum contrast of a normal text on its background.
inline constexpr double kContrasteTexteMinimal = 4.5;
// The contrast a text's pen aims at: 4.5:1, the minimum for normal texts,
// with room for antialiasing, which draws thin strokes short of the pen.
inline constexpr double kContrasteTexteVise = 6.0;

// One pixel of a 32-bit picture as it lies in memory; the bytes of
// QImage::Format_RGB32 on a little-endian machine.
struct TypeCouleurRGB {
    quint8 Bleu = 0;
    quint8 Vert = 0;
    quint8 Rouge = 0;
    quint8 Reserved = 0;
};
static_assert(sizeof(TypeCouleurRGB) == 4);

class TUtilitairesCouleur : public TClasseNonInstanciable {
public:
    // The top byte of the colour is dropped; Reserved is 0.
    static TypeCouleurRGB GetRGB(TColor couleur);
    static TColor SetRGB(quint8 rouge, quint8 vert, quint8 bleu);
    // Reserved is ignored.
    static TColor SetRGB(TypeCouleurRGB rgb) { return SetRGB(rgb.Rouge, rgb.Vert, rgb.Bleu); }

    // Whole numbers held in doubles.
    static void RGBtoHSL(TColor couleur, double& teinte, double& saturation, double& luminance);
    static TColor HSLtoRGB(double teinte, double saturation, double luminance);
    static void RGBtoHSV(TColor couleur, double& teinte, double& saturation, double& valeur);
    // A hue of 360 falls in the last sector (magenta side), not back on red.
    static TColor HSVtoRGB(double teinte, double saturation, double valeur);

    static bool EstUnNiveauDeGris(TypeCouleurRGB rgb) { return rgb.Rouge == rgb.Bleu && rgb.Rouge == rgb.Vert; }
    static bool EstUnNiveauDeGris(TColor couleur) { return EstUnNiveauDeGris(GetRGB(couleur)); }
    static bool CouleursIdentique(TypeCouleurRGB a, TypeCouleurRGB b) {
        return a.Rouge == b.Rouge && a.Vert == b.Vert && a.Bleu == b.Bleu;
    }

    // The contrast of two colours as the accessibility guidelines measure
    // it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the
    // lighter one first; 1 for equal colours, 21 for black on white. System
    // colours count as the colour they stand for.
    static double RapportContraste(TColor a, TColor b);
    // What a text is written in on `fond`: `voulue` where it reads at
    // kContrasteTexteVise, otherwise the one of `voulue`, black and white
    // that reads best there.
    static TColor CouleurTexteLisible(TColor fond, TColor voulue);

    // The most frequent pixel colour, the first to reach the best count on a
    // tie, pixels walked in memory order; 0 for an empty picture. Counts on a
    // 32-bit copy: the caller's picture keeps its format.
    static TColor CouleurDominante(const QImage& image);
};
