/*
 * The box sets its rounded frame up once in the constructor, then keeps its contents margins in
 * step with its font and border width through MettreAJourMarges, so that children sit inside the
 * border and below the caption's strip. Each paint first lets a subclass prepare through
 * AvantPeinture, then fills the top strip with the window colour, draws the border from about half
 * the strip's height down with ZoneSansBordure clipped out, and draws the caption over it. The
 * skinned box takes its border colour, and its font when asked to, from the skin data, which it
 * initialises before painting and on getting a parent.
 */
#include "Ihm/Groupes/GroupBox.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// The medium colour of the predefined kJeuSouris set is the default for both border colours and
// for the disabled caption.
TColor CouleurGroupeParDefaut() { return JeuxCouleursPredefinis()[kJeuSouris].CouleurMoyen1; }

}  // namespace

THvCustomGroupBox::THvCustomGroupBox(QWidget* parent)
    : QWidget(parent), TAvecArrondi(this), TAvecTransmetteurActivation(this),
      FCouleurLegendeDesactivee(CouleurGroupeParDefaut()) {
    setFont(PolicePoints(QStringLiteral("Arial"), 8));
    THvCustomArrondi& arrondi = Arrondi();
    arrondi.GetCouleurBordure().SetCouleurActive(CouleurGroupeParDefaut());
    arrondi.GetCouleurBordure().SetCouleurInactive(CouleurGroupeParDefaut());
    arrondi.SetBordure(true);
    arrondi.SetLargeurBordure(1);
    arrondi.SetRayonCourbure(8);
    // Three corners are rounded; the top-left one, where a left-to-right caption sits, is left
    // out.
    arrondi.SetCoinsArrondis(akBasGauche | akHautDroit | akBasDroit);
    arrondi.SetParentRayonCourbure(true);
    arrondi.SetParentCoinsArrondis(true);
    arrondi.SetMAJRegion(true);
    // The margins read HauteurBande, so the font must already be set above.
    MettreAJourMarges();
}

void THvCustomGroupBox::SetCaption(const QString& caption) {
    FCaption = caption;
    update();
}

void THvCustomGroupBox::SetBorderWidth(int largeur) {
    // With a 1-pixel border and radius 8 the minimum is 1 + round(2.4) = 3: SetBorderWidth(2)
    // gives 3, while 10 stays 10. The default of 10 is not checked until this setter runs.
    const int minimum = int(Arrondi().GetLargeurBordure()) + int(std::lround(0.3 * Arrondi().GetRayonCourbure()));
    FBorderWidth = std::max(largeur, minimum);
    MettreAJourMarges();
}

void THvCustomGroupBox::SetEnabled(bool enabled) {
    // FEnabled is stored even with the management off, so the caption can paint in the disabled
    // colour while the children keep their own state.
    FEnabled = enabled;
    // Qt disables a widget's descendants with it: only with the management
    // on does the box itself go disabled.
    if (GestionActivation) {
        setEnabled(enabled);
        MAJActivationDesDescandants(enabled);
    }
    update();
}

void THvCustomGroupBox::SetCouleurLegendeDesactivee(TColor couleur) {
    FCouleurLegendeDesactivee = couleur;
    update();
}

int THvCustomGroupBox::HauteurW() const { return QFontMetrics(font()).height(); }

void THvCustomGroupBox::MettreAJourMarges() {
    // The top margin adds the strip: with the default border of 10 and a 14-pixel band, children
    // start 24 pixels down.
    setContentsMargins(FBorderWidth, FBorderWidth + HauteurBande(), FBorderWidth, FBorderWidth);
    Arrondi().SetMAJRegion(true);
    update();
}

void THvCustomGroupBox::resizeEvent(QResizeEvent* evenement) {
    // The region is flagged before the base handler runs, so the next paint rebuilds the rounded
    // shape for the new size.
    Arrondi().SetMAJRegion(true);
    QWidget::resizeEvent(evenement);
}

void THvCustomGroupBox::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    // A new font changes HauteurBande, and with it the top margin.
    if (evenement->type() == QEvent::FontChange) MettreAJourMarges();
    if (evenement->type() == QEvent::PaletteChange) update();
}

void THvCustomGroupBox::paintEvent(QPaintEvent*) {
    AvantPeinture();
    const int h = HauteurW();
    const QColor fond = palette().color(QPalette::Window);
    QPainter peintre(this);
    peintre.fillRect(QRect(0, 0, width(), h + FBorderWidth), fond);
    // The border's line crosses the middle of the caption.
    if (const QRect exclue = ZoneSansBordure(); !exclue.isEmpty())
        peintre.setClipRegion(QRegion(rect()).subtracted(QRegion(exclue)));
    // The border's top edge lies at h / 2 + 3: for a 14-pixel line it is drawn at y = 10, across
    // the caption.
    AppliquerArrondis(false, &peintre, FRegionBordure, QRect(QPoint(0, h / 2 + 3), QPoint(width() - 1, height() - 1)));
    peintre.setClipping(false);
    if (FCaption.isEmpty()) return;
    const bool droiteAGauche = layoutDirection() == Qt::RightToLeft;
    const int largeur = QFontMetrics(font()).horizontalAdvance(FCaption);
    // In right-to-left layout the caption's background and text are placed against the right edge.
    const QRect zone(droiteAGauche ? width() - largeur : 0, 0, largeur, h);
    peintre.fillRect(zone, fond);
    peintre.setFont(font());
    // Enabled captions are always black; disabled ones take FCouleurLegendeDesactivee.
    peintre.setPen(FEnabled ? QColor(Qt::black) : CouleurQt(FCouleurLegendeDesactivee));
    peintre.drawText(zone, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FCaption);
}

THvSkinGroupBox::THvSkinGroupBox(QWidget* parent) : THvCustomGroupBox(parent), TAvecSkinnable(this) {
    Skinnable().SetOnInitialiseSkinData([this](THvbsSkinData* skinData) { AppliquerSkin(skinData); });
}

void THvSkinGroupBox::AvantPeinture() { Skinnable().InitSiNecessaire(); }

void THvSkinGroupBox::changeEvent(QEvent* evenement) {
    THvCustomGroupBox::changeEvent(evenement);
    // A new parent triggers the same skin initialisation that painting does.
    if (evenement->type() == QEvent::ParentChange && parentWidget()) Skinnable().InitSiNecessaire();
}

void THvSkinGroupBox::AppliquerSkin(THvbsSkinData* skinData) {
    // Only the active border colour follows the skin; the inactive one keeps the constructor's
    // default.
    GetCouleurBordure().SetCouleurActive(skinData->SkinJeuxCouleurs().CouleurMoyen1);
    // The font is set only when it differs, because setting a new one sends FontChange, which
    // recomputes the margins and repaints.
    if (GetUseSkinFont() && font() != skinData->GetPolice(4).Police) setFont(skinData->GetPolice(4).Police);
    update();
}
