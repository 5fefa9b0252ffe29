#pragma once
// The out-of-school connection frame: the address, TCP port and
// description of two establishments, each with its "Se connecter". What is
// typed is stored in the list of known servers and saved as soon as an edit
// is left.

#include "RelaisIhm/CadresConnexion/EcranConnexion.h"

#include "Ihm/PanneauxSkin/SkinFrame.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Relais/Interfaces/GestionClient.h"

#include <array>

class THvbsSkinButton;
class THvbsSkinEdit;
class THvLabel;

ORVO_CHAINE_RESSOURCE(CadreHorsEtablissement, Commentaire,
                      u"Coordonnées des serveurs auxquels vous souhaitez vous connecter")
ORVO_CHAINE_RESSOURCE(CadreHorsEtablissement, Premier, u"Premier établissement")
ORVO_CHAINE_RESSOURCE(CadreHorsEtablissement, Deuxieme, u"Deuxième établissement")
ORVO_CHAINE_RESSOURCE(CadreHorsEtablissement, Adresse, u"Adresse IP ou nom de domaine")
ORVO_CHAINE_RESSOURCE(CadreHorsEtablissement, PortTcp, u"Port TCP")
ORVO_CHAINE_RESSOURCE(CadreHorsEtablissement, Description, u"Description")
ORVO_CHAINE_RESSOURCE(CadreHorsEtablissement, SeConnecter, u"Se connecter")

class TFrameParamConnexionHorsEtab : public THvSkinFrame, public IAvecGestionClient, public IActualisableClient {
public:
    // One establishment's controls (index 0 for the first).
    struct TEtablissement {
        THvLabel* Titre = nullptr;
        THvbsSkinEdit* EditAdresseIP = nullptr;
        THvbsSkinEdit* EditPortTCP = nullptr;
        THvbsSkinEdit* EditDescription = nullptr;
        THvbsSkinButton* ButtonConnecter = nullptr;
    };

    TFrameParamConnexionHorsEtab(QWidget* parent, IEcranConnexion& ecran);

    void SetGestionClient(IGestionClient* gestionClient) override { FGestionClient = gestionClient; }
    void Actualiser() override {}
    void ActualiserEtats() override {}
    void Reconstruire() override { Remplir(); }

    void Remplir();
    void ActualiserBoutons();
    void EnregistrerEtablissements();
    // "Se connecter" of establishment 1 or 2.
    void Connecter(int numero);

    THvLabel* LabelCommentaire() const { return FCommentaire; }
    const TEtablissement& Etablissement(int numero) const { return FEtablissements[size_t(numero - 1)]; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Construire();

    Ref<IGestionClient> FGestionClient;
    THvLabel* FCommentaire = nullptr;
    std::array<TEtablissement, 2> FEtablissements;
};
