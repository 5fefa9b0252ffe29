/*
 * Draws a rounded frame and, while its timer runs, slides a row of FNbImage squares, or a band of
 * copies of a picture, across the inside one pixel per tick. The setters rebuild the band
 * (ConstruireBande) or recolour the picture (Recolorer) and then ask for a repaint. Demarrer sizes
 * the squares from the height and puts the row just left of the inside; each Avancer moves it
 * right and wraps it back. Showing starts the gauge when StartAuto is set, and hiding stops the
 * timer.
 */
#include "Ihm/Patience/GaugeInfinie.h"

#include "Ihm/BoutonsImage/BitmapTransparent.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Couleurs/BitmapChangeColor.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Images/ChargementImage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

THvGaugeInfinie::THvGaugeInfinie(QWidget* parent, IFabriqueMinuteurs& minuteurs)
    : QWidget(parent), TAvecArrondi(this), FMinuteur(minuteurs.CreerMinuteur([this] { Avancer(); })) {
    resize(100, 17);
    SetRayonCourbure(2);
    SetCoinsArrondis(kTousLesCoins);
    SetParentRayonCourbure(false);
    SetParentCoinsArrondis(false);
    SetBordure(false);
    SetMAJRegion(true);
    // A missing picture leaves the squares: the gauge never fails to build.
    const TGraphique image = ChargerImageRessource(TClasseGraphique::Png, QStringLiteral("ImageJaugeInfinie"));
    // The key colour passed here is the one ConstruireBande fills the band's gaps with.
    if (image.Image().width() > 2) SetPicture(BitmapDeGraphique(image, true, CouleurQt(kTransparente).rgb()));
}

// The timer's callback captures this, so the timer is stopped before the members go.
THvGaugeInfinie::~THvGaugeInfinie() { FMinuteur->Arreter(); }

void THvGaugeInfinie::SetStartAuto(bool demarrer) {
    FStartAuto = demarrer;
    // Starting does nothing while the gauge is hidden; showEvent then starts it.
    if (demarrer)
        Demarrer();
    else
        Arreter();
}

void THvGaugeInfinie::SetCouleur(TColor couleur) {
    FCouleur = couleur;
    // Only the picture is recoloured here; the squares read FCouleur each time they are painted.
    Recolorer();
    update();
}

void THvGaugeInfinie::SetCouleurFond(TColor couleur) {
    FCouleurFond = couleur;
    update();
}

void THvGaugeInfinie::SetNbImage(int nombre) {
    // A count of 0 draws nothing inside the frame, and 100 becomes 64.
    FNbImage = std::clamp(nombre, 0, 64);
    ConstruireBande();
    update();
}

void THvGaugeInfinie::SetChangeCouleurPicture(bool changer) {
    FChangeCouleurPicture = changer;
    Recolorer();
}

void THvGaugeInfinie::SetPicture(const QImage& image) {
    // RGB32 keeps no alpha, so the picture's transparent parts rely on the key colour.
    FPicture = image.convertToFormat(QImage::Format_RGB32);
    if (!FPicture.isNull()) resize(width(), FPicture.height() + 4);
    ConstruireBande();
    update();
}

void THvGaugeInfinie::ConstruireBande() {
    FBande = QImage();
    if (FPicture.isNull() || FNbImage == 0) return;
    // Copies sit one picture width plus 2 apart, with no gap after the last: a width of 10 and 3
    // copies give a 34 px band, with copies at 0, 12 and 24.
    const int pas = FPicture.width() + 2;
    FBande = QImage(FNbImage * pas - 2, FPicture.height(), QImage::Format_RGB32);
    // The gaps keep the key colour, which is also the colour SansCouleurTransparente is given at
    // paint time.
    FBande.fill(CouleurQt(kTransparente));
    QPainter painter(&FBande);
    for (int i = 0; i < FNbImage; ++i) painter.drawImage(i * pas, 0, FPicture);
}

void THvGaugeInfinie::Recolorer() {
    // FPicture is changed in place, so turning the option off later does not bring back its former
    // colours.
    if (!FChangeCouleurPicture || FPicture.isNull()) return;
    const TColor dominante = TUtilitairesCouleur::CouleurDominante(FPicture);
    if (dominante == FCouleur) return;
    TBitmapChangeColor changement;
    changement.AjouterCouleursEnCorrespondance(dominante, FCouleur);
    changement.ChangeImage(FPicture);
    ConstruireBande();
}

// The row starts wholly left of the inside: a height of 17 gives a side of 13, and 3 squares give
// 2 - 3 * 15 = -43.
int THvGaugeInfinie::Depart() const { return 2 - FNbImage * (FCoteCarre + 2); }

void THvGaugeInfinie::Demarrer() {
    if (!isVisible()) return;  // started when shown
    // Clamped at 0 for gauges under 4 px high.
    FCoteCarre = std::max(0, height() - 4);
    FPosition = Depart();
    FMinuteur->Demarrer(kPasMs);
}

void THvGaugeInfinie::Arreter() {
    FMinuteur->Arreter();
    FPosition = 2;
    update();
}

void THvGaugeInfinie::Avancer() {
    ++FPosition;
    // The row wraps once its left edge reaches the inside's right edge: with a width of 100 it
    // runs from -43 up to 98, which is 141 ticks of 10 ms per pass.
    if (FPosition >= width() - 2) FPosition = Depart();
    update();
}

void THvGaugeInfinie::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    AppliquerArrondis(true, &painter, FRegion, rect());
    const int w = width(), h = height();
    painter.setPen(CouleurQt(JeuxCouleursPredefinis()[kJeuSouris].CouleurMoyen2));
    painter.setBrush(CouleurQt(FCouleurFond));
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(1, 1, 2, 2);
    painter.drawLine(1, h - 2, 2, h - 1);
    painter.drawLine(w - 2, 1, w - 1, 2);
    painter.drawLine(w - 2, h - 2, w - 1, h - 1);
    // When stopped, only the frame and its background are painted.
    if (!EnMarche()) return;
    // The inside, as one picture of (width - 4) x side copied at (2, 2).
    painter.setClipRect(2, 2, std::max(0, w - 4), FCoteCarre);
    painter.translate(2, 2);
    if (!FBande.isNull()) {
        painter.drawImage(FPosition, 0, SansCouleurTransparente(FBande, CouleurQt(kTransparente).rgb()));
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(CouleurQt(FCouleur));
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < FNbImage; ++i) {
        // Each square starts one side plus 2 px after the previous one, and is drawn side + 1 wide
        // with rounded corners.
        const int x = i * FCoteCarre + 2 * i + FPosition;
        painter.drawRoundedRect(QRect(x, 0, FCoteCarre + 1, FCoteCarre + 1), 2.5, 2.5);
    }
}

void THvGaugeInfinie::resizeEvent(QResizeEvent* evenement) {
    // The rounded outline depends on the size, so its region is asked for again.
    SetMAJRegion(true);
    QWidget::resizeEvent(evenement);
}

void THvGaugeInfinie::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // Demarrer puts the row back at its start, so a gauge that is hidden and shown again starts
    // anew.
    if (FStartAuto && !EnMarche()) Demarrer();
}

void THvGaugeInfinie::hideEvent(QHideEvent* evenement) {
    // Nothing to paint while hidden: shown again, it starts anew.
    FMinuteur->Arreter();
    QWidget::hideEvent(evenement);
}
