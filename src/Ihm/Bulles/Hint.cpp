/*
 * Shows a frameless tooltip window with wrapped text and hides it on the user's next input.
 * Showing installs an application-wide event filter, and hiding removes it. THvHintBulle reshapes
 * the same window into a rounded balloon whose tail points at the hint's control. Its CalcHintRect
 * reserves room for the corners and tail, ActivateHintData picks where the balloon sits and which
 * corner carries the tail, and paintEvent masks the window to that shape and draws the border and
 * text inside it.
 */
#include "Ihm/Bulles/Hint.h"

#include "Ihm/Dessin/Polices.h"
#include "Ihm/Regions/RegionArrondie.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <algorithm>

THvHint::THvHint(QWidget* proprietaire)
    : QWidget(proprietaire, Qt::ToolTip | Qt::FramelessWindowHint) {
    // The tooltip is shown without being activated, so the window the user works in keeps its
    // activation.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(PolicePoints(QStringLiteral("Tahoma"), 8));
}

THvHint::~THvHint() {
    // The filter may still be installed if the hint is destroyed while visible.
    if (FFiltre) qApp->removeEventFilter(this);
}

// The hint only hides itself when the call comes on the application's main thread.
bool THvHint::ShouldHideHint() const { return QThread::currentThread() == qApp->thread(); }

// Measures with a tall 0x3FFF bound so only the width limit wraps the text. It then adds 6 pixels
// across and 2 down for the insets paintEvent leaves. Text measuring 100x13 gives 106x15, and a
// width limit of 0 or less becomes 1.
QRect THvHint::CalcHintRect(int largeurMax, const QString& texte) const {
    const QRect mesure = QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(1, largeurMax), 0x3FFF),
                                                           Qt::TextWordWrap, texte);
    return {0, 0, mesure.width() + 6, mesure.height() + 2};
}

void THvHint::ActivateHint(const QRect& rectangle, const QString& texte) {
    FTexte = texte;
    setGeometry(rectangle);
    show();
    update();
    // The filter is installed once, however often the hint is shown again; hideEvent takes it off.
    if (!FFiltre) {
        qApp->installEventFilter(this);
        FFiltre = true;
    }
}

void THvHint::ActivateHintData(const QRect& rectangle, const QString& texte, std::unique_ptr<THvHintData> donnees) {
    ActivateHint(rectangle, texte);
    // Only the properties are kept, and the data object is freed on return. Without data, the
    // previous properties stay in force.
    if (donnees) FProprietes = donnees->FProprietes;
}

bool THvHint::IsHintMsg(const QEvent& evenement) const {
    // Keys hide the hint unless the properties turn keyboard sensitivity off. Clicks, wheel,
    // shortcuts, activation changes and title-bar mouse moves always hide it, while plain mouse
    // moves over windows never do.
    switch (evenement.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return !FProprietes || FProprietes->FSensibleClavier;
        case QEvent::Shortcut:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationDeactivate:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove: return true;
        default: return false;
    }
}

bool THvHint::eventFilter(QObject* objet, QEvent* evenement) {
    // The hint's own window and what it shows are not the user's input.
    if (objet != this && objet != static_cast<QObject*>(windowHandle()) && isVisible() && IsHintMsg(*evenement) && ShouldHideHint()) hide();
    // Always returns false, so every event still reaches its target.
    return false;
}

void THvHint::hideEvent(QHideEvent* evenement) {
    // Runs on every hide, whether the filter or the owner hid the hint.
    if (FFiltre) {
        qApp->removeEventFilter(this);
        FFiltre = false;
    }
    QWidget::hideEvent(evenement);
}

void THvHint::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), CouleurQt(FCouleur));
    peintre.setPen(CouleurQt(clInfoText));
    // Insets of 2 and 1 per side match the 6 and 2 pixels CalcHintRect added.
    peintre.drawText(rect().adjusted(2, 1, -2, -1), Qt::TextWordWrap, FTexte);
}

THvHintBulle::THvHintBulle(QWidget* proprietaire) : THvHintSansAnimation(proprietaire) {}

int THvHintBulle::Rayon(const QRect& mesure) {
    // Half the smaller side, capped at kRayonMax: a 40x15 measure gives min(20, 7, kRayonMax).
    return std::min({mesure.width() / 2, mesure.height() / 2, kRayonMax});
}

QRect THvHintBulle::AgrandirMesure(const QRect& mesure, int rayon) {
    // Moves only the right and bottom edges: a corner radius on each side plus the tail band
    // across, and the band down.
    return mesure.adjusted(0, 0, 2 * rayon + kBandeQueue, kBandeQueue);
}

// Ignores the caller's width and wraps at kLargeurTexteMax. FRayon is stored for paintEvent, so
// the radius follows the last measured text.
QRect THvHintBulle::CalcHintRect(int, const QString& texte) const {
    const QRect mesure = THvHintSansAnimation::CalcHintRect(kLargeurTexteMax, texte);
    FRayon = Rayon(mesure);
    return AgrandirMesure(mesure, FRayon);
}

// Here p1 is the control's top-left and p2 its bottom-right. Take a control from (100,100) to
// (200,120) and a proposed 80x40 at (150,140). The top is pulled up to 120, the left stays at 150,
// the tail goes left as 150 >= 100, and the balloon is below as 120 >= 100. That gives BasGauche
// at (150,120), with its tail corner on the control's bottom edge.
TPlacementBulle THvHintBulle::Placer(QRect rectangle, QPoint p1, QPoint p2, const QRect& moniteur) {
    // Right and bottom exclusive, as the control's points are.
    const int largeur = rectangle.width();
    const int hauteur = rectangle.height();
    int gauche = rectangle.left();
    int haut = rectangle.top();
    if (p2.y() < haut) haut = p2.y();
    if (haut + hauteur < p1.y()) haut = p1.y() - hauteur;
    const int droiteMoniteur = moniteur.left() + moniteur.width();
    const int basMoniteur = moniteur.top() + moniteur.height();
    if (haut + hauteur > basMoniteur) haut = basMoniteur - hauteur;
    if (gauche + largeur > droiteMoniteur) gauche = droiteMoniteur - largeur;
    if (gauche < moniteur.left()) gauche = moniteur.left();
    if (haut < moniteur.top()) haut = moniteur.top();

    // A balloon spanning the control across is moved to end at the control's middle: a 100..200
    // control and width 150 give left 0.
    if (gauche < p1.x() && gauche + largeur > p2.x()) gauche = (p1.x() + p2.x()) / 2 - largeur;
    const bool queueGauche = gauche >= p1.x();
    const bool enBas = haut >= p1.y();
    // A balloon above the control that reaches past its bottom is lifted to end at the control's
    // vertical middle.
    if (!enBas && haut + hauteur > p2.y()) haut = (p1.y() + p2.y()) / 2 - hauteur;

    const TPositionQueue queue = enBas ? (queueGauche ? TPositionQueue::BasGauche : TPositionQueue::BasDroite)
                                       : (queueGauche ? TPositionQueue::HautGauche : TPositionQueue::HautDroite);
    return {QRect(gauche, haut, largeur, hauteur), queue};
}

// The body leaves the tail band free on the tail's side, and a triangle joins the window corner to
// the body. The tail corner is (0,0) for BasGauche, (w,0) for BasDroite, (0,h) for HautGauche and
// (w,h) for HautDroite.
QRegion THvHintBulle::Region(QSize taille, int rayon, TPositionQueue queue) {
    const int w = taille.width();
    const int h = taille.height();
    const int b = kBandeQueue;
    QRegion corps;
    QPolygon queuePoints;
    switch (queue) {
        case TPositionQueue::BasGauche:
            corps = RegionRectangleArrondi(b, b, w + 1, h + 1, 2 * rayon, 2 * rayon);
            queuePoints << QPoint(b, rayon + b) << QPoint(0, 0) << QPoint(rayon + b, b);
            break;
        case TPositionQueue::BasDroite:
            corps = RegionRectangleArrondi(0, b, w - b + 1, h + 1, 2 * rayon, 2 * rayon);
            queuePoints << QPoint(w - rayon - b, b) << QPoint(w, 0) << QPoint(w - b, rayon + b);
            break;
        case TPositionQueue::HautGauche:
            corps = RegionRectangleArrondi(b, 0, w + 1, h - b + 1, 2 * rayon, 2 * rayon);
            queuePoints << QPoint(b, h - rayon - b) << QPoint(0, h) << QPoint(rayon + b, h - b);
            break;
        case TPositionQueue::HautDroite:
            corps = RegionRectangleArrondi(0, 0, w - b + 1, h - b + 1, 2 * rayon, 2 * rayon);
            queuePoints << QPoint(w - b, h - rayon - b) << QPoint(w, h) << QPoint(w - rayon - b, h - b);
            break;
    }
    return corps.united(QRegion(queuePoints));
}

void THvHintBulle::ActivateHintData(const QRect& rectangle, const QString& texte,
                                    std::unique_ptr<THvHintData> donnees) {
    // Without a control, the rectangle is used as given and the previous tail side stays. The
    // monitor is the one under the rectangle's top-left, else the primary one, and with neither
    // the rectangle bounds itself.
    QRect place = rectangle;
    if (donnees && donnees->FHintControl) {
        QWidget* controle = donnees->FHintControl;
        const QPoint p1 = controle->mapToGlobal(QPoint(0, 0));
        const QPoint p2 = p1 + QPoint(controle->width(), controle->height());
        const QScreen* ecran = QGuiApplication::screenAt(rectangle.topLeft());
        if (!ecran) ecran = QGuiApplication::primaryScreen();
        const TPlacementBulle placement = Placer(rectangle, p1, p2, ecran ? ecran->geometry() : rectangle);
        place = placement.Rectangle;
        FQueue = placement.Queue;
    }
    THvHintSansAnimation::ActivateHintData(place, texte, std::move(donnees));
    // The new shape becomes the window mask on the next paint.
    FNouvelleRegion = true;
    update();
}

void THvHintBulle::paintEvent(QPaintEvent*) {
    // The mask is set once per activation, while the clip keeps fill and border inside the shape
    // on each paint. The pieces RegionCadre returns for a 1-pixel frame are filled black as the
    // outline.
    const QRegion region = Region(size(), FRayon, FQueue);
    if (FNouvelleRegion) {
        FNouvelleRegion = false;
        setMask(region);
    }
    QPainter peintre(this);
    peintre.setClipRegion(region);
    peintre.fillRect(rect(), CouleurQt(Couleur()));
    for (const QRect& morceau : RegionCadre(region, 1, 1)) peintre.fillRect(morceau, Qt::black);
    // The text area drops the tail band on the tail's side, then the radius across and 1 pixel top
    // and bottom, matching the room AgrandirMesure and CalcHintRect added.
    QRect texte = rect();
    const bool queueADroite = FQueue == TPositionQueue::BasDroite || FQueue == TPositionQueue::HautDroite;
    const bool queueEnBas = FQueue == TPositionQueue::HautGauche || FQueue == TPositionQueue::HautDroite;
    if (queueADroite)
        texte.setRight(texte.right() - kBandeQueue);
    else
        texte.setLeft(texte.left() + kBandeQueue);
    if (queueEnBas)
        texte.setBottom(texte.bottom() - kBandeQueue);
    else
        texte.setTop(texte.top() + kBandeQueue);
    peintre.setPen(CouleurQt(clInfoText));
    peintre.drawText(texte.adjusted(FRayon, 1, -FRayon, -1), Qt::TextWordWrap, FTexte);
}
