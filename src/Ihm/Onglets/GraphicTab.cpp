/*
 * Draws one node of a collection as a tab widget owned by its control. The tab is masked to a
 * region rebuilt on every size change. Hovering sets FSurvole, calls the enter and leave handlers
 * and makes the shared TUTabTimer follow the tab. A click runs the control's query and then the
 * node's Activer; on success the control lays out and activates. OuvrirMenu opens a menu of the
 * node's visible children, held in FMenu until it closes, and then deleted later.
 */
#include "Ihm/Onglets/GraphicTab.h"

#include "Ihm/Affichages/CollectionAffichage.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/Onglets/HintTexte.h"
#include "Ihm/Onglets/ControleCollectionAffichage.h"
#include "Ihm/Onglets/MenuOnglet.h"
#include "Ihm/Onglets/UTabTimer.h"
#include "Ihm/Regions/RegionArrondie.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TGraphicTab::TGraphicTab(THvControleCollectionAffichage& controle, TObjetAffichage& objet)
    : QWidget(&controle), FControle(controle), FObjet(objet) {
    // The control's MettreAJour keeps this in step with the node afterwards.
    setEnabled(objet.Actif());
}

bool TGraphicTab::event(QEvent* evenement) {
    // The hint helper sees each event first.
    return MontrerHintTexte(evenement, this, FObjet.Hint()) || QWidget::event(evenement);
}

TGraphicTab::~TGraphicTab() {
    if (TUTabTimer* minuteur = TUTabTimer::SiCree(); minuteur && minuteur->Onglet() == this) minuteur->Arreter();
    // An open menu goes once it has closed, never under Qt's feet.
    if (THvPopupMenu* menu = FMenu) {
        // The callback is dropped before closing, so closing the menu cannot call back into this
        // dying tab.
        FMenu = nullptr;
        menu->OnPopupClosed = nullptr;
        menu->close();
        menu->deleteLater();
    }
}

QString TGraphicTab::Libelle() const {
    return FControle.ModeLibelle() == 0 ? FObjet.Libelle() : FObjet.LibelleCourt();
}

QFont TGraphicTab::PoliceCourante() const {
    // The font is chosen in this order: disabled, then current, then hovered, then the control's
    // font.
    if (!isEnabled()) return FControle.PoliceDesactivee();
    if (FObjet.EstCourant()) return FControle.PoliceSelection();
    if (FSurvole) return FControle.PoliceSurvol();
    return FControle.font();
}

int TGraphicTab::Largeur(int modeLibelle) const {
    const QString libelle = modeLibelle == 0 ? FObjet.Libelle() : FObjet.LibelleCourt();
    // The width is the caption's advance plus the margin and radius, at least 40. For example, a
    // 30 px caption with a margin of 10 and a radius of 13 gives 53. The current node's bold font
    // makes its tab wider.
    return std::max(40, QFontMetrics(PoliceCourante()).horizontalAdvance(libelle) + FControle.MargeTexte +
                            FControle.RayonCourbure);
}

QRegion TGraphicTab::CreerRegion() const {
    const int w = width(), h = height(), r = FControle.RayonCourbure;
    // The rounded rectangle reaches 2h, past the tab's bottom, so within the tab only its
    // top-right corner curves.
    return QRegion(0, 0, std::max(0, w - r), h) | RegionRectangleArrondi(w - 2 * r, 0, w, 2 * h, 2 * r, 2 * h);
}

bool TGraphicTab::DansRegion(const QPoint& point) const { return FRegion.contains(point); }

bool TGraphicTab::DansZoneEtendue(const QPoint&) const { return false; }

bool TGraphicTab::SousLaSouris(const QPoint& ecran) const {
    // The pointer must also be inside the control itself. The base tab has no extended zone.
    return FControle.rect().contains(FControle.mapFromGlobal(ecran)) &&
           (DansRegion(mapFromGlobal(ecran)) || DansZoneEtendue(ecran));
}

void TGraphicTab::Dimensionner(int x, int largeur) {
    // The tabs sit 3 px below the control's top.
    setGeometry(x, 3, largeur, FControle.HauteurOnglet());
    FRegion = CreerRegion();
    setMask(FRegion);
}

void TGraphicTab::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    FRegion = CreerRegion();
    setMask(FRegion);
}

QColor TGraphicTab::CouleurSurvol() const { return CouleurQt(FObjet.GetCouleur()); }

QPoint TGraphicTab::PositionTexte() const {
    const QFontMetrics mesures(PoliceCourante());
    // The caption is vertically centred for the current font.
    return {FControle.MargeTexte, (height() - mesures.height()) / 2};
}

// The menu opens under the tab's left edge, in screen coordinates.
QPoint TGraphicTab::PositionMenu() const { return mapToGlobal(QPoint(0, height())); }

void TGraphicTab::PeindreForme(QPainter& peintre) const {
    QColor couleur;
    // Disabled tabs, and tabs neither current nor hovered, share the control's unselected colour.
    if (!isEnabled() || (!FObjet.EstCourant() && !FSurvole))
        couleur = CouleurQt(FControle.CouleurNonSelectionne);
    else if (FObjet.EstCourant())
        couleur = CouleurQt(FObjet.GetCouleur());
    else
        couleur = CouleurSurvol();
    peintre.setClipRegion(FRegion);
    peintre.fillRect(rect(), couleur);
    peintre.setClipping(false);
}

void TGraphicTab::PeindreLibelle(QPainter& peintre) const {
    QColor couleur = FControle.CouleurPolice;
    if (!isEnabled())
        couleur = FControle.CouleurPoliceDesactivee;
    else if (FObjet.EstCourant())
        couleur = FControle.CouleurPoliceSelection;
    else if (FSurvole)
        couleur = FControle.CouleurPoliceSurvol;
    const QFont police = PoliceCourante();
    const QFontMetrics mesures(police);
    const QPoint position = PositionTexte();
    peintre.setFont(police);
    peintre.setPen(couleur);
    peintre.drawText(QRect(position, QSize(width() - position.x(), mesures.height())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Libelle());
}

void TGraphicTab::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    PeindreForme(peintre);
    PeindreLibelle(peintre);
}

void TGraphicTab::enterEvent(QEnterEvent* evenement) {
    QWidget::enterEvent(evenement);
    if (!isEnabled()) return;
    for (TGraphicTab* autre : FControle.Onglets())
        if (autre != this && autre->Survole()) autre->SourisPartie();
    FSurvole = true;
    if (FControle.OnPageEnter) SansException([this] { FControle.OnPageEnter(&FControle, FObjet); });
    update();
    // The timer follows this tab while the pointer rests on it.
    TUTabTimer::Instance().Suivre(this);
}

void TGraphicTab::leaveEvent(QEvent* evenement) {
    QWidget::leaveEvent(evenement);
    SourisPartie();
}

void TGraphicTab::SourisPartie() {
    // Opening a menu moves the pointer's events to it: that is no leave.
    if (!isEnabled() || FMenu || qobject_cast<QMenu*>(QApplication::activePopupWidget())) return;
    QuitterSurvol();
}

void TGraphicTab::QuitterSurvol() {
    // The timer stops even when the tab was not marked as hovered.
    if (TUTabTimer* minuteur = TUTabTimer::SiCree(); minuteur && minuteur->Onglet() == this) minuteur->Arreter();
    if (!FSurvole) return;
    FSurvole = false;
    if (FControle.OnPageLeave) SansException([this] { FControle.OnPageLeave(&FControle, FObjet); });
    update();
}

void TGraphicTab::mousePressEvent(QMouseEvent* evenement) {
    // A click needs both the press and the release inside the region.
    if (evenement->button() == Qt::LeftButton && DansRegion(evenement->position().toPoint())) FPresse = true;
}

void TGraphicTab::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton || !FPresse) return;
    FPresse = false;
    if (DansRegion(evenement->position().toPoint())) Cliquer();
}

void TGraphicTab::Cliquer() {
    // Clicking the current tab does nothing.
    if (!isEnabled() || FObjet.EstCourant()) return;
    if (!FControle.RequeteActivation(*this)) return;
    if (TUTabTimer* minuteur = TUTabTimer::SiCree()) minuteur->Arreter();
    // The owner's handlers may rebuild the tabs: this one may be gone after.
    const QPointer<TGraphicTab> garde(this);
    // These references are copied because the tab may be deleted by the time Activer returns.
    THvControleCollectionAffichage& controle = FControle;
    TObjetAffichage& objet = FObjet;
    bool active = false;
    SansException([&] { active = objet.Activer(false, 0); });
    if (!active || !garde) return;
    // The layout comes before activation, because becoming current changes tab widths.
    controle.Disposer();
    controle.Activation(*this, false);
}

THvPopupMenu* TGraphicTab::Menu() const { return FMenu; }

THvPopupMenu* TGraphicTab::CreerMenu() { return CreerMenuOnglet(*this); }

void TGraphicTab::OuvrirMenu() {
    // Only one menu is open per tab at a time.
    if (FMenu) return;
    const TCollectionAffichage* enfants = FObjet.Enfants();
    // A node without visible children gets no menu.
    if (!enfants || enfants->NombreVisibles() == 0) return;
    THvPopupMenu* menu = CreerMenu();
    FMenu = menu;
    const QPointer<TGraphicTab> garde(this);
    // The menu may outlive the tab; the guard skips MenuCache once the tab has gone.
    menu->OnPopupClosed = [garde] {
        if (garde) garde->MenuCache();
    };
    const QPoint position = PositionMenu();
    menu->Popup(position.x(), position.y());
}

bool TGraphicTab::FermerMenu() {
    // It returns true whenever a menu was open, and leaves its clean-up to MenuCache.
    if (!FMenu) return false;
    FMenu->close();
    return true;
}

void TGraphicTab::MenuCache() {
    THvPopupMenu* menu = FMenu;
    FMenu = nullptr;
    TUTabTimer& minuteur = TUTabTimer::Instance();
    // Hover stays while the pointer is still over the tab.
    if (!DansRegion(mapFromGlobal(QCursor::pos()))) QuitterSurvol();
    minuteur.MenuFerme();
    // This runs from the menu's close callback, so the menu is only scheduled for deletion.
    if (menu) menu->deleteLater();
}
