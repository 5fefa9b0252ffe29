#pragma once
// The toolkit's own window frame: a frameless top-level window with rounded
// corners, an outline of its own and a title band in a strip reserved at the
// top, above the client area. The band is laid out in that strip but takes
// no mouse event itself: the form tests where the pointer is (TestZone,
// answering the frame codes below) and acts on it: band buttons pressed,
// dragging by the band, resizing by the edges, hover tracking of the band.
//
// Geometry (window = the whole widget): the client area starts at
// (BorderWidth, BorderWidth + band height + 4 when the band shows); the band
// lies at (4, 4) and is the window's width - 8 wide; the outline frames the
// whole window.

#include "Ihm/Bandeaux/PanelTitre.h"
#include "Ihm/Boutons/FenetreModale.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Regions/Arrondi.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <functional>

// What TestZone answers.
enum TZoneFenetre : int {
    kZoneAucune = 0,
    kZoneClient = 1,
    kZoneGauche = 10,
    kZoneDroite = 11,
    kZoneHaut = 12,
    kZoneBas = 15,
    kZoneBasDroite = 17,
    kZoneBoutonTitre = 18,
    kZoneBandeau = 19,
};

class TAttenteFermeture;

class THvCustomFormArrondie : public QWidget, public TAvecArrondi, public IFenetreModale {
public:
    using TEvenement = std::function<void(QWidget* emetteur)>;

    static constexpr int kLargeurDefaut = 424;
    static constexpr int kHauteurDefaut = 211;
    static constexpr int kBorderWidthDefaut = 4;
    static constexpr int kMargeBandeau = 4;  // around the band, in the reserved strip
    static constexpr int kPriseBord = 8;      // reach of the resizing edges

    explicit THvCustomFormArrondie(QWidget* parent = nullptr);
    ~THvCustomFormArrondie() override;

    THvCustomPanelTitre* Bandeau() const { return FBandeau; }
    // The client area: the subclasses' controls go there.
    QWidget* Client() const { return FClient; }

    bool AvecTitre() const { return FAvecTitre; }
    // The client area keeps its height: the window grows or shrinks.
    void SetAvecTitre(bool avecTitre);
    bool Resizeable() const { return FResizeable; }
    void SetResizeable(bool redimensionnable) { FResizeable = redimensionnable; }
    int BorderWidth() const { return FBorderWidth; }
    // At least the outline's width plus 30 % of its radius (4 by default).
    void SetBorderWidth(int largeur);
    TColor Color() const { return FColor; }
    void SetColor(TColor couleur);
    QString Caption() const;
    void SetCaption(const QString& texte);
    const QString& IdentifiantAide() const { return FIdentifiantAide; }
    virtual void SetIdentifiantAide(const QString& identifiant);
    bool DblClickTitreMaximiser() const { return FDblClickTitreMaximiser; }
    void SetDblClickTitreMaximiser(bool maximiser) { FDblClickTitreMaximiser = maximiser; }

    QSize ClientSize() const;
    void SetClientSize(const QSize& taille);
    // Between window and client coordinates.
    QPoint OrigineClient() const;
    // The band's place and the size grip, in client coordinates.
    QRect RectangleBandeau() const;
    QRect RectanglePoignee() const;
    // Where a client point lies (TZoneFenetre).
    int TestZone(const QPoint& client) const;

    // Named band buttons, placed by the band.
    THvFlatBoutonImage* AjouterBoutonTitre(int position, const QString& nom);
    void SupprimerBoutonTitre(const QString& nom);

    // Shows the form application modal and waits in a nested event loop
    // until it hides, closes or goes; answers its modal result, 2 (as a
    // cancel) when it closed without one, 0 when it went. A second call
    // while it waits answers 0.
    qint32 ShowModal();
    bool EnModal() const { return FAttente != nullptr; }
    qint32 ModalResult() const override { return FModalResult; }
    // Other than 0 while the form waits modally, it closes the form.
    void SetModalResult(qint32 resultat) override;

    // Maximised or minimised back to normal, normal to maximised.
    void BasculerMaximisation();
    // The percentage a window must be scaled by to fit a work area (100 when
    // it fits), as shown windows are.
    static int PourcentageAjustement(const QSize& fenetre, const QSize& travail);
    // Scales the form by m/d: its client area, the band and every control
    // of the client area with their fonts (MiseALEchelle.h). A fixed size
    // stays fixed, at the new size.
    void MettreALEchelle(int m, int d);

    TEvenement OnBoutonAideTitreClick, OnBoutonMaximiserTitreClick, OnBoutonFermerTitreClick,
        OnBoutonConfigutationTitreClick;

protected:
    // The band is made by the subclass's constructor (owned from then on).
    THvCustomFormArrondie(QWidget* parent, THvCustomPanelTitre* bandeau);

    // The window's activation changed.
    virtual void SurActivation(bool active);

    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;

private:
    void Initialiser();
    void Disposer();
    int HauteurReservee() const;
    void SurHauteurBandeau(int ancienne, int nouvelle);
    // The band's button under a window point, nil elsewhere.
    QWidget* BoutonSous(const QPoint& fenetre) const;
    void TransmettreAuBouton(QWidget* bouton, QMouseEvent* evenement);
    void CommencerGlissement(int zone, QMouseEvent* evenement);
    void Glisser(const QPoint& global);
    void AjusterALEcran();

    THvCustomPanelTitre* FBandeau;
    QWidget* FClient;
    bool FAvecTitre = true;
    bool FResizeable = false;
    int FBorderWidth = kBorderWidthDefaut;
    TColor FColor;
    QString FIdentifiantAide;
    bool FDblClickTitreMaximiser = false;
    QRegion FRegion;
    int FLargeurBarre;   // the style's scroll bar, as the size grip's side
    bool FEnDisposition = false;

    // A move or resize done by hand when no window manager takes it.
    int FZoneGlissement = kZoneAucune;
    QPoint FDepartGlissement;
    QRect FGeometrieDepart;
    QPointer<QWidget> FBoutonPresse;

    qint32 FModalResult = 0;
    TAttenteFermeture* FAttente = nullptr;
};

// The published plain form.
class THvFormArrondie : public THvCustomFormArrondie {
public:
    explicit THvFormArrondie(QWidget* parent = nullptr) : THvCustomFormArrondie(parent) {}
};
