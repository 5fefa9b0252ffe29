/*
 * Widens a plain tab for a work group's control. When the tab is current, its width makes room for
 * the display buttons and its hit region stops at the caption. Otherwise it draws a small square
 * per visible display. Painting adds a left separator line and, under the selected button, a light
 * strip.
 */
#include "Ihm/Onglets/GraphicOnglet.h"

#include "Ihm/Affichages/CollectionAffichage.h"
#include "Ihm/Affichages/GroupeDeTravail.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Onglets/FlatBoutonImageOptim.h"
#include "Ihm/Onglets/ControleOngletsEtAffichages.h"
#include "Ihm/Regions/RegionArrondie.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TGraphicOnglet::TGraphicOnglet(THvControleOngletsEtAffichages& controle, TObjetAffichage& objet)
    : TGraphicTab(controle, objet), FControleOnglets(controle) {}

int TGraphicOnglet::NombreAffichagesVisibles() const {
    // With no child collection, the count is zero.
    return Objet().Enfants() ? Objet().Enfants()->NombreVisibles() : 0;
}

int TGraphicOnglet::LargeurBase(int modeLibelle) const { return TGraphicTab::Largeur(modeLibelle); }

int TGraphicOnglet::Largeur(int modeLibelle) const {
    const int base = LargeurBase(modeLibelle);
    const int n = NombreAffichagesVisibles();
    const THvControleCollectionAffichage& controle = Controle();
    // Only a tab that is both current and enabled gets button room. For example, a base of 60 with
    // three displays gives 60 + 54 + 40 = 154.
    if (Objet().EstCourant() && isEnabled()) return base + 18 * n + (n > 0 ? 10 * n + 10 : 0);
    // For example, with a radius of 5, a margin of 6 and three displays: 5 + 12 + 21 - 2 = 36, so
    // a base of 40 wins.
    return std::max(base, controle.RayonCourbure + 2 * controle.MargeTexte + 7 * n - 2);
}

QRegion TGraphicOnglet::CreerRegion() const {
    const int w = width(), h = height(), r = Controle().RayonCourbure;
    // For example, with w 80, h 21 and r 5: a rectangle up to x 75, a rounded top corner across x
    // 70 to 80, and below y 5 a block from 75 to 80.
    QRegion region = QRegion(0, 0, std::max(0, w - r), h) | RegionRectangleArrondi(w - 2 * r, 0, w, 2 * r, 2 * r, 2 * r);
    if (r < h) region |= QRegion(w - r, r, r, h - r);
    return region;
}

bool TGraphicOnglet::DansRegion(const QPoint& point) const {
    // The current tab leaves the rest of its width to its display buttons.
    if (Objet().EstCourant() && point.x() >= LargeurBase(Controle().ModeLibelle())) return false;
    return TGraphicTab::DansRegion(point);
}

QColor TGraphicOnglet::CouleurSurvol() const { return CouleurQt(Controle().CouleurNonSelectionne); }

QPoint TGraphicOnglet::PositionMenu() const { return TGraphicTab::PositionMenu() + QPoint(0, 5); }

void TGraphicOnglet::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    PeindreForme(peintre);
    const TJeuxCouleurs jeu = FControleOnglets.JeuCouleurs();
    const int h = height();
    const bool ligneGauche = [&] {
        // A current tab gets the line only when it is inactive and no placement is running. Any
        // other tab gets it unless it is first or follows a current, active tab.
        if (Objet().EstCourant()) return !FControleOnglets.PlacementEnCours() && !Objet().Actif();
        const std::vector<TGraphicTab*>& onglets = Controle().Onglets();
        const auto it = std::find(onglets.begin(), onglets.end(), this);
        if (it == onglets.begin() || it == onglets.end()) return false;
        const TGraphicTab* precedent = *(it - 1);
        return !(precedent->Objet().EstCourant() && precedent->Objet().Actif());
    }();
    if (ligneGauche) peintre.fillRect(0, 0, 2, h, CouleurQt(jeu.CouleurFoncee));
    if (!Objet().EstCourant()) {
        const QColor carre = CouleurQt(Objet().Actif() ? jeu.CouleurFoncee : jeu.CouleurLegere);
        // The squares are 5 px with a 7 px pitch, starting at margin + 2 and 7 px above the
        // bottom. They are dark for an active node and light otherwise.
        for (int i = 0, n = NombreAffichagesVisibles(); i < n; ++i)
            peintre.fillRect(Controle().MargeTexte + 2 + 7 * i, h - 7, 5, 5, carre);
    } else if (!FControleOnglets.PlacementEnCours()) {
        if (const QWidget* bouton = FControleOnglets.BoutonSelectionne()) {
            // The button's geometry is in control coordinates, so it is moved into this tab's
            // coordinates.
            const QRect zone = bouton->geometry().translated(-pos());
            peintre.fillRect(QRect(QPoint(zone.left() - 4, zone.top() - 2), QPoint(zone.right() + 4, h - 1)),
                             CouleurQt(jeu.CouleurLight));
        }
    }
    PeindreLibelle(peintre);
}
