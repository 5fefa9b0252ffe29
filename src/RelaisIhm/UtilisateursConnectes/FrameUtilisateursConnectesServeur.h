#pragma once
// The main window's first panel: the relay's peers under the title "Liste
// des utilisateurs connectés", listed by the connected-users list over the
// relay's door to its listening side (present clients included).

#include "RelaisIhm/AffichagesTemporaires/AffichageTemporaire.h"
#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateurConnecte.h"

class THvSkinPanelTitre;

class TFrameUtilisateursConnectesServeur : public THvSkinFrame, public IAffichageTemporaire {
public:
    TFrameUtilisateursConnectesServeur(QWidget* parent, const TContextePanneau& contexte);
    ~TFrameUtilisateursConnectesServeur() override;

    void Actualiser() override { FFrame->Actualiser(); }

    TFrameUtilisateurConnecte& FrameListe() { return *FFrame; }
    THvSkinPanelTitre& PanelTitreConnections() { return *FTitre; }
    QWidget& PanelListe() { return *FPanelListe; }

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    THvSkinPanelTitre* FTitre;
    QWidget* FPanelListe;
    TFrameUtilisateurConnecte* FFrame;  // hidden: its list lives in PanelListe
};
