#pragma once
// The panel "Paramètres de sécurité" of the relay's main window: the
// security level on a four-step slider, the management mode, the
// application filtering and the four address lists, edited only while the
// relay's server is stopped. Every change sends the whole parameters text
// to the security service at once, which applies and stores it. The second
// tab shows the connections the security follows (the control panel).
//
// A stored text the panel cannot read (not a level from 1 to 4, a flag or
// an address that is not one) shows the creation state (level 3,
// management by prohibition, no filtering, no address) and is journalled:
// the panel opens all the same.

#include "Ihm/Dessin/Color.h"
#include "RelaisIhm/AffichagesTemporaires/AffichageTemporaire.h"
#include "RelaisIhm/FenetreParametresSecurite/EnregistrementParametreSecuriteClientServeur.h"

#include "Ihm/PanneauxSkin/SkinFrame.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <array>
#include <functional>
#include <memory>

class TFichePanneauControleSecuriteClientServeur;
class THvbsSkinPageControl;
class THvbsSkinSlider;
class THvbsSkinTabSheet;
class THvLabel;
class THvSkinCheckBox;
class THvSkinCheckBoxGroupBox;
class THvSkinGroupBox;
class THvSkinPanel;
class THvSkinPanelTitre;
class THvSkinRadioButton;
class TListeAdressesSecurite;
struct IAdminParametresSecuriteClientServeur;

ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, Titre, u"Paramètres de sécurité")
ORVO_CHAINE_RESSOURCE(FicheParametreSecurite, ParametresIllisibles,
                      u"Paramètres de sécurité illisibles : le panneau montre les réglages par défaut")

class TFicheParametreSecuriteClientServeur : public THvSkinFrame, public IAffichageTemporaire {
public:
    using TChangementParametresEvent = std::function<void(QWidget* emetteur, const QString& texte)>;

    // The security service is the registered IAdminParametresSecuriteClientServeur.
    TFicheParametreSecuriteClientServeur(QWidget* parent, const TContextePanneau& contexte);
    ~TFicheParametreSecuriteClientServeur() override;

    // Reads the parameters again; editing follows the server's state.
    void ChargerParametres();
    // The text the controls and the address table make.
    QString ProduireParametres();
    // Empty while loading, then sends each change to the service.
    TChangementParametresEvent SurChangementParametres;

    // IAffichageTemporaire
    void Actualiser() override { ChargerParametres(); }

    // The address table (tests and the gallery read it).
    TAdressesSecurite& Adresses() { return *FAdresses; }
    bool EstRazide() const { return FRazide; }
    TFichePanneauControleSecuriteClientServeur& PanneauControle() const { return *FPanneauControle; }

private:
    // Each builder makes one group of controls and answers it to be placed.
    void Construire();
    QWidget* ConstruireNiveau();
    QWidget* ConstruireGlissiereNiveau();
    QWidget* ConstruireOnglets();
    QWidget* ConstruirePrivilegiees();
    QWidget* ConstruireAdressesControlees();
    QWidget* ConstruireFiltrage();
    void ConstruireVoirLesConnexions();
    TListeAdressesSecurite* NouvelleListe(QWidget* parent, const char* nom);
    void BrancherControles();
    void InitialiserTextes();
    void DecoderParametres(const QString& texte);
    void EtatDeCreation();
    void EnregistrerParametres(const QString& texte);
    void ChangerLeNiveauDeSecurite();
    void AfficherNiveau();
    void SignalerModification();
    void Signaler();
    void AfficherListes();
    void ActualiserActivationFiltrage();
    void AutoriserModification(bool autorise);
    void PageControlSecuriteChange();
    void AfficherConnexions();
    void RafraichirConnexions();
    void NouvellePlage(quint32 genre, const QString& debut, const QString& fin);
    void SupprimerPlages(const QList<quint32>& articles);
    TColor CouleurGenre(quint32 genre) const;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    std::unique_ptr<TAdressesSecurite> FAdresses;
    Ref<IAdminParametresSecuriteClientServeur> FAdmin;
    Ref<IVueServeurRazide> FServeur;
    bool FRazide = false;
    bool FModifiable = false;
    int FOngletAffiche = -1;

    // Children of the frame.
    THvSkinPanel* ZeBPanelPrincipal = nullptr;
    THvSkinPanelTitre* ZeBPanelTitre = nullptr;
    THvSkinGroupBox* GroupBoxNiveauSecurite = nullptr;
    THvbsSkinSlider* TrackBarNiveauSecurite = nullptr;
    std::array<THvSkinPanel*, 4> FPanneauxNiveaux{};
    std::array<THvLabel*, 4> FTextesNiveaux{};
    THvLabel* LabelTitreTexteNiveauSecurite = nullptr;
    THvLabel* LabelProtectionDesIdentifiants = nullptr;
    THvLabel* LabeljournalisationSaturation = nullptr;
    THvLabel* LabelLimitationDuNombreDeTentative = nullptr;
    THvSkinPanel* ZeBPanelConteneur = nullptr;
    THvbsSkinPageControl* PageControlSecurite = nullptr;
    THvbsSkinTabSheet* TabSheetTouteConnexion = nullptr;
    THvbsSkinTabSheet* TabSheetVoirLesConnexions = nullptr;
    THvSkinGroupBox* GroupBoxPrivilegiees = nullptr;
    TListeAdressesSecurite* ZeBStringListAdressesPrivilegieesClient = nullptr;
    THvSkinCheckBoxGroupBox* GroupBoxadressetavelonnet = nullptr;
    THvLabel* LabelautoriserTavelonnet = nullptr;
    TListeAdressesSecurite* ZeBStringListSaisissezIPPosteNet = nullptr;
    THvSkinCheckBox* CheckBoxTavelonNetInterdireClient = nullptr;
    THvLabel* LabelautoriserRazide = nullptr;
    TListeAdressesSecurite* ZeBStringListSaisissezIPPosteRazide = nullptr;
    THvSkinCheckBox* CheckBoxRazideInterdireClient = nullptr;
    THvSkinGroupBox* GroupBoxAdressesControlees = nullptr;
    THvSkinRadioButton* RadioButtonadresseinterdiction = nullptr;
    THvSkinRadioButton* RadioButtonadresseautorisation = nullptr;
    TListeAdressesSecurite* ZeBStringListAdresseInterditeCLient = nullptr;
    THvSkinPanel* PanelVoirLesConnexions = nullptr;
    TFichePanneauControleSecuriteClientServeur* FPanneauControle = nullptr;
};
