/*
 * Lays out the relay's connected-users panel: a skinned title band above a plain panel that holds
 * the list of a hidden connected-users frame. The frame's data source is the server action built
 * from the context's server. The constructor builds the widgets and then moves the list into the
 * panel. Each resize places the title, the panel and the list, then widens the "Poste" column.
 */
#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateursConnectesServeur.h"

#include "RelaisIhm/UtilisateursConnectes/ActionUtilisateursConnectesServeur.h"

#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"

namespace {

constexpr int kHauteurTitreUtilisateurs = 22;
constexpr int kEcartTitreListeUtilisateurs = 6;
constexpr qint32 kLargeurMinPosteUtilisateurs = 100;

}  // namespace

TFrameUtilisateursConnectesServeur::TFrameUtilisateursConnectesServeur(QWidget* parent,
                                                                       const TContextePanneau& contexte)
    : THvSkinFrame(parent, contexte.Skin),
      FTitre(new THvSkinPanelTitre(this)),
      FPanelListe(new QWidget(this)),
      FFrame(new TFrameUtilisateurConnecte(this, contexte.Skin)) {
    FTitre->setObjectName(QStringLiteral("PanelTitreConnections"));
    if (contexte.Skin) FTitre->SetHvSkinData(contexte.Skin);
    FTitre->SetCaption(UtilisateursConnectes_RS_TitreListe.Texte());
    FPanelListe->setObjectName(QStringLiteral("PanelListe"));
    FFrame->hide();
    FFrame->SetAction(CreerRef<TActionUtilisateursConnectesServeur>(contexte.Serveur, false));
    // Reparenting a widget hides it, so the list has to be shown again on the next line.
    FFrame->ListeConnections().setParent(FPanelListe);
    FFrame->ListeConnections().show();
    Loaded();
}

TFrameUtilisateursConnectesServeur::~TFrameUtilisateursConnectesServeur() = default;

void TFrameUtilisateursConnectesServeur::resizeEvent(QResizeEvent* evenement) {
    THvSkinFrame::resizeEvent(evenement);
    FTitre->setGeometry(0, 0, width(), kHauteurTitreUtilisateurs);
    // The panel starts 6 pixels below the title's bottom edge. With a 22-pixel title (bottom 21)
    // it starts at y 28, and its height stays at 0 when the frame is under 28 pixels high.
    FPanelListe->setGeometry(FTitre->x(), FTitre->geometry().bottom() + 1 + kEcartTitreListeUtilisateurs,
                             FTitre->width(),
                             std::max(0, height() - (FTitre->geometry().bottom() + 1 + kEcartTitreListeUtilisateurs)));
    THvSkinListe& liste = FFrame->ListeConnections();
    liste.setGeometry(FPanelListe->rect());
    const qint32 poste = liste.Liste().NumeroColonne(QStringLiteral("Poste"));
    // The "Poste" column takes its fitted width, but never less than 100 pixels.
    liste.Liste().SetLargeurColonne(poste, std::max(kLargeurMinPosteUtilisateurs, liste.LargeurAjusteeColonne(poste)));
}
