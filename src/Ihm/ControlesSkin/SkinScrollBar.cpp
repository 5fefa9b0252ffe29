/*
 * Implements a skinned scroll bar made of two end buttons, a track and a thumb, all laid along the
 * bar's length by Tranche so that one set of computations serves both orientations. The position
 * stays within [Min, PositionMax], where the page size shortens the reachable end. A press steps
 * by SmallChange on the buttons, by a page on the track, or starts dragging the thumb; every move
 * goes through DefilerPar, which lets OnPeutDefiler refuse it. Painting takes its areas from the
 * element named after the orientation, and falls back to system colours without one.
 */
#include "Ihm/ControlesSkin/SkinScrollBar.h"

#include "Ihm/Dessin/CouleursSysteme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

QString NomElementBarre(TScrollBarKind kind) {
    return kind == sbHorizontal ? QStringLiteral("hscrollbar") : QStringLiteral("vscrollbar");
}

constexpr int kCurseurBarreMin = 8;

}  // namespace

THvbsSkinScrollBar::THvbsSkinScrollBar(QWidget* parent, TScrollBarKind kind)
    : TbsSkinControl(parent, NomElementBarre(kind)), FKind(kind) {
    setMouseTracking(true);
    resize(kind == sbHorizontal ? QSize(100, 16) : QSize(16, 100));
}

void THvbsSkinScrollBar::SetKind(TScrollBarKind kind) {
    if (kind == FKind) return;
    FKind = kind;
    SetSkinDataName(NomElementBarre(kind));
}

// Example: range 0-99 with page 10 gives a last position of 90; page 0 counts as 1 and gives 99;
// the result is never below Min.
int THvbsSkinScrollBar::PositionMax() const { return std::max(FMin, FMax - std::max(FPageSize, 1) + 1); }

void THvbsSkinScrollBar::SetParams(int min, int max, int page, int position) {
    FMin = min;
    // A max below min is raised to min, and a negative page becomes 0.
    FMax = std::max(min, max);
    FPageSize = std::max(page, 0);
    const int ancienne = FPosition;
    FPosition = std::clamp(position, FMin, PositionMax());
    update();
    // OnChange is raised only when the position actually moved, whether from the new value or from
    // clamping.
    if (FPosition != ancienne) AppelerEvenement(OnChange);
}

int THvbsSkinScrollBar::Epaisseur() const { return FKind == sbHorizontal ? height() : width(); }
int THvbsSkinScrollBar::Longueur() const { return FKind == sbHorizontal ? width() : height(); }
int THvbsSkinScrollBar::Le(const QPoint& point) const { return FKind == sbHorizontal ? point.x() : point.y(); }

QRect THvbsSkinScrollBar::Tranche(int debut, int longueur) const {
    return FKind == sbHorizontal ? QRect(debut, 0, longueur, height()) : QRect(0, debut, width(), longueur);
}

// Each button is as long as the bar is thick, but shrinks to half the length on a short bar: a
// 16-wide, 20-high vertical bar gets 10-pixel buttons and an empty track.
QRect THvbsSkinScrollBar::BoutonHaut() const { return Tranche(0, std::min(Epaisseur(), Longueur() / 2)); }

QRect THvbsSkinScrollBar::BoutonBas() const {
    const int cote = std::min(Epaisseur(), Longueur() / 2);
    return Tranche(Longueur() - cote, cote);
}

QRect THvbsSkinScrollBar::Piste() const {
    const int cote = std::min(Epaisseur(), Longueur() / 2);
    return Tranche(cote, Longueur() - 2 * cote);
}

QRect THvbsSkinScrollBar::Curseur() const {
    const QRect piste = Piste();
    const int longueurPiste = Le(piste.bottomRight()) - Le(piste.topLeft()) + 1;
    if (!isEnabled() || piste.isEmpty()) return {};
    const qint64 etendue = qint64(FMax) - FMin + 1;
    // The thumb length is the page's share of the track: track 68, range 0-99 (100 values), page
    // 10 gives 6, which is raised to the minimum of 8; without a page the thumb is as long as the
    // bar is thick.
    int longueur = FPageSize > 0 ? int(std::min<qint64>(longueurPiste, longueurPiste * qint64(FPageSize) / etendue))
                                 : Epaisseur();
    longueur = std::max(longueur, std::min(kCurseurBarreMin, longueurPiste));
    // A track too short for the thumb leaves no thumb, and track clicks then page nowhere.
    if (longueur > longueurPiste) return {};
    const qint64 course = PositionMax() - FMin;
    // The thumb start moves linearly from the track start at Min to its end at PositionMax: track
    // 68, thumb 8, positions 0-90, position 45 gives an offset of 45*60/90=30.
    const int debut = Le(piste.topLeft()) +
                      int(course > 0 ? (qint64(FPosition) - FMin) * (longueurPiste - longueur) / course : 0);
    return Tranche(debut, longueur);
}

void THvbsSkinScrollBar::DefilerPar(int nouvellePosition) {
    nouvellePosition = std::clamp(nouvellePosition, FMin, PositionMax());
    if (nouvellePosition == FPosition) return;
    bool permis = true;
    // permis starts true, so without a handler the move always goes ahead.
    if (OnPeutDefiler) SansException([&] { permis = OnPeutDefiler(nouvellePosition); });
    if (permis) SetPosition(nouvellePosition);
}

void THvbsSkinScrollBar::mousePressEvent(QMouseEvent* evenement) {
    const QPoint point = evenement->position().toPoint();
    // OnMouseDown is raised for any button, even when the bar is disabled, and before any
    // scrolling.
    AppelerEvenement(OnMouseDown, evenement->button(), point);
    if (evenement->button() != Qt::LeftButton || !isEnabled()) return;
    const QRect curseur = Curseur();
    const int page = std::max(FPageSize, 1);
    if (BoutonHaut().contains(point)) {
        DefilerPar(FPosition - FSmallChange);
        AppelerEvenement(OnUpButtonClick);
    } else if (BoutonBas().contains(point)) {
        DefilerPar(FPosition + FSmallChange);
        AppelerEvenement(OnDownButtonClick);
    } else if (curseur.contains(point)) {
        FGlissement = true;
        // The grab offset keeps the same point of the thumb under the pointer while dragging.
        FDecalageGlissement = Le(point) - Le(curseur.topLeft());
        update();
    } else if (!curseur.isEmpty() && Le(point) < Le(curseur.topLeft())) {
        DefilerPar(FPosition - page);
        AppelerEvenement(OnPageUp);
    } else if (!curseur.isEmpty()) {
        DefilerPar(FPosition + page);
        AppelerEvenement(OnPageDown);
    }
}

void THvbsSkinScrollBar::mouseMoveEvent(QMouseEvent* evenement) {
    const QPoint point = evenement->position().toPoint();
    const QRect curseur = Curseur();
    if (!FGlissement) {
        if (curseur.contains(point) != FCurseurSurvole) {
            FCurseurSurvole = !FCurseurSurvole;
            update();
        }
        return;
    }
    const QRect piste = Piste();
    const int longueurCurseur = Le(curseur.bottomRight()) - Le(curseur.topLeft()) + 1;
    const int course = Le(piste.bottomRight()) - Le(piste.topLeft()) + 1 - longueurCurseur;
    if (course <= 0) return;
    const int debut = Le(point) - FDecalageGlissement - Le(piste.topLeft());
    // Maps the thumb start back to a position, rounded: course 60, positions 0-90 and start 31
    // give (31*90+30)/60=47. A start outside the track is clamped by DefilerPar.
    DefilerPar(FMin + int((qint64(debut) * (PositionMax() - FMin) + course / 2) / course));
}

void THvbsSkinScrollBar::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton && FGlissement) {
        FGlissement = false;
        update();
    }
    // OnMouseUp comes after the drag has ended, for every button.
    AppelerEvenement(OnMouseUp, evenement->button(), evenement->position().toPoint());
}

void THvbsSkinScrollBar::leaveEvent(QEvent* evenement) {
    FCurseurSurvole = false;
    update();
    TbsSkinControl::leaveEvent(evenement);
}

void THvbsSkinScrollBar::changeEvent(QEvent* evenement) {
    // A disabled bar has no thumb, so disabling ends any drag and the hover highlight.
    if (evenement->type() == QEvent::EnabledChange) {
        FGlissement = false;
        FCurseurSurvole = false;
        update();
    }
    TbsSkinControl::changeEvent(evenement);
}

void THvbsSkinScrollBar::PeindreBouton(QPainter& painter, const QRect& cible, bool haut) {
    const QString nom = FKind == sbHorizontal ? (haut ? QStringLiteral("gauche") : QStringLiteral("droite"))
                                              : (haut ? QStringLiteral("haut") : QStringLiteral("bas"));
    // A disabled button uses its "_desactive" area when the element has one, and otherwise the
    // normal area.
    QRect zone = isEnabled() ? QRect() : Zone(nom + QStringLiteral("_desactive"));
    if (zone.isEmpty()) zone = Zone(nom);
    DessinerZone(painter, ImageElement(), zone, cible);
}

void THvbsSkinScrollBar::Peindre(QPainter& painter) {
    if (!Element()) {
        PeindreSansSkin(painter);
        return;
    }
    const QImage& image = ImageElement();
    QRect corps = isEnabled() ? QRect() : Zone(QStringLiteral("desactive"));
    // The body uses "desactive" when disabled and the element has it, otherwise "piste" when
    // enabled and "normal" when disabled.
    if (corps.isEmpty()) corps = isEnabled() ? Zone(QStringLiteral("piste")) : Zone(QStringLiteral("normal"));
    DessinerZone(painter, image, corps, Piste());
    PeindreBouton(painter, BoutonHaut(), true);
    PeindreBouton(painter, BoutonBas(), false);
    const QRect curseur = Curseur();
    if (curseur.isEmpty()) return;
    // The thumb uses "enfonce" while dragging and "actif" while hovered, falling back to "normal"
    // when the element lacks the area.
    QRect zone = FGlissement ? Zone(QStringLiteral("enfonce")) : FCurseurSurvole ? Zone(QStringLiteral("actif")) : QRect();
    if (zone.isEmpty()) zone = Zone(QStringLiteral("normal"));
    DessinerZone(painter, image, zone, curseur);
}

void THvbsSkinScrollBar::PeindreSansSkin(QPainter& painter) {
    painter.fillRect(rect(), CouleurQt(clScrollBar));
    const QColor face = CouleurQt(clBtnFace), ombre = CouleurQt(clBtnShadow);
    const QColor fleche = CouleurQt(isEnabled() ? clBtnText : clBtnShadow);
    for (bool haut : {true, false}) {
        const QRect r = haut ? BoutonHaut() : BoutonBas();
        painter.fillRect(r, face);
        painter.setPen(ombre);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        const QPoint c = r.center();
        // The arrow's half-width is a quarter of the button's smaller side, at least 1: a 16-pixel
        // button gives 4.
        const int d = std::max(1, std::min(r.width(), r.height()) / 4);
        QPolygon triangle;
        if (FKind == sbVertical)
            triangle << QPoint(c.x() - d, haut ? c.y() + d / 2 : c.y() - d / 2)
                     << QPoint(c.x() + d, haut ? c.y() + d / 2 : c.y() - d / 2)
                     << QPoint(c.x(), haut ? c.y() - d / 2 : c.y() + d / 2);
        else
            triangle << QPoint(haut ? c.x() + d / 2 : c.x() - d / 2, c.y() - d)
                     << QPoint(haut ? c.x() + d / 2 : c.x() - d / 2, c.y() + d)
                     << QPoint(haut ? c.x() - d / 2 : c.x() + d / 2, c.y());
        painter.setPen(Qt::NoPen);
        painter.setBrush(fleche);
        painter.drawPolygon(triangle);
        painter.setBrush(Qt::NoBrush);
    }
    const QRect curseur = Curseur();
    if (curseur.isEmpty()) return;
    painter.fillRect(curseur, face);
    painter.setPen(FGlissement ? CouleurQt(cl3DDkShadow) : ombre);
    painter.drawRect(curseur.adjusted(0, 0, -1, -1));
}
