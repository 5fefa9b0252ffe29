#pragma once
// The skinned page control: tabs of its own shape (a rectangle with a
// rounded top-right corner) in the colours of the skin data's current set,
// and a page area with a rounded border. With HvMode off, or without skin
// data, it draws as the skin pack's page control does. Tabs lie on top, on
// one line; when they do not fit, two scroll buttons at the right end of
// the strip move the first tab shown.

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/Color.h"
#include "Ihm/Regions/Arrondi.h"
#include "Ihm/Regions/Skinnable.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QToolButton;
class THvbsSkinPageControl;

// A page: hidden until it is the active page; it fills the page area less
// its border width.
class THvbsSkinTabSheet : public QWidget {
public:
    static constexpr int kBorderWidthDefaut = 5;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& libelle);
    int BorderWidth() const { return FBorderWidth; }
    // Never less than the page control's border width + round(0.3 x radius).
    void SetBorderWidth(int largeur);
    THvbsSkinPageControl* PageControl() const;

protected:
    friend class THvbsSkinPageControl;
    explicit THvbsSkinTabSheet(THvbsSkinPageControl* pageControl, const QString& libelle);

    void paintEvent(QPaintEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    QString FCaption;
    int FBorderWidth = kBorderWidthDefaut;
};

class THvbsSkinPageControl : public QWidget, public IControlePack, public TAvecBSSkinnable, public TAvecArrondi {
public:
    static constexpr int kRayonDefaut = 7;
    static constexpr int kLargeurBordure = 2;
    static constexpr TColor kCouleurSurvol = 0x00D2BDB6;
    static constexpr TColor kCouleurSelectionFocus = 0x00B59385;

    explicit THvbsSkinPageControl(QWidget* parent = nullptr);
    ~THvbsSkinPageControl() override;

    THvbsSkinData* SkinDataPack() const override { return FSkinData; }
    void SetSkinDataPack(THvbsSkinData* skinData) override;

    // Pages, owned by the control (as its children).
    THvbsSkinTabSheet* AjouterPage(const QString& libelle);
    void SupprimerPage(int index);
    int PageCount() const { return int(FPages.size()); }
    THvbsSkinTabSheet* Page(int index) const;

    int TabIndex() const { return FTabIndex; }
    // Shows that page; forgets the tab under the mouse.
    void SetTabIndex(int index);
    THvbsSkinTabSheet* ActivePage() const { return Page(FTabIndex); }

    bool HvMode() const { return FHvMode; }
    void SetHvMode(bool mode);
    int HvRayonCourbure() const { return FHvRayonCourbure; }
    void SetHvRayonCourbure(int rayon);

    // The colours a colour set gives (run when skin data are given).
    void InitialiserCouleurs(const TJeuxCouleurs& jeu);
    TColor CouleurFond() const { return FCouleurFond; }
    TColor CouleurBordure() const { return FCouleurBordure; }
    TColor CouleurOnglet() const { return FCouleurOnglet; }

    // Geometry: the tab strip's height, a tab's rectangle (empty for a tab
    // scrolled out of sight), the page area.
    int HauteurOnglets() const;
    QRect TabRect(int index) const;
    QRect DisplayRect() const;
    bool BoutonsDefilementVisibles() const;
    int PremierOngletVisible() const { return FPremier; }
    // The caption's font of the tabs.
    QFont PoliceOnglets() const;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    bool event(QEvent* evenement) override;

private:
    friend class THvbsSkinTabSheet;
    struct TCouleursTexte;
    void DisposerPages();
    int LargeurOnglet(int index) const;
    int OngletEn(const QPoint& point) const;
    void Defiler(int pas);
    void PeindreOngletHv(QPainter& painter, int index) const;
    void PeindreOngletPack(QPainter& painter, int index) const;
    // `fond`: the tab's colour under the caption, when plain.
    void PeindreTexte(QPainter& painter, int index, const QRect& zone, std::optional<TColor> fond) const;
    bool AvecSkin() const;

    THvbsSkinData* FSkinData = nullptr;  // the skin manager's
    QList<THvbsSkinTabSheet*> FPages;     // children of the control
    int FTabIndex = -1;
    int FSurvol = -1;
    int FPremier = 0;
    bool FHvMode = true;
    int FHvRayonCourbure = kRayonDefaut;
    QRegion FRegionArrondi;
    QWidget* FPanneauDefilement = nullptr;
    TColor FCouleurFond;
    TColor FCouleurBordure = 0;
    TColor FCouleurOnglet = 0;
    TColor FCouleurTexteDesactiveSelection = 0;
    TColor FCouleurTexteDesactive = 0;
};
