/*
 * Implements the rounded-corner helper and how nested rounded controls share a radius and corners.
 * A radius or corners setter compares the new value with the nearest rounded ancestor's, stops
 * following it when they differ, then pushes the value to the following descendants through their
 * own setters, so the change cascades down the widget tree. Each change marks the region stale and
 * repaints. The paint path then calls AppliquerArrondis, which recomputes the region, sets it as
 * the mask under a re-entry guard and frames it in the border colour. Turning following back on
 * copies the ancestor's current value.
 */
#include "Ihm/Regions/Arrondi.h"

#include "Ihm/Dessin/CouleursSysteme.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// A value a rounded control may take from its nearest rounded ancestor (the
// radius, the corners): how to read it, set it and tell whether it follows.
template <class T>
struct TValeurSuivie {
    T (IArrondissable::*Lire)() const;
    void (IArrondissable::*Ecrire)(T);
    bool (IArrondissable::*Suit)() const;
};
// The radius and the corners share the same follow-and-push code through these accessor tables.
constexpr TValeurSuivie<int> kRayonSuivi{&IArrondissable::GetRayonCourbure, &IArrondissable::SetRayonCourbure,
                                         &IArrondissable::GetParentRayonCourbure};
constexpr TValeurSuivie<TCoinsArrondis> kCoinsSuivis{&IArrondissable::GetCoinsArrondis,
                                                     &IArrondissable::SetCoinsArrondis,
                                                     &IArrondissable::GetParentCoinsArrondis};

// Hands a value to every rounded descendant that follows its container,
// through its setter (which hands it further down); a widget that is not
// rounded is searched through.
template <class T>
void PousserAuxArrondis(QWidget* controle, const TValeurSuivie<T>& acces, T valeur) {
    for (QObject* objet : controle->children()) {
        auto* enfant = qobject_cast<QWidget*>(objet);
        if (!enfant) continue;
        // The descent stops at a rounded child: when it follows, its own setter goes on below it;
        // when it does not, it keeps its value and its subtree is left alone.
        if (auto* arrondi = dynamic_cast<IArrondissable*>(enfant)) {
            if ((arrondi->*acces.Suit)()) (arrondi->*acces.Ecrire)(valeur);
        } else {
            PousserAuxArrondis(enfant, acces, valeur);
        }
    }
}

// A new value: one other than the rounded ancestor's stops following it;
// then it is handed down. False when unchanged.
template <class T>
bool ChangerValeurSuivie(QWidget* controle, const TValeurSuivie<T>& acces, T& valeur, bool& suivre, T nouvelle) {
    if (nouvelle == valeur) return false;
    if (suivre) {
        const IArrondissable* ancetre = AncetreArrondi(controle);
        // With no rounded ancestor, following stays on. Example: the ancestor's radius is 8;
        // setting 12 turns following off, while setting 8 keeps it on.
        if (ancetre && (ancetre->*acces.Lire)() != nouvelle) suivre = false;
    }
    // Storing the value before pushing it matters: each descendant's setter compares against this
    // control as its rounded ancestor, so it must already hold the new value, or the descendant
    // would stop following.
    valeur = nouvelle;
    PousserAuxArrondis(controle, acces, nouvelle);
    return true;
}

// Following again takes the ancestor's value at once, without handing it down.
template <class T>
void SuivreAncetre(const QWidget* controle, const TValeurSuivie<T>& acces, T& valeur, bool& suivre, bool nouveau) {
    suivre = nouveau;
    if (!suivre) return;
    if (const IArrondissable* ancetre = AncetreArrondi(controle)) valeur = (ancetre->*acces.Lire)();
}

// Restores the re-entry guard whatever happens.
class TGardeMasque {
public:
    // The guard is set on construction and cleared on destruction, even if an exception is thrown.
    explicit TGardeMasque(bool& garde) : FGarde(garde) { FGarde = true; }
    ~TGardeMasque() { FGarde = false; }
    TGardeMasque(const TGardeMasque&) = delete;
    TGardeMasque& operator=(const TGardeMasque&) = delete;

private:
    bool& FGarde;
};

}  // namespace

// The search starts at the parent, so the control itself is never returned; a null control gives
// null.
IArrondissable* AncetreArrondi(const QWidget* controle) {
    for (QWidget* parent = controle ? controle->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (auto* arrondi = dynamic_cast<IArrondissable*>(parent)) return arrondi;
    return nullptr;
}

// Both the active and the inactive border colour start at the default.
THvCustomArrondi::THvCustomArrondi(QWidget* controle) : FControle(controle), FCouleurBordure(controle) {
    FCouleurBordure.SetCouleurActive(kCouleurBordureDefaut);
    FCouleurBordure.SetCouleurInactive(kCouleurBordureDefaut);
}

void THvCustomArrondi::Invalider() {
    // This makes the next AppliquerArrondis recompute the region and the mask.
    FMAJregion = true;
    FControle->update();
}

void THvCustomArrondi::SetRayonCourbure(int rayon) {
    if (ChangerValeurSuivie(FControle, kRayonSuivi, FRayonCourbure, FParentRayonCourbure, rayon)) Invalider();
}

void THvCustomArrondi::SetCoinsArrondis(TCoinsArrondis coins) {
    if (ChangerValeurSuivie(FControle, kCoinsSuivis, FCoinsArrondis, FParentCoinsArrondis, coins)) Invalider();
}

void THvCustomArrondi::SetParentRayonCourbure(bool suivre) {
    SuivreAncetre(FControle, kRayonSuivi, FRayonCourbure, FParentRayonCourbure, suivre);
    // Turning following off changes no value, so nothing needs repainting.
    if (suivre) Invalider();
}

void THvCustomArrondi::SetParentCoinsArrondis(bool suivre) {
    SuivreAncetre(FControle, kCoinsSuivis, FCoinsArrondis, FParentCoinsArrondis, suivre);
    if (suivre) Invalider();
}

void THvCustomArrondi::SetBordure(bool bordure) {
    if (bordure == FBordure) return;
    FBordure = bordure;
    Invalider();
}

void THvCustomArrondi::SetLargeurBordure(unsigned largeur) {
    if (largeur == FLargeurBordure) return;
    FLargeurBordure = largeur;
    Invalider();
}

void THvCustomArrondi::SetCouleurBordure(const THvCouleurActive& couleur) {
    FCouleurBordure.SetCouleurActive(couleur.CouleurActive());
    FCouleurBordure.SetCouleurInactive(couleur.CouleurInactive());
    // A colour change leaves the region as it is, so a repaint is enough without Invalider.
    FControle->update();
}

void THvCustomArrondi::CadrerRegion(QPainter* painter, const QRegion& region) const {
    if (!painter || !FBordure || FLargeurBordure == 0) return;
    // The width is clamped so that the unsigned value fits an int; 5000 becomes 4096.
    const int largeur = int(std::min(FLargeurBordure, 4096u));
    const QColor couleur = CouleurQt(FCouleurBordure.GetCouleur(FControle->isEnabled()));
    for (const QRect& r : RegionCadre(region, largeur, largeur)) painter->fillRect(r, couleur);
}

void THvCustomArrondi::AppliquerArrondis(bool pourContour, QPainter* painter, QRegion& region,
                                         const QRect& rectangle) {
    // A call made while the mask is being applied returns at once.
    if (FWindowRgn) return;
    if (pourContour) {
        if (FMAJregion) {
            region = CalculerRegion(rectangle, FCoinsArrondis, FRayonCourbure);
            {
                const TGardeMasque garde(FWindowRgn);
                FControle->setMask(region);
            }
            FMAJregion = false;
            // Clearing FMAJregion here keeps the next paint from setting the same mask again.
            FControle->update();
        }
        // The mask, not `region`, is framed: when nothing was recomputed, `region` may not hold
        // the current outline.
        CadrerRegion(painter, FControle->mask());
        return;
    }
    // Without a border nothing is drawn, and FMAJregion stays set until a border is drawn.
    if (!FBordure || FLargeurBordure == 0) return;
    if (FMAJregion) {
        region = CalculerRegion(rectangle, FCoinsArrondis, FRayonCourbure);
        FMAJregion = false;
    }
    CadrerRegion(painter, region);
}

void THvCustomArrondi::InvalidateNC() { FControle->update(); }
