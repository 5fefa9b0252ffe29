/*
 * Sets up and paints the rounded panel. The constructor gives the TAvecArrondi base its font,
 * border and colour defaults and marks the region for recomputing. The setters repaint. paintEvent
 * fills the panel, writes the caption, then passes the painter and FRegion to AppliquerArrondis.
 */
#include "Ihm/Panneaux/PanelArrondi.h"

#include "Ihm/Dessin/Polices.h"

#include <QPainter>

THvCustomPanelArrondi::THvCustomPanelArrondi(QWidget* parent) : QWidget(parent), TAvecArrondi(this) {
    setFont(PolicePoints(QStringLiteral("Arial"), 8));
    SetParentRayonCourbure(true);
    SetParentCoinsArrondis(true);
    SetBordure(false);
    SetLargeurBordure(1);
    GetCouleurBordure().SetCouleurActive(THvCustomArrondi::kCouleurBordureDefaut);
    GetCouleurBordure().SetCouleurInactive(THvCustomArrondi::kCouleurBordureDefaut);
    SetMAJRegion(true);
}

void THvCustomPanelArrondi::SetParentColor(bool suivre) {
    if (suivre == FParentColor) return;
    FParentColor = suivre;
    update();
}

void THvCustomPanelArrondi::SetColor(TColor couleur) {
    FColor = couleur;
    // Giving a colour always drops ParentColor, so the colour set here is the one painted.
    FParentColor = false;
    update();
}

void THvCustomPanelArrondi::SetCaption(const QString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    update();
}

void THvCustomPanelArrondi::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With ParentColor nothing is filled, and the container's background shows through.
    if (!FParentColor) painter.fillRect(rect(), CouleurQt(FColor));
    if (!FCaption.isEmpty()) {
        painter.setPen(CouleurQt(isEnabled() ? clBtnText : clGrayText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, FCaption);
    }
    // The rounding comes last, after the fill and the caption.
    AppliquerArrondis(true, &painter, FRegion, rect());
}

void THvCustomPanelArrondi::resizeEvent(QResizeEvent* evenement) {
    // The region is marked stale before the base handles the resize.
    SetMAJRegion(true);
    QWidget::resizeEvent(evenement);
}
