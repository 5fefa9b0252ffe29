/*
 * Extends the tab row for a work group. Each tab is a TGraphicOnglet, and the current TOnglet gets
 * one image button per visible display. Activation deletes the old buttons and creates new ones,
 * then PlacerAffichages moves them to the right of the tab's caption. FPlacement blocks re-entry
 * and refuses tab activation while the buttons are placed. A button click goes through
 * CliquerBouton, which asks the query handler and activates the display; if that fails, it
 * restores the buttons' down states. paintEvent draws two bands under the tabs and triangles
 * marking the selected and hovered buttons.
 */
#include "Ihm/Onglets/ControleOngletsEtAffichages.h"

#include "Ihm/Affichages/Affichage.h"
#include "Ihm/Affichages/Affichages.h"
#include "Ihm/Affichages/GroupeDeTravail.h"
#include "Ihm/Affichages/Onglet.h"
#include "Ihm/Affichages/Onglets.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Onglets/FlatBoutonImageOptim.h"
#include "Ihm/Onglets/GraphicOnglet.h"
#include "Ihm/Regions/RegionArrondie.h"
#include "Objets/Outils/Minuteurs.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

THvControleOngletsEtAffichages::THvControleOngletsEtAffichages(QWidget* parent)
    : THvControleCollectionAffichage(parent) {
    // The base constructor ran only the base InitialiserCouleursPolices and SetHauteurOnglet, so
    // both are called again here with this class's values.
    MargeTexte = 6;
    RayonCourbure = 5;
    Chevauchement = 0;
    InitialiserCouleursPolices();
    // 21 plus SurHauteur 18 gives a control 39 px high.
    SetHauteurOnglet(21);
}

THvControleOngletsEtAffichages::~THvControleOngletsEtAffichages() = default;

void THvControleOngletsEtAffichages::InitialiserCouleursPolices() {
    THvControleCollectionAffichage::InitialiserCouleursPolices();
    CouleurPoliceSelection = Qt::white;
    CouleurPoliceSurvol = Qt::black;
    // The disabled caption colour comes from the group's light colour only when there is a group.
    if (FGroupe) CouleurPoliceDesactivee = CouleurQt(FGroupe->JeuCouleurs().CouleurLegere);
}

TJeuxCouleurs THvControleOngletsEtAffichages::JeuCouleurs() const {
    return FGroupe ? FGroupe->JeuCouleurs() : JeuxCouleursPredefinis()[kJeuSouris];
}

void THvControleOngletsEtAffichages::SetOnglets(TOnglets* onglets) {
    // The group is the collection's owner, and only when that owner is a TGroupeDeTravail. Without
    // one, the current colours are kept.
    FGroupe = onglets ? dynamic_cast<TGroupeDeTravail*>(onglets->Owner()) : nullptr;
    if (FGroupe) {
        const TJeuxCouleurs& jeu = FGroupe->JeuCouleurs();
        CouleurPoliceDesactivee = CouleurQt(jeu.CouleurLegere);
        Couleur = jeu.CouleurMoyen1;
        CouleurNonSelectionne = jeu.CouleurMoyen1;
    }
    // The previous collection's buttons go before its tabs are rebuilt.
    LibererBoutons();
    SetCollection(onglets);
}

TGraphicTab* THvControleOngletsEtAffichages::CreerOnglet(TObjetAffichage& objet) {
    return new TGraphicOnglet(*this, objet);
}

std::vector<THvFlatBoutonImageOptim*> THvControleOngletsEtAffichages::Boutons() const {
    std::vector<THvFlatBoutonImageOptim*> boutons;
    for (const auto& bouton : FBoutons)
        if (bouton) boutons.push_back(bouton);
    return boutons;
}

QWidget* THvControleOngletsEtAffichages::BoutonSelectionne() const {
    for (const auto& bouton : FBoutons)
        if (bouton && bouton->Affichage().EstCourant()) return bouton;
    return nullptr;
}

bool THvControleOngletsEtAffichages::RequeteActivation(TGraphicTab& onglet) {
    // While buttons are being placed, no tab can be activated.
    return !FPlacement && THvControleCollectionAffichage::RequeteActivation(onglet);
}

void THvControleOngletsEtAffichages::LibererBoutons() {
    std::vector<QPointer<THvFlatBoutonImageOptim>> boutons;
    // FBoutons is emptied before any button is hidden or scheduled for deletion.
    boutons.swap(FBoutons);
    // A button may be the one being clicked: it goes once its event is over.
    for (const auto& bouton : boutons)
        if (bouton) {
            bouton->hide();
            bouton->deleteLater();
        }
}

void THvControleOngletsEtAffichages::Activation(TGraphicTab& onglet, bool immediat) {
    THvControleCollectionAffichage::Activation(onglet, immediat);
    // The page handler may rebuild the tabs and delete this one.
    const QPointer<TGraphicTab> garde(&onglet);
    for (const auto& bouton : FBoutons)
        if (bouton) bouton->hide();
    auto* tab = dynamic_cast<TOnglet*>(&onglet.Objet());
    // The handler is told about the tab's current display only if the tab has one.
    if (tab && OnAffichageActivate && tab->Affichages().AffichageCourant())
        SansException([&] { OnAffichageActivate(this, *tab->Affichages().AffichageCourant()); });
    LibererBoutons();
    // If the tab has gone, or its node is not a TOnglet, the row is left without buttons.
    if (!garde || !tab) return;
    TAffichages& affichages = tab->Affichages();
    for (int i = 0; i < affichages.Nombre(); ++i) {
        TAffichage& affichage = *affichages.Affichage(i);
        if (!affichage.Visible()) continue;
        auto* bouton = new THvFlatBoutonImageOptim(this, affichage);
        // x stays 0 until PlacerAffichages runs. The button is centred on (tab height + 5) / 2
        // below the tab's top. For example, with a tab at y 3, 21 high, and a 16 px button: 3 + 13
        // - 8 = 8.
        bouton->move(0, onglet.y() + (onglet.height() + 5) / 2 - bouton->height() / 2);
        // This filter feeds FBoutonSurvole for the hover triangle.
        bouton->installEventFilter(this);
        bouton->SurClic = [this, bouton] { CliquerBouton(*bouton); };
        FBoutons.emplace_back(bouton);
    }
    // The current tab's width depends on its display count, so the row is laid out again before
    // the buttons are placed.
    Disposer();
    PlacerAffichages(immediat);
}

void THvControleOngletsEtAffichages::OrdonnerOnglets() {
    THvControleCollectionAffichage::OrdonnerOnglets();
    // The buttons lie over their tab.
    for (THvFlatBoutonImageOptim* bouton : Boutons()) bouton->raise();
}

void THvControleOngletsEtAffichages::PlacerAffichages(bool immediat) {
    TGraphicTab* onglet = OngletCourant();
    // Placement never re-enters, and needs an enabled current tab in an enabled control.
    if (FPlacement || !onglet || !isEnabled() || !onglet->isEnabled()) return;
    FPlacement = true;
    // The pauses may let the control be deleted before they end.
    const QPointer<THvControleOngletsEtAffichages> garde(this);
    auto* graphicOnglet = static_cast<TGraphicOnglet*>(onglet);
    // For example, a tab at x 8 with a base width of 60 puts the first button at 78, and each next
    // button 10 px after the previous one.
    int x = onglet->x() + graphicOnglet->LargeurBase(ModeLibelle()) + 10;
    for (const THvFlatBoutonImageOptim* copie : Boutons()) {
        const QPointer<THvFlatBoutonImageOptim> bouton(const_cast<THvFlatBoutonImageOptim*>(copie));
        if (!immediat) {
            // The buttons slide out one after the other.
            IFabriqueMinuteurs& fabrique = FFabrique ? *FFabrique : FabriqueMinuteursSysteme();
            // The predicate never holds, so each call is only a pause before one more button
            // appears.
            fabrique.AttendreQue([] { return false; }, 10);
            // If the control has gone, it returns at once. A button deleted during the pause is
            // skipped.
            if (!garde) return;
            if (!bouton) continue;
        }
        bouton->move(x, bouton->y());
        bouton->raise();
        bouton->show();
        bouton->setEnabled(onglet->isEnabled());
        bouton->update();
        x += bouton->width() + 10;
    }
    // Tabs are repainted too, because their drawing depends on PlacementEnCours.
    FPlacement = false;
    update();
    for (TGraphicTab* o : Onglets()) o->update();
}

void THvControleOngletsEtAffichages::CliquerBouton(THvFlatBoutonImageOptim& bouton) {
    TAffichage& affichage = bouton.Affichage();
    const QPointer<THvControleOngletsEtAffichages> garde(this);
    bool accepter = true;
    if (OnQueryPageActivate) {
        bool repondu = false;
        SansException([&] {
            OnQueryPageActivate(this, affichage, accepter);
            repondu = true;
        });
        // The same rule as RequeteActivation applies: a handler that does not finish refuses the
        // click.
        accepter = accepter && repondu;
    }
    bool active = false;
    if (accepter) SansException([&] { active = affichage.Activer(false, 0); });
    if (!garde) return;
    if (active) {
        if (OnAffichageActivate) SansException([&] { OnAffichageActivate(this, affichage); });
    } else {
        // The button group may already show the clicked button as down, so every button is set
        // back to match its display's current state.
        RemettreBoutonCourant();
    }
    update();
    for (TGraphicTab* o : Onglets()) o->update();
}

void THvControleOngletsEtAffichages::RemettreBoutonCourant() {
    for (const auto& bouton : FBoutons)
        if (bouton) bouton->SetDown(bouton->Affichage().EstCourant());
}

bool THvControleOngletsEtAffichages::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::Enter || evenement->type() == QEvent::Leave) {
        // An Enter sets the hovered button and a Leave clears it, whichever button it comes from.
        FBoutonSurvole = evenement->type() == QEvent::Enter ? qobject_cast<QWidget*>(objet) : nullptr;
        update();
    }
    // Events are never consumed here.
    return THvControleCollectionAffichage::eventFilter(objet, evenement);
}

namespace {

// A band from x = 8 to the width less 8, its right end rounded.
void PeindreBandeOnglets(QPainter& peintre, int largeur, int y, int hauteur, const QColor& couleur) {
    // For example, with a width of 300 and a height of 15, the rectangle runs from 8 to 285 and
    // the rounded part from 277 to 292. Their union hides the join.
    const QRegion bande = QRegion(8, y, std::max(0, largeur - 16 - hauteur / 2), hauteur) |
                          RegionRectangleArrondi(largeur - 8 - hauteur, y, largeur - 8, y + hauteur, hauteur, hauteur);
    for (const QRect& r : bande) peintre.fillRect(r, couleur);
}

void PeindreTriangleAffichage(QPainter& peintre, const QRect& bouton, int h, const QColor& couleur) {
    QPainterPath triangle;
    // The triangle's top edge is 17 px long at h - 10, under the button's left side. Its apex is
    // at the button's centre, on h - 1.
    triangle.moveTo(bouton.left() + 1, h - 10);
    triangle.lineTo(bouton.left() + 18, h - 10);
    triangle.lineTo(bouton.center().x(), h - 1);
    triangle.closeSubpath();
    peintre.fillPath(triangle, couleur);
}

}  // namespace

void THvControleOngletsEtAffichages::paintEvent(QPaintEvent* evenement) {
    THvControleCollectionAffichage::paintEvent(evenement);
    QPainter peintre(this);
    const TJeuxCouleurs jeu = JeuCouleurs();
    const int w = width(), h = height();
    // For a height of 39, the dark band covers y 14 to 29 and the light band covers 29 to 39.
    PeindreBandeOnglets(peintre, w, h - 25, 15, CouleurQt(jeu.CouleurFoncee));
    PeindreBandeOnglets(peintre, w, h - 10, 10, CouleurQt(jeu.CouleurLight));
    // While buttons are being placed, no selection or hover marker is drawn.
    if (FPlacement) return;
    if (const QWidget* selection = BoutonSelectionne()) {
        const QRect zone = selection->geometry();
        // A light strip reaches 4 px past each side of the selected button, from h - 15 to h - 6.
        peintre.fillRect(QRect(QPoint(zone.left() - 4, h - 15), QPoint(zone.right() + 4, h - 6)), CouleurQt(jeu.CouleurLight));
        PeindreTriangleAffichage(peintre, zone, h, CouleurQt(jeu.CouleurFoncee));
    }
    if (FBoutonSurvole && FBoutonSurvole->isVisible())
        PeindreTriangleAffichage(peintre, FBoutonSurvole->geometry(), h, CouleurQt(jeu.CouleurFoncee));
}
