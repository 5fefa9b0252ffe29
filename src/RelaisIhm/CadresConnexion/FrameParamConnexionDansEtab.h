#pragma once
// The in-school connection frame: the data servers that answered the
// client half's presence requests (read through the client module's door),
// the servers typed in for a direct connection (edited in place), the UDP
// port the presence requests go to; it connects to the selected server and
// makes a desktop shortcut for it.
// Texts from the network (host and base names) are drawn as plain text.

#include "RelaisIhm/CadresConnexion/EcranConnexion.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Grille/TypesGrille.h"
#include "Ihm/PanneauxSkin/SkinFrame.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Relais/Interfaces/GestionClient.h"
#include "Relais/Interfaces/VueClient.h"
#include "Relais/ServeursIP/ServeursIP.h"

#include <optional>

class THvbsSkinButton;
class THvbsSkinPanelEdit;
class THvSkinListe;
class THvSkinPanel;
class THvSkinPanelTitre;
class TZeBStringList;

ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, TitreUdp, u"Serveurs du réseau accessibles au n° de port")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, TitreIp, u"Serveurs accessibles par adresse IP ou nom de domaine")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, ReinitialiserPort, u"Réinitialiser le port UDP")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, SeConnecter, u"Se connecter")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, CreerUnRaccourci, u"Créer un raccourci")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, Poste, u"Poste")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, NomBase, u"Nom de la base")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, Version, u"Version")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, Adresse, u"Adresse IP ou domaine")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, PortTcp, u"Port TCP")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, Designation, u"Désignation du serveur")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, Nouveau, u"Nouveau")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, NouveauLong, u"Saisie d'un nouveau serveur ZEB")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, ServeurIndetermine, u"Serveur indéterminé ...")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, AccesSuspenduTitre, u"Accès à la base suspendu !")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, AccesSuspendu,
                      u"Vous avez dépassé le nombre de mauvaises identifications autorisées. Votre accès à la base est "
                      u"momentanément suspendu.")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, Patienter, u"Veuillez patienter avant de vous reconnecter.")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, AucunServeurConnexion, u"Aucun serveur sélectionné!")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, AucunServeurRaccourci, u"Aucun serveur sélectionné !")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, AdresseRefusee,
                      u"L'adresse IP saisie est soit invalide, soit déjà dans la liste pour un même port TCP !")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, NomRaccourciBase_S, u"Connexion à la base %s")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, NomRaccourciServeur_S, u"Connexion au serveur %s")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, DescriptionRaccourci_S, u"Connexion à ZEB Serveur sur le poste \"%s\"")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, RaccourciCree, u"Raccourci créé !")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, RaccourciImpossible, u"Impossible de créer le raccourci!")
ORVO_CHAINE_RESSOURCE(CadreDansEtablissement, RaccourciExiste, u"Le raccourci existe déjà !")

// How a version compares with the relay's (the first four numbers).
enum TypeCompatibiliteVersion : quint8 {
    CV_Identique = 0,
    CV_PlusRecenteMiseAJour = 1,  // newer, and the automatic update can run
    CV_PlusRecente = 2,
    CV_PlusAncienne = 3,
};

// How a cell of the present list is drawn.
struct TApparenceCellule {
    QString Texte;
    bool Italique = false;
    std::optional<TColor> Couleur;  // none: the list's
    bool FusionneeAvecSuivante = false;
};

class TFrameParamConnexionDansEtab : public THvSkinFrame, public IAvecGestionClient, public IActualisableClient {
public:
    static constexpr TColor kCouleurPlusRecente = 0x005DBA;  // orange, readable on the list's white
    static constexpr TColor kCouleurPlusAncienne = 0x0000E3;  // red, readable on the list's white
    static constexpr int kLongueurAdresse = 60;
    static constexpr int kLongueurDesignation = 50;

    // The window outlives the frame.
    TFrameParamConnexionDansEtab(QWidget* parent, IEcranConnexion& ecran);
    ~TFrameParamConnexionDansEtab() override;

    void SetGestionClient(IGestionClient* gestionClient) override;
    void Actualiser() override;
    void ActualiserEtats() override;
    void Reconstruire() override;

    void RemplirListes();
    void MiseEnPage();
    // Exactly one row selected in the two lists together.
    bool UneLigneSelectionnee() const;
    void ConnecterServeurSelectionne();
    void CreerRaccourciSelectionne();
    void ReinitialiserPortUdp();
    // The input of the UDP port over its edit.
    void SaisirPortUdp();

    static TypeCompatibiliteVersion EtatCompatibiliteVersion(const TypeVersion& serveur);
    // Column 1 to 3 of a present server.
    static TApparenceCellule ApparenceServeurPresent(const TServeurPresentVue& serveur, int colonne);
    // The present server of a row (from 1), none when it is gone.
    std::optional<TServeurPresentVue> ServeurPresent(qint32 rang) const;
    // The direct entry's article of a row (from 1), 0 when none.
    quint32 ArticleDirect(qint32 rang) const;

    THvSkinPanel* PanelPrincipal() const { return FPanelPrincipal; }
    THvSkinListe* ListeConnexions() const { return FListeConnexions; }
    THvSkinListe* ListeConnexionsDirectes() const { return FListeDirectes; }
    THvbsSkinPanelEdit* PanelSaisiePortDEnvoiUDP() const { return FSaisiePortUdp; }
    THvbsSkinButton* BtnDefaut() const { return FBtnDefaut; }
    THvbsSkinButton* BtnConnexion() const { return FBtnConnexion; }
    THvbsSkinButton* BtnCreerRaccourci() const { return FBtnCreerRaccourci; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    // The client module's door; nil without one.
    IVueClientRazide* Vue() const;
    TXiServeursIP& Serveurs() const { return TSingletonServeursIP::Liste(); }
    qint32 NombreDirectes() const;
    qint32 NombrePresentsVisibles() const;
    void Construire();
    void ConstruireColonnes();
    void AppliquerRegleSelection();
    void SurSelection(THvSkinListe& liste, THvSkinListe& autre);
    // Follows that door's events (nil: none).
    void AbonnerVue(IVueClientRazide* vue);
    void Sauver();
    void DessinerPresent(TZeBStringList& liste, int colonne, QRect& rectangle);
    void DessinerDirect(TZeBStringList& liste, int colonne, qint32 ligne, QRect& rectangle, bool creation);
    // The in-place edits of the direct list, by column.
    void EditerDirect(TZeBStringList& liste, int colonne, qint32 col, qint32 ligne, TypeToucheDeValidation& touche,
                      bool& suite);
    // Whether the value is taken; false after the refusal message.
    bool ValiderDirect(int colonne, quint32 article, bool creation, const QString& texte);
    bool ExisteDirect(const TypeServeursIP& entree) const;
    // A press on the creation row: a new pending entry, typed from the cell pressed.
    void DebuterCreation(TListCoord cellule);
    TListCoord CelluleSuivanteDirecte(TZeBStringList& liste, TListCoord cellule, TypeToucheDeValidation touche);
    void SupprimerDirect();

    IEcranConnexion& FEcran;
    Ref<IGestionClient> FGestionClient;
    IVueClientRazide* FVueAbonnee = nullptr;  // borrowed through FGestionClient
    qint32 FAbonnement = 0;
    TypeServeursIP FEnAttente;  // the creation row's entry being typed
    bool FCree = false;
    qint32 FColonneDepart = 1;     // the creation row's column pressed
    bool FRetourAdresse = false;  // the designation typed first: the address next
    qint32 FRangPresent = 0;  // the row walk's, from 1
    qint32 FRangDirect = 0;
    qint32 FSauvePresent = 0, FSauveDirect = 0;

    THvSkinPanel* FPanelPrincipal = nullptr;
    THvSkinPanelTitre* FBandeauUdp = nullptr;
    THvbsSkinPanelEdit* FSaisiePortUdp = nullptr;
    THvbsSkinButton* FBtnDefaut = nullptr;
    THvSkinListe* FListeConnexions = nullptr;
    THvSkinPanelTitre* FBandeauIp = nullptr;
    THvSkinListe* FListeDirectes = nullptr;
    THvbsSkinButton* FBtnConnexion = nullptr;
    THvbsSkinButton* FBtnCreerRaccourci = nullptr;
};
