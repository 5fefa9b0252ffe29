#pragma once
// A tab of a work group's tab control: wider than a plain tab, to hold the
// buttons of its displays when it is current, or a small square per display
// when it is not.

#include "Ihm/Onglets/GraphicTab.h"

class THvControleOngletsEtAffichages;

class TGraphicOnglet : public TGraphicTab {
public:
    TGraphicOnglet(THvControleOngletsEtAffichages& controle, TObjetAffichage& objet);

    // The plain tab's width: the caption and its margins, at least 40.
    int LargeurBase(int modeLibelle) const;
    int Largeur(int modeLibelle) const override;
    QRegion CreerRegion() const override;
    bool DansRegion(const QPoint& point) const override;

protected:
    QColor CouleurSurvol() const override;
    QPoint PositionMenu() const override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    int NombreAffichagesVisibles() const;
    THvControleOngletsEtAffichages& FControleOnglets;
};
