/*
 * Draws and sizes the ghost window and places it on screen. Each setter stores a look flag, then
 * rebuilds the multi-line mask, resizes to the text and repaints as that flag needs, and
 * resizeEvent keeps the mask matching the size. AjusterAuTexte resizes from the top-left corner
 * unless a multi-line ghost is anchored by its right or bottom edge. PlacerFantome measures the
 * text and picks a screen zone, lets CalculerPlacementFantome choose the rectangle and pointer
 * side, then applies both and resizes to the text.
 */
#include "Ihm/Fantome/Fantome.h"

#include "Ihm/Dessin/EcrireTexte.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Fantome/PlacementFantome.h"
#include "Ihm/Regions/RegionArrondie.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kRayonFantome = 16;

// A text large enough for any ghost, to measure word-wrapped text in.
constexpr int kHauteurMesure = 0x3FFF;

}  // namespace

// These window flags and the two attributes keep the ghost from being activated or taking pointer
// events; 132 by 23 is only the starting size.
TFantome::TFantome(QWidget* proprietaire)
    : QWidget(proprietaire,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(PolicePoints(QStringLiteral("Tahoma"), 8));
    resize(132, 23);
}

void TFantome::SetTexte(const QString& texte) {
    if (texte == FTexte) return;
    FTexte = texte;
    AjusterAuTexte();
    update();
}

void TFantome::SetCouleur(TColor couleur) {
    FCouleur = couleur;
    update();
}

void TFantome::SetCouleurTexte(TColor couleur) {
    FCouleurTexte = couleur;
    update();
}

void TFantome::SetBulle(bool valeur) {
    FBulle = valeur;
    AjusterAuTexte();
    update();
}

void TFantome::SetAvecPointe(bool valeur) {
    FAvecPointe = valeur;
    // The mask is rebuilt here because AjusterAuTexte skips setGeometry when the size stays the
    // same, and then no resizeEvent would refresh it.
    MettreAJourRegion();
    AjusterAuTexte();
    update();
}

void TFantome::SetEnPlace(bool valeur) {
    FEnPlace = valeur;
    update();
}

void TFantome::SetMultiLigne(bool valeur) {
    FMultiLigne = valeur;
    MettreAJourRegion();
    AjusterAuTexte();
    update();
}

void TFantome::SetPointeADroite(bool valeur) {
    // PlacerFantome sets this on every placement; an unchanged side skips the mask, the resize and
    // the repaint.
    if (valeur == FPointeADroite) return;
    FPointeADroite = valeur;
    MettreAJourRegion();
    AjusterAuTexte();
    update();
}

QRegion TFantome::RegionFantome(QSize taille, bool avecPointe, bool pointeADroite) {
    const int w = taille.width();
    const int h = taille.height();
    // Radius example: a 132 by 23 window gets 16, while a 10 by 23 one gets 10, its smaller side,
    // because one side is under 16.
    const int r = w < kRayonFantome || h < kRayonFantome ? std::min(w, h) : kRayonFantome;
    if (!avecPointe) return RegionRectangleArrondi(0, 0, w + 1, h + 1, r, r);
    // With the pointer on the right, the rounded body stops 4 pixels short of the right and bottom
    // edges and the triangle reaches the corner (w, h); otherwise the body starts at x = 5 and the
    // triangle reaches (0, h).
    if (pointeADroite)
        return RegionRectangleArrondi(0, 0, w - 4, h - 4, r, r) |
               QRegion(QPolygon({QPoint(w - 5, h - 13), QPoint(w, h), QPoint(w - 13, h - 5)}));
    return RegionRectangleArrondi(5, 0, w + 1, h - 4, r, r) |
           QRegion(QPolygon({QPoint(5, h - 13), QPoint(0, h), QPoint(13, h - 5)}));
}

QString TFantome::TexteAffiche() const {
    QString texte = FTexte;
    return texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void TFantome::AjusterAuTexte() {
    if (!FBulle && !FAvecPointe) return;
    const QFontMetrics metriques(font());
    QSize taille;
    if (FMultiLigne) {
        // Wrapping is measured at the current width (at least 1) in a box tall enough for any
        // text; for example, a wrapped text measuring 100 by 30 gives a 127 by 39 ghost.
        const QRect mesure = metriques.boundingRect(QRect(0, 0, std::max(1, width()), kHauteurMesure),
                                                    Qt::TextWordWrap, TexteAffiche());
        taille = QSize(mesure.width() + 27, mesure.height() + 9);
    } else {
        const QRect mesure = metriques.boundingRect(QRect(), Qt::AlignLeft, TexteAffiche());
        taille = QSize(mesure.width() + 6, mesure.height() + 4);
    }
    const QRect avant = geometry();
    QRect apres(avant.topLeft(), taille);
    // A multi-line ghost with its pointer on the right keeps its right edge and, with AncreEnBas,
    // its bottom edge, so a longer text grows away from those edges.
    if (FMultiLigne && FPointeADroite) apres.moveRight(avant.right());
    if (FMultiLigne && FAncreEnBas) apres.moveBottom(avant.bottom());
    if (apres != avant) setGeometry(apres);
}

void TFantome::MettreAJourRegion() {
    if (FMultiLigne)
        setMask(RegionFantome(size(), FAvecPointe, FPointeADroite));
    else
        clearMask();
}

void TFantome::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    MettreAJourRegion();
}

void TFantome::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    if (evenement->type() == QEvent::FontChange) AjusterAuTexte();
}

void TFantome::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), CouleurQt(FCouleur));
    peintre.setFont(font());
    const QColor couleurTexte = CouleurQt(FCouleurTexte);
    peintre.setPen(couleurTexte);
    const QString texte = TexteAffiche();
    const int w = width();
    const int h = height();
    if (FBulle || FAvecPointe) {
        if (FMultiLigne) {
            const int gauche = FPointeADroite ? 11 : 16;
            peintre.drawText(QRect(gauche, 1, w - gauche, h - 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             texte);
        } else {
            peintre.drawText(QRect(3, 1, w - 3, h - 1), Qt::AlignLeft | Qt::AlignTop, texte);
            // A balloon looks raised; a pointer ghost has a plain frame.
            peintre.setPen(FBulle ? QColor(Qt::white) : couleurTexte);
            peintre.drawLine(0, 0, w - 1, 0);
            peintre.drawLine(0, 0, 0, h - 1);
            peintre.setPen(couleurTexte);
            peintre.drawLine(0, h - 1, w - 1, h - 1);
            peintre.drawLine(w - 1, 0, w - 1, h - 1);
        }
    } else {
        THvEcrireTexte::AfficherChaineDansCanvas(peintre, rect(), texte, Qt::AlignCenter);
        if (!FEnPlace) {
            peintre.setPen(couleurTexte);
            peintre.setBrush(Qt::NoBrush);
            peintre.drawRect(0, 0, w - 1, h - 1);
        }
    }
    // The outline pieces that RegionCadre returns for the mask region are filled black, over
    // everything drawn above.
    if (FMultiLigne)
        for (const QRect& morceau : RegionCadre(RegionFantome(size(), FAvecPointe, FPointeADroite), 1, 1))
            peintre.fillRect(morceau, Qt::black);
}

void PlacerFantome(TFantome& fantome, QPoint point, bool ajuster) {
    const QFontMetrics metriques(fantome.font());
    QString texte = fantome.Texte();
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    int largeurTexte = 0;
    QRect zone;
    if (fantome.MultiLigne()) {
        for (const QString& ligne : texte.split(QLatin1Char('\n')))
            largeurTexte = std::max(largeurTexte, metriques.horizontalAdvance(ligne));
        const QScreen* ecran = QGuiApplication::screenAt(point);
        // With no screen at the point, the primary one is used; with no screen at all, the zone
        // stays an empty rectangle.
        if (!ecran) ecran = QGuiApplication::primaryScreen();
        if (ecran) zone = ecran->geometry();
    } else {
        largeurTexte = metriques.horizontalAdvance(texte);
        if (const QScreen* ecran = QGuiApplication::primaryScreen()) zone = ecran->virtualGeometry();
    }
    const TEntreePlacementFantome entree{fantome.MultiLigne(), fantome.AvecPointe(), fantome.EnPlace(),
                                         fantome.PointeADroite(), fantome.size(), largeurTexte};
    const TPlacementFantome placement = CalculerPlacementFantome(entree, point, ajuster, zone);
    // Geometry is applied first, so SetPointeADroite and the last AjusterAuTexte wrap at the
    // placed width and, with the pointer on the right, keep the right edge the placement chose.
    fantome.setGeometry(placement.Rectangle);
    fantome.SetPointeADroite(placement.PointeADroite);
    fantome.AjusterAuTexte();
}

void PlacerFantomeColore(TFantome& fantome, QPoint point, QPoint second, int largeur, int hauteur) {
    PlacerFantome(fantome, point, false);
    // Bounds are exclusive on the right and bottom: with largeur 100, a second point at x = 100
    // counts as outside.
    const bool dedans = second.x() >= 0 && second.y() >= 0 && second.x() < largeur && second.y() < hauteur;
    fantome.SetCouleur(dedans ? 0x0000FFFF : 0x000000FF);
    fantome.SetCouleurTexte(dedans ? 0x00000000 : 0x00FFFFFF);
}

void DetruireFantome(QPointer<TFantome>& fantome) {
    if (!fantome) return;
    fantome->hide();
    // hide takes it off the screen at once, since deleteLater frees it only when control returns
    // to the event loop.
    fantome->deleteLater();
    fantome = nullptr;
}
