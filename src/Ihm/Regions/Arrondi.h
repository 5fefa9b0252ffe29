#pragma once
// Rounded corners for a control: the helper THvCustomArrondi computes the
// control's region, applies it as the widget's mask, draws the optional
// border along it, and makes nested rounded controls follow the radius and
// corners of their nearest rounded ancestor. A control exposes it through
// IArrondissable, found on a widget by dynamic_cast; TAvecArrondi hands
// every call of the interface to the helper it owns.

#include "Ihm/Couleurs/CouleurActive.h"
#include "Ihm/Regions/RegionArrondie.h"

#include <QRect>
#include <QRegion>

class QPainter;
class QWidget;

struct IArrondissable {
    virtual int GetRayonCourbure() const = 0;
    virtual void SetRayonCourbure(int rayon) = 0;
    virtual bool GetParentRayonCourbure() const = 0;
    virtual void SetParentRayonCourbure(bool suivre) = 0;
    virtual TCoinsArrondis GetCoinsArrondis() const = 0;
    virtual void SetCoinsArrondis(TCoinsArrondis coins) = 0;
    virtual bool GetParentCoinsArrondis() const = 0;
    virtual void SetParentCoinsArrondis(bool suivre) = 0;
    virtual bool GetBordure() const = 0;
    virtual void SetBordure(bool bordure) = 0;
    virtual unsigned GetLargeurBordure() const = 0;
    virtual void SetLargeurBordure(unsigned largeur) = 0;
    virtual THvCouleurActive& GetCouleurBordure() = 0;
    virtual void SetCouleurBordure(const THvCouleurActive& couleur) = 0;
    virtual bool GetMAJRegion() const = 0;
    virtual void SetMAJRegion(bool maj) = 0;
    virtual void AppliquerArrondis(bool pourContour, QPainter* painter, QRegion& region, const QRect& rectangle) = 0;
    virtual void InvalidateNC() = 0;

protected:
    ~IArrondissable() = default;  // the control owns what implements it
};

// The first ancestor of a widget that is rounded; nil when none is.
IArrondissable* AncetreArrondi(const QWidget* controle);

class THvCustomArrondi {
public:
    static constexpr int kRayonDefaut = 8;
    static constexpr TCoinsArrondis kCoinsDefaut = akBasGauche | akHautDroit | akBasDroit;
    static constexpr TColor kCouleurBordureDefaut = 0x00B3B3B3;

    // The control owns the helper and outlives it.
    explicit THvCustomArrondi(QWidget* controle);

    int GetRayonCourbure() const { return FRayonCourbure; }
    // A value other than the rounded ancestor's stops following it; the
    // value goes down to the rounded descendants that follow.
    void SetRayonCourbure(int rayon);
    bool GetParentRayonCourbure() const { return FParentRayonCourbure; }
    // Following again takes the ancestor's value at once (and keeps it here).
    void SetParentRayonCourbure(bool suivre);
    TCoinsArrondis GetCoinsArrondis() const { return FCoinsArrondis; }
    void SetCoinsArrondis(TCoinsArrondis coins);
    bool GetParentCoinsArrondis() const { return FParentCoinsArrondis; }
    void SetParentCoinsArrondis(bool suivre);
    bool GetBordure() const { return FBordure; }
    void SetBordure(bool bordure);
    unsigned GetLargeurBordure() const { return FLargeurBordure; }
    void SetLargeurBordure(unsigned largeur);
    THvCouleurActive& GetCouleurBordure() { return FCouleurBordure; }
    void SetCouleurBordure(const THvCouleurActive& couleur);
    bool GetMAJRegion() const { return FMAJregion; }
    void SetMAJRegion(bool maj) { FMAJregion = maj; }

    // Outline mode: when the region must be recomputed, computes it into
    // `region` from `rectangle` and makes it the control's mask; then, with a
    // border, frames the mask. Otherwise, with a border: recomputes `region`
    // when needed and frames it. The border is drawn with `painter`, from the
    // control's paint event (Qt draws nowhere else); without one it is left
    // for that paint.
    void AppliquerArrondis(bool pourContour, QPainter* painter, QRegion& region, const QRect& rectangle);
    // The control draws its frame itself: repainting it is all there is to do.
    void InvalidateNC();

private:
    void Invalider();
    void CadrerRegion(QPainter* painter, const QRegion& region) const;

    QWidget* FControle;
    int FRayonCourbure = kRayonDefaut;
    TCoinsArrondis FCoinsArrondis = kCoinsDefaut;
    bool FBordure = false;
    unsigned FLargeurBordure = 2;
    THvCouleurActive FCouleurBordure;
    bool FParentRayonCourbure = true;
    bool FParentCoinsArrondis = true;
    bool FMAJregion = true;
    bool FWindowRgn = false;  // a mask is being applied
};

// The interface handed to the helper; a rounded control inherits it after
// QWidget and passes itself.
class TAvecArrondi : public IArrondissable {
public:
    explicit TAvecArrondi(QWidget* controle) : FArrondi(controle) {}

    THvCustomArrondi& Arrondi() { return FArrondi; }

    int GetRayonCourbure() const override { return FArrondi.GetRayonCourbure(); }
    void SetRayonCourbure(int rayon) override { FArrondi.SetRayonCourbure(rayon); }
    bool GetParentRayonCourbure() const override { return FArrondi.GetParentRayonCourbure(); }
    void SetParentRayonCourbure(bool suivre) override { FArrondi.SetParentRayonCourbure(suivre); }
    TCoinsArrondis GetCoinsArrondis() const override { return FArrondi.GetCoinsArrondis(); }
    void SetCoinsArrondis(TCoinsArrondis coins) override { FArrondi.SetCoinsArrondis(coins); }
    bool GetParentCoinsArrondis() const override { return FArrondi.GetParentCoinsArrondis(); }
    void SetParentCoinsArrondis(bool suivre) override { FArrondi.SetParentCoinsArrondis(suivre); }
    bool GetBordure() const override { return FArrondi.GetBordure(); }
    void SetBordure(bool bordure) override { FArrondi.SetBordure(bordure); }
    unsigned GetLargeurBordure() const override { return FArrondi.GetLargeurBordure(); }
    void SetLargeurBordure(unsigned largeur) override { FArrondi.SetLargeurBordure(largeur); }
    THvCouleurActive& GetCouleurBordure() override { return FArrondi.GetCouleurBordure(); }
    void SetCouleurBordure(const THvCouleurActive& couleur) override { FArrondi.SetCouleurBordure(couleur); }
    bool GetMAJRegion() const override { return FArrondi.GetMAJRegion(); }
    void SetMAJRegion(bool maj) override { FArrondi.SetMAJRegion(maj); }
    void AppliquerArrondis(bool pourContour, QPainter* painter, QRegion& region, const QRect& rectangle) override {
        FArrondi.AppliquerArrondis(pourContour, painter, region, rectangle);
    }
    void InvalidateNC() override { FArrondi.InvalidateNC(); }

protected:
    ~TAvecArrondi() = default;

private:
    THvCustomArrondi FArrondi;
};
