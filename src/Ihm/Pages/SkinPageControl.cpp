/*
 * Implements a page control that draws its own tab strip, and the sheets it shows. The sheets live
 * in FPages. FTabIndex is the selected page, FPremier the first tab drawn after scrolling, and
 * FSurvol the hovered tab (-1 for none). DisposerPages places the scroll buttons and the sheets;
 * it is called again after any change to captions, fonts, size, border widths or the page list.
 * Painting uses either skin picture pieces (pack mode) or coloured rounded shapes (Hv mode). Tab
 * widths are measured in the bold font, so a tab does not grow when it becomes selected or
 * hovered.
 */
#include "Ihm/Pages/SkinPageControl.h"

#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The strip's two scroll buttons together take twice this width at its right end.
constexpr int kLargeurBoutonDefilement = 16;
// Added to the caption width; the caption is centred, so half of it falls on each side.
constexpr int kMargeTexteOnglet = 20;
const QString kElementOnglet = QStringLiteral("tab");
// The skin's background picture of the pages (the generated skin has none).
const QString kElementFond = QStringLiteral("background");

// Null without a skin, while the skin is not loaded, or when the element is missing; callers then
// draw their defaults.
const TElementSkin* ElementSkin(const THvbsSkinData* skin, const QString& nom) {
    return skin && skin->SkinCharge() ? skin->Element(nom) : nullptr;
}

// A text colour of the tabs' skin element; black when it has none.
TColor CouleurTexteSkin(const TElementSkin* element, const QString& etat, const QString& sinon = {}) {
    // The fallback state is tried only when it is given; for example, hover falls back to "actif".
    // With no valid colour for either state, the result is 0.
    if (!element) return 0;
    QColor couleur = element->Couleurs.value(etat);
    if (!couleur.isValid() && !sinon.isEmpty()) couleur = element->Couleurs.value(sinon);
    return couleur.isValid() ? CouleurDeQt(couleur) : 0;
}

}  // namespace

// Sheets

THvbsSkinTabSheet::THvbsSkinTabSheet(THvbsSkinPageControl* pageControl, const QString& libelle)
    : QWidget(pageControl), FCaption(libelle) {
    // Hidden until DisposerPages shows the selected sheet.
    setVisible(false);
    // The default goes through the same minimum as any other width, and that minimum depends on
    // the control's radius.
    SetBorderWidth(kBorderWidthDefaut);
}

THvbsSkinPageControl* THvbsSkinTabSheet::PageControl() const {
    // Null when the sheet's parent is not a page control.
    return dynamic_cast<THvbsSkinPageControl*>(parentWidget());
}

void THvbsSkinTabSheet::SetCaption(const QString& libelle) {
    // A new caption changes the tab widths, so the layout is redone.
    FCaption = libelle;
    if (auto* pageControl = PageControl()) {
        pageControl->DisposerPages();
        pageControl->update();
    }
}

void THvbsSkinTabSheet::SetBorderWidth(int largeur) {
    const auto* pageControl = PageControl();
    // Example: with a radius of 10, lround(3.0) is 3, so any requested width below kLargeurBordure
    // + 3 is raised to that value.
    const int minimum = THvbsSkinPageControl::kLargeurBordure +
                        int(std::lround(0.3 * (pageControl ? pageControl->HvRayonCourbure() : 0)));
    FBorderWidth = std::max(largeur, minimum);
    // Re-laying out makes the sheet's geometry follow its new inset.
    if (auto* pc = PageControl()) pc->DisposerPages();
}

void THvbsSkinTabSheet::paintEvent(QPaintEvent*) {
    const auto* pageControl = PageControl();
    QPainter painter(this);
    const THvbsSkinData* skin = pageControl ? pageControl->SkinDataPack() : nullptr;
    const TElementSkin* element = ElementSkin(skin, kElementFond);
    const QRect source = element ? element->Zone(QStringLiteral("normal")) : QRect();
    // Falls back to a plain fill when the element is missing, its zone is empty or its image index
    // is out of range. Since ElementSkin returns null without a skin, skin is non-null whenever
    // element is.
    if (!element || source.isEmpty() || element->Image < 0 || element->Image >= skin->Images().size()) {
        painter.fillRect(rect(), CouleurQt(pageControl ? pageControl->CouleurFond() : clBtnFace));
        return;
    }
    // The skin's background picture, tiled.
    painter.drawTiledPixmap(rect(), QPixmap::fromImage(skin->Images()[element->Image].copy(source)));
}

void THvbsSkinTabSheet::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    // Enabling or disabling a sheet changes its tab's text colour, and the control draws that
    // text.
    if (evenement->type() == QEvent::EnabledChange)
        if (auto* pageControl = PageControl()) pageControl->update();
}

// Page control

THvbsSkinPageControl::THvbsSkinPageControl(QWidget* parent)
    : QWidget(parent), TAvecBSSkinnable(this, this), TAvecArrondi(this), FCouleurFond(clBtnFace),
      FCouleurTexteDesactiveSelection(clGrayText), FCouleurTexteDesactive(clGrayText) {
    // Focus changes how the selected tab is drawn. Mouse tracking lets hover work with no button
    // held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    THvCustomArrondi& arrondi = Arrondi();
    // The radius and rounded corners are the control's own, not inherited from its parent; the
    // top-left corner stays square.
    arrondi.SetParentRayonCourbure(false);
    arrondi.SetParentCoinsArrondis(false);
    arrondi.SetRayonCourbure(FHvRayonCourbure);
    arrondi.SetCoinsArrondis(akBasGauche | akHautDroit | akBasDroit);
    arrondi.SetBordure(true);
    arrondi.SetLargeurBordure(kLargeurBordure);
    arrondi.SetMAJRegion(true);
    // Loading skin data resets the colours from the skin's colour set.
    SetOnInitialiseSkinData([this](THvbsSkinData* skin) { InitialiserCouleurs(skin->SkinJeuxCouleurs()); });

    FPanneauDefilement = new QWidget(this);
    auto* disposition = new QHBoxLayout(FPanneauDefilement);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    // The left button steps -1 and the right +1. The init-capture copies the step into the lambda,
    // since structured bindings cannot be captured directly before C++20.
    for (const auto& [sens, pas] : {std::pair{Qt::LeftArrow, -1}, std::pair{Qt::RightArrow, 1}}) {
        auto* bouton = new QToolButton(FPanneauDefilement);
        bouton->setArrowType(sens);
        bouton->setFixedWidth(kLargeurBoutonDefilement);
        bouton->setFocusPolicy(Qt::NoFocus);
        connect(bouton, &QToolButton::clicked, this, [this, pas = pas] { Defiler(pas); });
        disposition->addWidget(bouton);
    }
    // Hidden until DisposerPages finds the tabs wider than the control.
    FPanneauDefilement->hide();
}

THvbsSkinPageControl::~THvbsSkinPageControl() = default;

void THvbsSkinPageControl::SetSkinDataPack(THvbsSkinData* skinData) {
    // A skin changes the tab font and height, so the layout is redone.
    FSkinData = skinData;
    DisposerPages();
    update();
}

bool THvbsSkinPageControl::AvecSkin() const { return FSkinData != nullptr; }

THvbsSkinTabSheet* THvbsSkinPageControl::AjouterPage(const QString& libelle) {
    auto* page = new THvbsSkinTabSheet(this, libelle);
    FPages.append(page);
    // The first page added becomes the selected one.
    if (FTabIndex < 0) FTabIndex = 0;
    DisposerPages();
    update();
    return page;
}

void THvbsSkinPageControl::SupprimerPage(int index) {
    if (index < 0 || index >= FPages.size()) return;
    delete FPages.takeAt(index);
    // The selection is clamped to the new last page: with 3 pages and tab 2 selected, deleting tab
    // 2 selects tab 1, and deleting the only page leaves -1. The hover is cleared because indices
    // shift.
    if (FTabIndex >= FPages.size()) FTabIndex = int(FPages.size()) - 1;
    FSurvol = -1;
    DisposerPages();
    update();
}

THvbsSkinTabSheet* THvbsSkinPageControl::Page(int index) const {
    return index >= 0 && index < FPages.size() ? FPages[index] : nullptr;
}

void THvbsSkinPageControl::SetTabIndex(int index) {
    // Out-of-range indices are ignored; the hover is cleared because the tabs are redrawn.
    if (index < 0 || index >= FPages.size()) return;
    FTabIndex = index;
    FSurvol = -1;
    DisposerPages();
    update();
}

void THvbsSkinPageControl::SetHvMode(bool mode) {
    FHvMode = mode;
    update();
}

void THvbsSkinPageControl::SetHvRayonCourbure(int rayon) {
    FHvRayonCourbure = rayon;
    Arrondi().SetRayonCourbure(rayon);
    // The sheets' minimum border depends on the radius, so each current width is applied again to
    // meet the new minimum. Through std::max, a width can only grow here.
    for (THvbsSkinTabSheet* page : std::as_const(FPages)) page->SetBorderWidth(page->BorderWidth());
    update();
}

void THvbsSkinPageControl::InitialiserCouleurs(const TJeuxCouleurs& jeu) {
    FCouleurFond = jeu.CouleurLight;
    FCouleurBordure = jeu.CouleurFoncee;
    FCouleurOnglet = jeu.CouleurMoyen1;
    FCouleurTexteDesactiveSelection = jeu.CouleurMoyen1;
    FCouleurTexteDesactive = jeu.CouleurFoncee;
    // The scroll panel is filled with the background colour so the tabs behind it do not show
    // through.
    QPalette palette = FPanneauDefilement->palette();
    palette.setColor(QPalette::Window, CouleurQt(FCouleurFond));
    FPanneauDefilement->setPalette(palette);
    FPanneauDefilement->setAutoFillBackground(true);
    GetCouleurBordure().SetCouleurActive(FCouleurBordure);
    GetCouleurBordure().SetCouleurInactive(FCouleurBordure);
    update();
}

QFont THvbsSkinPageControl::PoliceOnglets() const {
    // Uses the widget's font when skin fonts are off, Arial at 12 px without kerning when the skin
    // gives no tab font, and otherwise the skin font at its point height converted to pixels plus
    // 2.
    if (!GetUseSkinFont()) return font();
    const TElementSkin* element = ElementSkin(FSkinData, kElementOnglet);
    if (!FSkinData || !element || !element->Police) {
        QFont arial(QStringLiteral("Arial"));
        arial.setPixelSize(12);
        arial.setKerning(false);
        return arial;
    }
    const TPoliceSkin& p = *element->Police;
    QFont police = PolicePoints(p.Nom, p.Hauteur,
                                (p.Gras ? fsBold : 0) | (p.Italique ? fsItalic : 0) | (p.Souligne ? fsUnderline : 0));
    police.setPixelSize(PixelsDePoints(p.Hauteur) + 2);
    return police;
}

int THvbsSkinPageControl::HauteurOnglets() const {
    const TElementSkin* element = ElementSkin(FSkinData, kElementOnglet);
    // The skin-font height uses the points converted to pixels plus 6, without the +2 given to the
    // font itself.
    if (GetUseSkinFont() && element && element->Police) return 6 + PixelsDePoints(element->Police->Hauteur);
    return QFontMetrics(PoliceOnglets()).height() + 6;
}

int THvbsSkinPageControl::LargeurOnglet(int index) const {
    QFont gras = PoliceOnglets();
    // Measured in bold, the widest a caption is ever drawn.
    gras.setBold(true);
    return QFontMetrics(gras).horizontalAdvance(FPages[index]->Caption()) + kMargeTexteOnglet;
}

bool THvbsSkinPageControl::BoutonsDefilementVisibles() const { return FPanneauDefilement->isVisibleTo(this); }

QRect THvbsSkinPageControl::TabRect(int index) const {
    // Tabs before FPremier are scrolled out and get an empty rectangle. Example: with widths 50
    // and 60 and FPremier 0, tab 2 starts at x = 110.
    if (index < FPremier || index >= FPages.size()) return {};
    int x = 0;
    for (int i = FPremier; i < index; ++i) x += LargeurOnglet(i);
    return {x, 0, LargeurOnglet(index), HauteurOnglets()};
}

QRect THvbsSkinPageControl::DisplayRect() const {
    const int h = HauteurOnglets();
    // The area below the strip; its height never goes below 0.
    return {0, h, width(), std::max(0, height() - h)};
}

void THvbsSkinPageControl::DisposerPages() {
    // Scroll buttons when the tabs do not fit on one line.
    int total = 0;
    for (int i = 0; i < FPages.size(); ++i) total += LargeurOnglet(i);
    const bool defiler = total > width();
    const int h = HauteurOnglets();
    if (defiler) {
        FPanneauDefilement->setGeometry(width() - 2 * kLargeurBoutonDefilement, 0, 2 * kLargeurBoutonDefilement, h);
        // The panel lies over the right end of the strip, so it is raised above it.
        FPanneauDefilement->raise();
    } else {
        // When every tab fits, scrolling is undone so no tab stays hidden on the left.
        FPremier = 0;
    }
    FPanneauDefilement->setVisible(defiler);
    const QRect zone = DisplayRect();
    for (int i = 0; i < FPages.size(); ++i) {
        THvbsSkinTabSheet* page = FPages[i];
        const int bord = page->BorderWidth();
        // Each sheet is inset by its own border width, and only the selected sheet is shown.
        page->setGeometry(zone.adjusted(bord, bord, -bord, -bord));
        page->setVisible(i == FTabIndex);
    }
}

// Example: control width 332 gives place = 300; with five tabs of 100, three fit, so two are
// hidden and FPremier stays within 0..2. Tabs are counted from the first one, whatever FPremier
// is.
void THvbsSkinPageControl::Defiler(int pas) {
    // Range: 0 to the number of tabs hidden with the first one shown.
    const int place = width() - 2 * kLargeurBoutonDefilement;
    int visibles = 0;
    for (int i = 0, x = 0; i < FPages.size(); ++i) {
        x += LargeurOnglet(i);
        if (x > place) break;
        ++visibles;
    }
    const int caches = int(FPages.size()) - visibles;
    FPremier = std::clamp(FPremier + pas, 0, std::max(0, caches));
    update();
}

int THvbsSkinPageControl::OngletEn(const QPoint& point) const {
    // A point on the scroll panel hits no tab, even though tabs lie under it.
    if (BoutonsDefilementVisibles() && FPanneauDefilement->geometry().contains(point)) return -1;
    for (int i = FPremier; i < FPages.size(); ++i)
        if (TabRect(i).contains(point)) return i;
    return -1;
}

void THvbsSkinPageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect zone = DisplayRect();
    // The sheet area is drawn first. A skin gets the rounded corners; without one, a plain frame
    // is drawn.
    if (AvecSkin()) {
        painter.fillRect(zone, CouleurQt(FCouleurFond));
        AppliquerArrondis(false, &painter, FRegionArrondi, zone);
    } else {
        painter.fillRect(zone, CouleurQt(clBtnFace));
        painter.setPen(CouleurQt(clBtnShadow));
        painter.drawRect(zone.adjusted(0, 0, -1, -1));
    }
    if (FPages.isEmpty()) return;
    // Pack mode draws only the tabs; it does not fill the strip first.
    if (!FHvMode) {
        for (int i = FPremier; i < FPages.size(); ++i) PeindreOngletPack(painter, i);
        return;
    }
    // The strip, the selected tab once more on top.
    painter.fillRect(0, 0, width(), HauteurOnglets(), CouleurQt(AvecSkin() ? FCouleurFond : clBtnFace));
    for (int i = FPremier; i < FPages.size(); ++i) PeindreOngletHv(painter, i);
    // The selected tab is drawn again last so its rounded end overlaps its neighbours'. It is
    // skipped when it is scrolled out.
    if (FTabIndex >= FPremier) PeindreOngletHv(painter, FTabIndex);
}

void THvbsSkinPageControl::PeindreOngletHv(QPainter& painter, int index) const {
    const QRect r = TabRect(index);
    const int w = r.width();
    const int h = r.height();
    const int rayon = FHvRayonCourbure;
    if (w <= 0 || h <= 0) return;
    const bool selectionne = index == FTabIndex;
    // With a skin, the selected tab uses the border colour and the others the tab colour. Without
    // one, the selected tab's colour depends on focus, the hovered tab uses the hover colour, and
    // the others the button face.
    TColor couleur;
    if (AvecSkin())
        couleur = selectionne ? FCouleurBordure : FCouleurOnglet;
    else if (selectionne)
        couleur = hasFocus() ? kCouleurSelectionFocus : kCouleurSurvol;
    else
        couleur = index == FSurvol ? kCouleurSurvol : clBtnFace;
    // Drawn off-screen on the background colour, so the corner outside the shape matches the
    // strip.
    QImage onglet(w, h, QImage::Format_RGB32);
    onglet.fill(CouleurQt(AvecSkin() ? FCouleurFond : clBtnFace));
    {
        QPainter p(&onglet);
        // A rectangle with its top-right corner rounded, clipped to the tab.
        QRegion forme(0, 0, std::max(0, w - rayon), h);
        // Example: w 80, h 20, radius 10 give a rectangle over x 0..70, an ellipse over x 60..80
        // and y 0..20, and, since 10 < 20, a block over x 70..80 and y 10..20. Only the top-right
        // corner is rounded.
        forme += QRegion(w - 2 * rayon, 0, 2 * rayon, 2 * rayon, QRegion::Ellipse);
        if (rayon < h) forme += QRegion(w - rayon, rayon, rayon, h - rayon);
        forme &= QRegion(0, 0, w, h);
        p.setClipRegion(forme);
        p.fillRect(0, 0, w, h, CouleurQt(couleur));
        p.setClipping(false);
        if (!AvecSkin() && selectionne && hasFocus()) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(QRect(QPoint(2, 2), QPoint(w - rayon - 1, h - 2 - 1)));
        }
    }
    painter.drawImage(r.topLeft(), onglet);
    // The caption on the control itself, within its tab.
    painter.save();
    // The caption is drawn on the control, clipped to its tab, and its colour is made readable
    // against the tab colour.
    painter.setClipRect(r, Qt::IntersectClip);
    painter.translate(r.topLeft());
    PeindreTexte(painter, index, QRect(0, 0, w, h), couleur);
    painter.restore();
}

void THvbsSkinPageControl::PeindreOngletPack(QPainter& painter, int index) const {
    const QRect r = TabRect(index);
    if (r.isEmpty()) return;
    const bool selectionne = index == FTabIndex;
    const bool actif = isEnabled() && FPages[index]->isEnabled();
    const TElementSkin* element = ElementSkin(FSkinData, kElementOnglet);
    // The state picks the skin picture's zone: "desactive" when the control or the sheet is
    // disabled, otherwise "actif" or "normal". A missing zone or an invalid image index falls back
    // to a plain framed rectangle.
    const QString etat = !actif ? QStringLiteral("desactive") : selectionne ? QStringLiteral("actif") : QStringLiteral("normal");
    const QRect source = element ? element->Zone(etat) : QRect();
    if (element && !source.isEmpty() && element->Image >= 0 && element->Image < FSkinData->Images().size()) {
        painter.drawImage(r, FSkinData->Images()[element->Image], source);
    } else {
        painter.fillRect(r, CouleurQt(selectionne ? clWindow : clBtnFace));
        painter.setPen(CouleurQt(clBtnShadow));
        // With 0 instead of -1, the selected tab's outline reaches one pixel lower than the
        // others'.
        painter.drawRect(r.adjusted(0, 0, -1, selectionne ? 0 : -1));
    }
    painter.save();
    painter.translate(r.topLeft());
    // No background is passed, so the skin's text colour is kept as it is.
    PeindreTexte(painter, index, QRect(0, 0, r.width(), r.height()), std::nullopt);
    painter.restore();
}

void THvbsSkinPageControl::PeindreTexte(QPainter& painter, int index, const QRect& zone,
                                        std::optional<TColor> fond) const {
    const TElementSkin* element = ElementSkin(FSkinData, kElementOnglet);
    const bool selectionne = index == FTabIndex;
    const bool actif = isEnabled() && FPages[index]->isEnabled();
    QFont police = PoliceOnglets();
    TColor couleur;
    // Order of cases: disabled first; then selected, bold, with "enfonce" when focused; then
    // hovered, bold, with "survol" falling back to "actif"; otherwise "normal".
    if (!actif) {
        couleur = selectionne ? FCouleurTexteDesactiveSelection : FCouleurTexteDesactive;
    } else if (selectionne) {
        couleur = hasFocus() ? CouleurTexteSkin(element, QStringLiteral("enfonce"))
                             : CouleurTexteSkin(element, QStringLiteral("actif"));
        police.setBold(true);
    } else if (index == FSurvol) {
        couleur = CouleurTexteSkin(element, QStringLiteral("survol"), QStringLiteral("actif"));
        police.setBold(true);
    } else {
        couleur = CouleurTexteSkin(element, QStringLiteral("normal"));
    }
    // The skin's colour where it reads on the tab, else black or white.
    if (actif && fond) couleur = TUtilitairesCouleur::CouleurTexteLisible(*fond, couleur);
    painter.setFont(police);
    painter.setPen(CouleurQt(couleur));
    painter.drawText(zone, Qt::AlignCenter | Qt::TextSingleLine, FPages[index]->Caption());
}

void THvbsSkinPageControl::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    // The size changed, so the rounded-corner region is rebuilt, and the sheets and scroll buttons
    // are placed again.
    SetMAJRegion(true);
    DisposerPages();
}

void THvbsSkinPageControl::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton)
        if (const int index = OngletEn(evenement->position().toPoint()); index >= 0) SetTabIndex(index);
    QWidget::mousePressEvent(evenement);
}

void THvbsSkinPageControl::mouseMoveEvent(QMouseEvent* evenement) {
    const int index = OngletEn(evenement->position().toPoint());
    // Repaints only when the hovered tab changes, not on every move.
    if (index != FSurvol) {
        FSurvol = index;
        update();
    }
    QWidget::mouseMoveEvent(evenement);
}

void THvbsSkinPageControl::leaveEvent(QEvent* evenement) {
    FSurvol = -1;
    update();
    QWidget::leaveEvent(evenement);
}

void THvbsSkinPageControl::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    // A new font changes the tab widths and height.
    if (evenement->type() == QEvent::FontChange) DisposerPages();
}

bool THvbsSkinPageControl::event(QEvent* evenement) {
    // Background erasing and a new container take the container's skin data.
    if (evenement->type() == QEvent::Paint || evenement->type() == QEvent::ParentChange)
        Skinnable().InitSiNecessaire();
    // Focus changes the selected tab's colour and its text colour, so the control is repainted.
    if (evenement->type() == QEvent::FocusIn || evenement->type() == QEvent::FocusOut) update();
    return QWidget::event(evenement);
}
