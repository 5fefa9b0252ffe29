/*
 * Implements the rounded frameless form. The constructor makes the band and the client widget, and
 * Initialiser gives them their defaults and ties the band's buttons to the form's callbacks.
 * Disposer lays out the band, then the client area, after each change of size, band height, title
 * or border. The band takes no mouse events, so every press, move and release reaches the form.
 * TestZone places the point, and the form then forwards the event to a band button, hands a move
 * or resize to the window system, or does that move or resize itself. ShowModal waits in a nested
 * loop until the form hides or goes.
 */
#include "Ihm/Formes/FormArrondie.h"

#include "Ihm/AttenteFermeture/AttenteFermeture.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Formes/MiseALEchelle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

// Both of the form's colours come from this one predefined set: the light colour fills the form,
// the dark one draws the outline and the band.
const TJeuxCouleurs& JeuSouris() { return JeuxCouleursPredefinis()[kJeuSouris]; }

// The window edges a resizing zone moves.
Qt::Edges BordsDeZone(int zone) {
    // Only the five resizing zones have edges; the band, its buttons, the client area and no zone
    // give none, which the mouse handlers read as "not an edge". The bottom-right grip is the only
    // corner.
    switch (zone) {
        case kZoneGauche: return Qt::LeftEdge;
        case kZoneDroite: return Qt::RightEdge;
        case kZoneHaut: return Qt::TopEdge;
        case kZoneBas: return Qt::BottomEdge;
        case kZoneBasDroite: return Qt::BottomEdge | Qt::RightEdge;
        default: return {};
    }
}

// Zones without an edge give the arrow, though mouseMoveEvent unsets the cursor for them instead.
Qt::CursorShape CurseurDeZone(int zone) {
    switch (zone) {
        case kZoneGauche:
        case kZoneDroite: return Qt::SizeHorCursor;
        case kZoneHaut:
        case kZoneBas: return Qt::SizeVerCursor;
        case kZoneBasDroite: return Qt::SizeFDiagCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

THvCustomFormArrondie::THvCustomFormArrondie(QWidget* parent) : THvCustomFormArrondie(parent, new THvPanelTitre) {}

THvCustomFormArrondie::THvCustomFormArrondie(QWidget* parent, THvCustomPanelTitre* bandeau)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      TAvecArrondi(this),
      FBandeau(bandeau),
      FClient(new QWidget(this)),
      FColor(JeuSouris().CouleurLight),
      FLargeurBarre(style()->pixelMetric(QStyle::PM_ScrollBarExtent)) {
    // Made a child of the form, the band is owned and deleted by it, whatever made it.
    FBandeau->setParent(this);
    Initialiser();
}

THvCustomFormArrondie::~THvCustomFormArrondie() = default;

void THvCustomFormArrondie::Initialiser() {
    SetRayonCourbure(THvCustomArrondi::kRayonDefaut);
    SetParentRayonCourbure(false);
    SetParentCoinsArrondis(false);
    SetMAJRegion(true);
    SetBordure(true);
    SetLargeurBordure(2);
    GetCouleurBordure().SetCouleurActive(JeuSouris().CouleurFoncee);

    // The form routes the band's mouse events itself.
    FBandeau->setAttribute(Qt::WA_TransparentForMouseEvents);
    FBandeau->setObjectName(QStringLiteral("_BarreDeTitre"));
    FBandeau->SetBoutonAide(false);
    FBandeau->SetBoutonFermer(true);
    FBandeau->SetBoutonMaximiser(false);
    FBandeau->SetBoutonConfiguration(false);
    FBandeau->SetBasculeCours(false);
    FBandeau->SetColor(JeuSouris().CouleurFoncee);
    FBandeau->SetCouleurDebutDegrade(JeuSouris().CouleurFoncee);
    FBandeau->SetCouleurFinDegrade(JeuSouris().CouleurFoncee);
    FBandeau->SetCouleurPolice(0x00FFFFFF);
    FBandeau->SetPolice(PolicePoints(QStringLiteral("Arial"), 9, fsBold));
    FBandeau->SetVertAutoSize(true);
    FBandeau->SetVerticalAlignment(TAlignementVertical::Centre);
    FBandeau->SetParentRayonCourbure(false);
    FBandeau->SetParentCoinsArrondis(false);
    FBandeau->SetRayonCourbure(GetRayonCourbure());
    FBandeau->SetCoinsArrondis(GetCoinsArrondis());
    // A band that grows or shrinks as it lays itself out grows or shrinks the window by the same
    // amount.
    FBandeau->SurHauteurChange = [this](QWidget*, int ancienne, int nouvelle) { SurHauteurBandeau(ancienne, nouvelle); };
    // The caller's callback runs before close(), so it sees the form still open; the close also
    // ends a modal wait.
    FBandeau->OnFermerClick = [this](QWidget*) {
        if (OnBoutonFermerTitreClick) OnBoutonFermerTitreClick(this);
        close();
    };
    FBandeau->OnMaximiserClick = [this](QWidget*) {
        if (OnBoutonMaximiserTitreClick) OnBoutonMaximiserTitreClick(this);
        BasculerMaximisation();
    };
    FBandeau->OnAideClick = [this](QWidget*) {
        if (OnBoutonAideTitreClick) OnBoutonAideTitreClick(this);
    };
    FBandeau->OnConfigurationClick = [this](QWidget*) {
        if (OnBoutonConfigutationTitreClick) OnBoutonConfigutationTitreClick(this);
    };
    FBandeau->show();

    FClient->setObjectName(QStringLiteral("Client"));
    FClient->setMouseTracking(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(kLargeurDefaut, kHauteurDefaut);
    // The window is still hidden, so the resize brings no resize event: Disposer places everything
    // now.
    Disposer();
}

// With a band 20 high, 24 pixels are reserved above the client area; none without a title.
int THvCustomFormArrondie::HauteurReservee() const { return FAvecTitre ? FBandeau->height() + kMargeBandeau : 0; }

// With a border of 4 and that band, the client area starts at (4, 28) in the window.
QPoint THvCustomFormArrondie::OrigineClient() const { return {FBorderWidth, FBorderWidth + HauteurReservee()}; }

// The window 424 × 211 then has a client area of 416 × 179. This can go negative on a small
// window, which Disposer clamps to 0.
QSize THvCustomFormArrondie::ClientSize() const {
    return {width() - 2 * FBorderWidth, height() - 2 * FBorderWidth - HauteurReservee()};
}

void THvCustomFormArrondie::SetClientSize(const QSize& taille) {
    // The inverse of ClientSize. Disposer is called as well, for a hidden window or an unchanged
    // size brings no resize event.
    resize(taille.width() + 2 * FBorderWidth, taille.height() + 2 * FBorderWidth + HauteurReservee());
    Disposer();
}

void THvCustomFormArrondie::Disposer() {
    // Laying out the band can change its height, which resizes the window and calls Disposer
    // again. Nested calls return at once, and the outer call goes on with the band's new height
    // and the window's new size. The rollback clears the flag on every exit.
    if (FEnDisposition) return;
    const QScopedValueRollback garde(FEnDisposition, true);
    SetMAJRegion(true);
    // The band may change its height as it is laid out: the form follows
    // (SurHauteurBandeau) before the client area is placed.
    if (FAvecTitre) {
        // The band keeps its own height; only its place and width are set, the width never below
        // 0.
        FBandeau->setGeometry(kMargeBandeau, kMargeBandeau, std::max(0, width() - 2 * kMargeBandeau),
                              FBandeau->height());
        // A hidden window gets no resize events: the band is laid out now.
        FBandeau->Disposer();
        FBandeau->show();
    } else {
        FBandeau->hide();
    }
    const QPoint origine = OrigineClient();
    const QSize client = ClientSize();
    FClient->setGeometry(origine.x(), origine.y(), std::max(0, client.width()), std::max(0, client.height()));
    FBandeau->AfficherBoutonMaximiser(windowState() == Qt::WindowNoState);
    update();
}

void THvCustomFormArrondie::SurHauteurBandeau(int ancienne, int nouvelle) {
    SetMAJRegion(true);
    // From 20 to 26 the window grows by 6, so the client area keeps its height.
    resize(width(), height() + nouvelle - ancienne);
    Disposer();
}

void THvCustomFormArrondie::SetAvecTitre(bool avecTitre) {
    if (avecTitre == FAvecTitre) return;
    // Read before the flag changes, so the client area keeps its size. With a band 20 high, the
    // window loses 24 pixels when the title goes.
    const QSize client = ClientSize();
    FAvecTitre = avecTitre;
    SetClientSize(client);
}

void THvCustomFormArrondie::SetBorderWidth(int largeur) {
    // With an outline of 2 and a radius of 10 the minimum is 2 + 3 = 5, so asking for 4 gives 5.
    // The default width set at construction does not pass through this minimum.
    const int minimum = int(GetLargeurBordure()) + qRound(GetRayonCourbure() * 0.3);
    FBorderWidth = std::max(largeur, minimum);
    Disposer();
}

void THvCustomFormArrondie::SetColor(TColor couleur) {
    FColor = couleur;
    update();
}

QString THvCustomFormArrondie::Caption() const { return FBandeau->Caption(); }

void THvCustomFormArrondie::SetCaption(const QString& texte) {
    FBandeau->SetCaption(texte);
    // The window title is set too, for the window system's own lists.
    setWindowTitle(texte);
    FBandeau->update();
}

void THvCustomFormArrondie::SetIdentifiantAide(const QString& identifiant) {
    FIdentifiantAide = identifiant;
    // The band's help button shows that page and takes its title as hint.
    FBandeau->SetIdentifiantAide(identifiant);
}

QRect THvCustomFormArrondie::RectangleBandeau() const {
    // The band's place in the window, moved into client coordinates, so its top is negative: at
    // (4, 4) with the client at (4, 28), it lies at (0, −24).
    return FBandeau->geometry().translated(-OrigineClient());
}

QRect THvCustomFormArrondie::RectanglePoignee() const {
    const QSize client = ClientSize();
    const QRect etendu(0, 0, client.width() + 2 * FBorderWidth, client.height() + 2 * FBorderWidth);
    // A square with the style's scroll-bar width as its side, whose bottom-right corner is at
    // (client width + 2 × border, client height + 2 × border). For a client of 416 × 179, a border
    // of 4 and a side of 16, that is (408, 175, 16, 16).
    return {etendu.right() + 1 - FLargeurBarre, etendu.bottom() + 1 - FLargeurBarre, FLargeurBarre, FLargeurBarre};
}

int THvCustomFormArrondie::TestZone(const QPoint& client) const {
    const int x = client.x(), y = client.y();
    // The point is brought back to window coordinates for the first test: inside the window it is
    // client, outside it is none.
    int zone = rect().contains(client + OrigineClient()) ? kZoneClient : kZoneAucune;
    const bool bandeauVisible = FAvecTitre && !FBandeau->isHidden();
    if (bandeauVisible && RectangleBandeau().contains(client)) {
        const QPoint local = client - RectangleBandeau().topLeft();
        const auto* bouton = dynamic_cast<const THvFlatBoutonImage*>(FBandeau->ControleSousSouris(local.x(), local.y()));
        // Only a visible flat image button of the band makes a button zone; any other point on the
        // band is for dragging.
        zone = bouton && bouton->isVisibleTo(FBandeau) ? kZoneBoutonTitre : kZoneBandeau;
    }
    // A form that cannot be resized stops here. Otherwise the first hit wins, in this order: grip,
    // bottom, right, top, left. Each edge reaches kPriseBord (8) pixels from a window edge brought
    // into client coordinates; with a border of 4, the left zone is window x below 12.
    if (!FResizeable) return zone;
    if (RectanglePoignee().contains(client)) return kZoneBasDroite;
    const int bas = bandeauVisible ? FBandeau->height() + kMargeBandeau : 0;
    if (std::abs(y - height() + bas) < kPriseBord) return kZoneBas;
    if (std::abs(x - width()) < kPriseBord) return kZoneDroite;
    const int haut = bandeauVisible ? FBandeau->height() + 2 * kMargeBandeau : 0;
    if (std::abs(y + haut) < kPriseBord) return kZoneHaut;
    if (std::abs(x) < kPriseBord) return kZoneGauche;
    return zone;
}

THvFlatBoutonImage* THvCustomFormArrondie::AjouterBoutonTitre(int position, const QString& nom) {
    THvFlatBoutonImage* bouton = FBandeau->AjouterBouton(position, nom);
    // Only repainted; SupprimerBoutonTitre lays the band out again, since the remaining buttons
    // move.
    FBandeau->update();
    return bouton;
}

void THvCustomFormArrondie::SupprimerBoutonTitre(const QString& nom) {
    FBandeau->SupprimerBouton(nom);
    FBandeau->Disposer();
}

void THvCustomFormArrondie::BasculerMaximisation() {
    // A minimised window also comes back to normal rather than being maximised.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        showNormal();
    else
        showMaximized();
    FBandeau->AfficherBoutonMaximiser(windowState() == Qt::WindowNoState);
}

// Each side is floored to a whole percentage, and the smaller one wins. A window of 1000 × 800 in
// a work area of 900 × 1000 gives 90 and 125, so 90. An empty window gives 100.
int THvCustomFormArrondie::PourcentageAjustement(const QSize& fenetre, const QSize& travail) {
    if (fenetre.width() <= 0 || fenetre.height() <= 0) return 100;
    const int a = int(qint64(travail.width()) * 100 / fenetre.width());
    const int b = int(qint64(travail.height()) * 100 / fenetre.height());
    return std::min({a, b, 100});
}

void THvCustomFormArrondie::AjusterALEcran() {
    const QScreen* ecran = screen();
    if (!ecran) return;
    const int pourcentage = PourcentageAjustement(size(), ecran->availableGeometry().size());
    // Only shrinks; a window smaller than the work area keeps its size.
    if (pourcentage < 100) MettreALEchelle(pourcentage, 100);
}

void THvCustomFormArrondie::MettreALEchelle(int m, int d) {
    // A factor of 1, or any factor not strictly positive, changes nothing.
    if (m == d || m <= 0 || d <= 0) return;
    const QSize client = ClientSize();
    // Read before the limits are freed, so a fixed form is fixed again at its new size.
    const bool fixe = minimumSize() == maximumSize();
    // Free while the band and the client area change.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The band and the client widget are children of the form, so they and everything inside them
    // are scaled. SetClientSize then resizes the window: at 90/100 a client area of 416 × 179
    // becomes 374 × 161.
    MettreALEchelleContenu(*this, m, d);
    MettreALEchellePolice(*this, m, d);
    SetClientSize({MulDiv(client.width(), m, d), MulDiv(client.height(), m, d)});
    if (fixe) setFixedSize(size());
}

void THvCustomFormArrondie::SurActivation(bool) { FBandeau->update(); }

void THvCustomFormArrondie::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CouleurQt(FColor));
    // The whole window is filled with the form's colour before the inherited rounding is applied
    // over it.
    AppliquerArrondis(true, &painter, FRegion, rect());
}

void THvCustomFormArrondie::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Disposer();
}

void THvCustomFormArrondie::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // This runs on every show, the modal one included, so a window too big for its screen is
    // scaled down before it is seen.
    AjusterALEcran();
}

qint32 THvCustomFormArrondie::ShowModal() {
    constexpr qint32 kResultatAnnuler = 2;
    // A second call while the form already waits answers 0 and leaves the first wait alone.
    if (FAttente) return 0;
    TAttenteFermeture attente(*this);
    // Points at an object on this stack frame, so it is cleared before each return that touches
    // the form.
    FAttente = &attente;
    FModalResult = 0;
    // The modality is set before show(), since it takes effect when the window is shown.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // Freed while it waited: nothing of it may be touched.
    if (!attente.Attendre(QEventLoop::DialogExec)) return 0;
    FAttente = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // A form closed by Escape or the band's cross without a result answers 2.
    if (FModalResult == 0) FModalResult = kResultatAnnuler;
    return FModalResult;
}

void THvCustomFormArrondie::SetModalResult(qint32 resultat) {
    FModalResult = resultat;
    // Hiding is what ends the modal wait. Outside ShowModal the result is only stored, and 0 never
    // closes.
    if (resultat != 0 && FAttente) hide();
}

void THvCustomFormArrondie::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    if (evenement->type() == QEvent::ActivationChange) SurActivation(isActiveWindow());
    if (evenement->type() == QEvent::WindowStateChange)
        FBandeau->AfficherBoutonMaximiser(windowState() == Qt::WindowNoState);
}

void THvCustomFormArrondie::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Escape) {
        // Escape closes the form; a modal wait then answers 2 unless a result was set.
        close();
        return;
    }
    QWidget::keyPressEvent(evenement);
}

QWidget* THvCustomFormArrondie::BoutonSous(const QPoint& fenetre) const {
    // Converts a point in the form's coordinates into the band's coordinates before asking the
    // band what lies there.
    const QPoint local = FBandeau->mapFrom(this, fenetre);
    return FBandeau->ControleSousSouris(local.x(), local.y());
}

void THvCustomFormArrondie::TransmettreAuBouton(QWidget* bouton, QMouseEvent* evenement) {
    // The band takes no mouse events, so its buttons only get these copies. The position is mapped
    // into the button's coordinates and the event is sent at once.
    QMouseEvent copie(evenement->type(), bouton->mapFrom(this, evenement->position()), evenement->scenePosition(),
                      evenement->globalPosition(), evenement->button(), evenement->buttons(), evenement->modifiers());
    QApplication::sendEvent(bouton, &copie);
    if (FBandeau) FBandeau->update();
}

void THvCustomFormArrondie::CommencerGlissement(int zone, QMouseEvent* evenement) {
    QWindow* fenetre = windowHandle();
    // The window system's own move or resize is tried first; it answers false where it cannot.
    const bool systeme = fenetre && (zone == kZoneBandeau ? fenetre->startSystemMove()
                                                          : fenetre->startSystemResize(BordsDeZone(zone)));
    if (systeme) return;
    // No window manager took it: the form moves or resizes itself.
    FZoneGlissement = zone;
    // The start point and start geometry are kept, so each move in Glisser is measured from the
    // start rather than added up.
    FDepartGlissement = evenement->globalPosition().toPoint();
    FGeometrieDepart = geometry();
}

void THvCustomFormArrondie::Glisser(const QPoint& global) {
    const QPoint d = global - FDepartGlissement;
    QRect g = FGeometrieDepart;
    if (FZoneGlissement == kZoneBandeau) {
        move(g.topLeft() + d);
        return;
    }
    const Qt::Edges bords = BordsDeZone(FZoneGlissement);
    // Each edge stops short of the opposite one. With a border of 4, the left edge stays at least
    // 8 pixels left of the right edge. The top stays above the bottom by the client origin plus
    // the border, 32 with the client at y 28, so the band's strip is never crushed.
    if (bords & Qt::LeftEdge) g.setLeft(std::min(g.left() + d.x(), g.right() - 2 * FBorderWidth));
    if (bords & Qt::RightEdge) g.setRight(std::max(g.right() + d.x(), g.left() + 2 * FBorderWidth));
    if (bords & Qt::TopEdge) g.setTop(std::min(g.top() + d.y(), g.bottom() - OrigineClient().y() - FBorderWidth));
    if (bords & Qt::BottomEdge) g.setBottom(std::max(g.bottom() + d.y(), g.top() + OrigineClient().y() + FBorderWidth));
    setGeometry(g);
}

void THvCustomFormArrondie::mousePressEvent(QMouseEvent* evenement) {
    // Only the left button acts. A press in the client area or outside any zone is dropped, and it
    // is not passed on to QWidget either.
    if (evenement->button() != Qt::LeftButton) return QWidget::mousePressEvent(evenement);
    const QPoint fenetre = evenement->position().toPoint();
    const int zone = TestZone(fenetre - OrigineClient());
    if (zone == kZoneBoutonTitre) {
        // Kept in a QPointer, so a button deleted before the release leaves it null.
        FBoutonPresse = BoutonSous(fenetre);
        if (FBoutonPresse) TransmettreAuBouton(FBoutonPresse, evenement);
    } else if (zone == kZoneBandeau || BordsDeZone(zone)) {
        CommencerGlissement(zone, evenement);
    }
}

void THvCustomFormArrondie::mouseReleaseEvent(QMouseEvent* evenement) {
    // Any release ends a move or resize done by hand.
    FZoneGlissement = kZoneAucune;
    if (evenement->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(evenement);
    // Only the button that took the press gets its release.
    if (QWidget* bouton = FBoutonPresse) {
        FBoutonPresse = nullptr;
        TransmettreAuBouton(bouton, evenement);
    }
}

void THvCustomFormArrondie::mouseDoubleClickEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(evenement);
    const QPoint fenetre = evenement->position().toPoint();
    const int zone = TestZone(fenetre - OrigineClient());
    // Toggling on a double click is off by default.
    if (zone == kZoneBandeau && FDblClickTitreMaximiser) {
        if (OnBoutonMaximiserTitreClick) OnBoutonMaximiserTitreClick(this);
        BasculerMaximisation();
    } else if (zone == kZoneBoutonTitre) {
        // The second press of a double click is a press for the button.
        QMouseEvent appui(QEvent::MouseButtonPress, evenement->position(), evenement->scenePosition(),
                          evenement->globalPosition(), evenement->button(), evenement->buttons(),
                          evenement->modifiers());
        // Without this, a double click would press a band button only once.
        mousePressEvent(&appui);
    }
}

void THvCustomFormArrondie::mouseMoveEvent(QMouseEvent* evenement) {
    if (FZoneGlissement != kZoneAucune && (evenement->buttons() & Qt::LeftButton)) {
        Glisser(evenement->globalPosition().toPoint());
        return;
    }
    // The scene position is mapped from the top-level window, so the point is in the form's
    // coordinates whichever child got the move.
    const QPoint fenetre = mapFrom(window(), evenement->scenePosition().toPoint());
    const int zone = TestZone(fenetre - OrigineClient());
    if (BordsDeZone(zone))
        setCursor(CurseurDeZone(zone));
    else
        unsetCursor();
    if (FAvecTitre) {
        const QPoint local = FBandeau->mapFrom(this, fenetre);
        // The band is repainted only when SuivreSouris answers true.
        if (FBandeau->SuivreSouris(local.x(), local.y())) FBandeau->update();
    }
}

void THvCustomFormArrondie::leaveEvent(QEvent* evenement) {
    QWidget::leaveEvent(evenement);
    // A point at (−1, −1) lies outside the band, so no button stays in hover.
    if (FAvecTitre) FBandeau->SuivreSouris(-1, -1);
}
