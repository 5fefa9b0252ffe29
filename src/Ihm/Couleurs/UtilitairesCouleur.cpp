/*
 * Converts colours between the $00BBGGRR integer, pixel bytes and whole-number HSL or HSV, and
 * measures contrast and a picture's dominant colour. RGBtoHSL and RGBtoHSV start from Composantes,
 * which scales the bytes to 0..1, and share Teinte for the hue. HSLtoRGB and HSVtoRGB end in
 * Octet. CouleurTexteLisible ranks colours with RapportContraste.
 */
#include "Ihm/Couleurs/UtilitairesCouleur.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Objets/Collections/Associations.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Nearest, ties to even (the default rounding mode).
double Arrondir(float x) { return std::nearbyint(x); }

// Rounds ties to even, then clamps: 0.5 gives 127.5, then 128; 1.02 gives 260, then 255.
quint8 Octet(float composante) { return quint8(std::clamp(std::nearbyint(composante * 255.0f), 0.0f, 255.0f)); }

// The hue, saturation aside, shared by HSL and HSV; `max` and `min` of
// (r, g, b) with delta > 0.
float Teinte(float r, float g, float b, float max, float delta) {
    // The 1/6 and 1/2 terms cancel in the differences below. With red on top, h = (g - b) / (6
    // delta), and pure green gives 1/3, which is 120 degrees.
    const float dR = ((max - r) / 6.0f + delta / 2.0f) / delta;
    const float dG = ((max - g) / 6.0f + delta / 2.0f) / delta;
    const float dB = ((max - b) / 6.0f + delta / 2.0f) / delta;
    float h;
    if (r == max)
        h = dB - dG;
    else if (g == max)
        h = 1.0f / 3.0f + dR - dB;
    else
        h = 2.0f / 3.0f + dG - dR;
    // (1, 0, 0.5) gives -1/12, which wraps to 11/12, or 330 degrees.
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    return h;
}

struct TypeComposantes {
    float R, G, B, Max, Min;
};

// GetRGB keeps the low three bytes, so a system colour is not looked up here.
TypeComposantes Composantes(TColor couleur) {
    const TypeCouleurRGB rgb = TUtilitairesCouleur::GetRGB(couleur);
    TypeComposantes c;
    c.R = rgb.Rouge / 255.0f;
    c.G = rgb.Vert / 255.0f;
    c.B = rgb.Bleu / 255.0f;
    c.Max = std::max({c.R, c.G, c.B});
    c.Min = std::min({c.R, c.G, c.B});
    return c;
}

// x wraps once into 0..1. The level rises from m1 to m2 over the first sixth, holds m2 up to one
// half, falls back to m1 by two thirds, then stays at m1.
float ComposanteHSL(float m1, float m2, float x) {
    if (x < 0) x += 1;
    if (x > 1) x -= 1;
    if (6 * x < 1) return m1 + (m2 - m1) * 6 * x;
    if (2 * x < 1) return m2;
    if (3 * x < 2) return m1 + (m2 - m1) * (2.0f / 3.0f - x) * 6;
    return m1;
}

}  // namespace

TypeCouleurRGB TUtilitairesCouleur::GetRGB(TColor couleur) {
    TypeCouleurRGB rgb;
    rgb.Rouge = quint8(couleur);
    rgb.Vert = quint8(couleur >> 8);
    rgb.Bleu = quint8(couleur >> 16);
    return rgb;
}

TColor TUtilitairesCouleur::SetRGB(quint8 rouge, quint8 vert, quint8 bleu) {
    return TColor(rouge) | TColor(vert) << 8 | TColor(bleu) << 16;
}

// A grey (delta 0) keeps hue and saturation at 0. For pure red, l is 0.5 and s = 1 / (2 - 1), so
// the result is (0, 100, 50).
void TUtilitairesCouleur::RGBtoHSL(TColor couleur, double& teinte, double& saturation, double& luminance) {
    const TypeComposantes c = Composantes(couleur);
    const float delta = c.Max - c.Min;
    const float l = (c.Max + c.Min) / 2.0f;
    float h = 0, s = 0;
    if (delta != 0) {
        s = l < 0.5f ? delta / (c.Max + c.Min) : delta / (2.0f - c.Max - c.Min);
        h = Teinte(c.R, c.G, c.B, c.Max, delta);
    }
    teinte = Arrondir(h * 360.0f);
    saturation = Arrondir(s * 100.0f);
    luminance = Arrondir(l * 100.0f);
}

// Black has delta 0, so s never divides by a zero maximum.
void TUtilitairesCouleur::RGBtoHSV(TColor couleur, double& teinte, double& saturation, double& valeur) {
    const TypeComposantes c = Composantes(couleur);
    const float delta = c.Max - c.Min;
    float h = 0, s = 0;
    if (delta != 0) {
        s = delta / c.Max;
        h = Teinte(c.R, c.G, c.B, c.Max, delta);
    }
    teinte = Arrondir(h * 360.0f);
    saturation = Arrondir(s * 100.0f);
    valeur = Arrondir(c.Max * 100.0f);
}

// Channels sample ComposanteHSL at hue + 1/3, hue and hue - 1/3. For (0, 100, 50), m2 is 1 and m1
// is 0, which gives 255, 0, 0.
TColor TUtilitairesCouleur::HSLtoRGB(double teinte, double saturation, double luminance) {
    const float s = float(saturation) / 100.0f;
    const float l = float(luminance) / 100.0f;
    const float h = float(teinte) / 360.0f;
    if (s == 0) return SetRGB(Octet(l), Octet(l), Octet(l));
    const float m2 = l < 0.5f ? l * (1 + s) : (l + s) - s * l;
    const float m1 = 2 * l - m2;
    return SetRGB(Octet(ComposanteHSL(m1, m2, h + 1.0f / 3.0f)), Octet(ComposanteHSL(m1, m2, h)),
                  Octet(ComposanteHSL(m1, m2, h - 1.0f / 3.0f)));
}

// Hue 60 at full saturation and value gives i 1, f 0, q 1 and p 0, so the result is yellow (255,
// 255, 0).
TColor TUtilitairesCouleur::HSVtoRGB(double teinte, double saturation, double valeur) {
    const float s = float(saturation) / 100.0f;
    const float v = float(valeur) / 100.0f;
    if (s == 0) return SetRGB(Octet(v), Octet(v), Octet(v));
    const float h6 = float(teinte) / 360.0f * 6.0f;
    const float i = std::floor(h6);
    const float f = h6 - i;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    float r, g, b;
    // Sectors outside 0..4, such as 6 for hue 360, take the default.
    switch (int(i)) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
    return SetRGB(Octet(r), Octet(g), Octet(b));
}

namespace {

double LuminanceRelative(TColor couleur) {
    const TypeCouleurRGB rgb = TUtilitairesCouleur::GetRGB(CouleurRGB(couleur));
    const auto lineaire = [](quint8 composante) {
        const double c = composante / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(rgb.Rouge) + 0.7152 * lineaire(rgb.Vert) + 0.0722 * lineaire(rgb.Bleu);
}

}  // namespace

double TUtilitairesCouleur::RapportContraste(TColor a, TColor b) {
    const double la = LuminanceRelative(a);
    const double lb = LuminanceRelative(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black is tried before white. A candidate wins only while the current choice is below
// kContrasteTexteVise and the candidate contrasts more. So on white, a pale grey becomes black
// (21:1), and white is then never taken.
TColor TUtilitairesCouleur::CouleurTexteLisible(TColor fond, TColor voulue) {
    TColor meilleure = voulue;
    for (const TColor c : {TColor(0x00000000), TColor(0x00FFFFFF)})
        if (RapportContraste(meilleure, fond) < kContrasteTexteVise &&
            RapportContraste(c, fond) > RapportContraste(meilleure, fond))
            meilleure = c;
    return meilleure;
}

TColor TUtilitairesCouleur::CouleurDominante(const QImage& image) {
    if (image.isNull() || image.width() == 0 || image.height() == 0) return 0;
    const QImage copie = image.convertToFormat(QImage::Format_RGB32);
    TAssociationCardinalCardinal comptes;
    TColor resultat = 0;
    quint32 meilleur = 0;
    for (int y = 0; y < copie.height(); ++y) {
        const uchar* ligne = copie.constScanLine(y);
        for (int x = 0; x < copie.width(); ++x) {
            TypeCouleurRGB pixel;
            std::memcpy(&pixel, ligne + 4 * x, sizeof pixel);
            const TColor couleur = SetRGB(pixel);
            const quint32 compte = comptes.GetValeur(couleur) + 1;
            comptes.SetValeur(couleur, compte);
            // The strict comparison keeps the first colour to reach a count: for A, B, B, A the
            // answer is B.
            if (compte > meilleur) {
                meilleur = compte;
                resultat = couleur;
            }
        }
    }
    return resultat;
}
