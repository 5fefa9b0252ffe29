#pragma once
// The relay's main window: a banner with the product's title and three
// buttons choosing the panel shown below (connected users, listening
// parameters, security parameters), the data server's base name, the
// relay's state with its start/stop button, the menu with the service
// commands, and the lock button when the administrator's authentication is
// also a lock. Every administrative action asks the administrator first.
// It is created hidden; the start-up machine, stepped by the application,
// shows and hides it.
//
// The window lays out and shows; its jobs are each another's: the panel
// host (THotePanneaux) makes and lets go the panels, the lock
// (TVerrouEcranPrincipal) asks the administrator and watches, the service
// commands (TInstallationService) install and remove the service. Locked,
// the panel goes and the picture takes its place.

#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/Regions/Skinnable.h"
#include "Relais/Interfaces/GestionClient.h"
#include "RelaisIhm/EcranPrincipal/HotePanneaux.h"
#include "RelaisIhm/EcranPrincipal/InstallationService.h"
#include "RelaisIhm/EcranPrincipal/VerrouEcranPrincipal.h"
#include "RelaisIhm/AffichagesTemporaires/AffichageTemporaire.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QImage>
#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QSessionManager;
class THvFlatBoutonImage;
class THvMainMenu;
class THvSkinPanel;
class THvbsSkinButton;
class TMulticastEventsManager;
struct IPersonnalisationRazide;

ORVO_CHAINE_RESSOURCE(EcranPrincipal, Fichier, u"Fichier")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, Quitter, u"Quitter")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, APropos, u"A propos...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, Aide, u"?")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, UtilisateursConnectes, u"Utilisateurs connectés")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ParametresConnexion, u"Paramètres de connexion")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ParametresSecurite, u"Paramètres de sécurité")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, Base, u"Base")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, CreerService, u"Créer le service système associé")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, SupprimerService, u"Supprimer le service système associé")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ArreterRazide, u"Arrêter le Razide")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, MettreEnService, u"Mettre en service")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, RazideEnService, u"Razide en service")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, RazideArrete, u"Razide arrêté")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, UnUtilisateur, u"Un utilisateur est connecté")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, Utilisateurs, u"utilisateurs sont connectés")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, UnServeurNet, u"La base est publiée sur Internet avec TAVELON.net.")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServeursNet, u"serveurs .Net sont connectés")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ConfirmerArret, u"Confirmez-vous l'arrêt du serveur ?")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ConfirmerQuitter, u"Voulez-vous vraiment quitter le razide ?")

class TEcranPrincipalRazide : public QWidget, public TAvecSkinnable {
public:
    static constexpr int kLargeurClient = 792;
    static constexpr int kHauteurClient = 565;

    // The events manager is the application's (the lock's changes), borrowed; may be nil.
    explicit TEcranPrincipalRazide(QWidget* proprietaire = nullptr, TMulticastEventsManager* evenements = nullptr,
                                   TCommandesService commandes = TCommandesService::DeLApplication());
    ~TEcranPrincipalRazide() override;

    // Read for the window's title, each time it shows, and the About box;
    // the application steps the start-up machine, not the window.
    void SetPersonnalisation(const Ref<IPersonnalisationRazide>& personnalisation);
    void SetServeur(const Ref<IVueServeurRazide>& serveur);
    void SetFabriquePanneau(TypePanneauPrincipal panneau, TFabriquePanneau fabrique);

    // Subscribes to (or unsubscribes from) the stop question and the activity change.
    void AbonnerServeur(bool abonner);
    // The data server's base changed.
    void SurInfosServeurDonneeChange(IInfosServeurDonnee* infos, TypeEventInfosServeurDonnee type);
    void SetTitre(const QString& titre);
    void SetImage(const QImage& image);

    // Closing asked by the session's end: answered as a closing.
    void SurFinDeSession(QSessionManager& session);

    // The panels: the application frees those let go at each idle pass.
    THotePanneaux& Panneaux() { return FPanneaux; }

    // What tests and the start-up look at.
    QWidget* Panneau() const { return FPanneaux.Panneau(); }
    TypePanneauPrincipal PanneauCourant() const { return FPanneaux.Courant(); }
    bool ImageVisible() const;
    // The home picture's label.
    QLabel* Image() const { return FImage; }
    QString TexteEtat() const;
    QString NomBase() const;
    QString TitreRazide() const;
    THvbsSkinButton* BoutonActivation() const { return FBtnActivation; }
    THvFlatBoutonImage* Bouton(TypePanneauPrincipal panneau) const { return FBoutons[panneau]; }
    THvFlatBoutonImage* BoutonVerrou() const { return FBtnVerrou; }
    THvPopupMenu* MenuDelais() const { return FVerrou.MenuDelais(); }
    QAction* CommandeActiver() const { return FCmdActiverServeur; }
    QAction* CommandeEnregistrerService() const { return FCmdEnregistrerService; }
    QAction* CommandeSupprimerService() const { return FCmdSupprimerService; }
    QAction* CommandeQuitter() const { return FCmdQuitter; }
    QAction* CommandeAPropos() const { return FCmdAPropos; }

    // The banner button's click, the lock button's, the start/stop command.
    void ChoisirPanneau(TypePanneauPrincipal panneau);
    void CliquerVerrou();
    void BasculerActivation();
    void EnregistrerService();
    void SupprimerService();
    // Closing's question: true when the window may close (the relay then stopped).
    bool PeutFermer();

protected:
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Each builder makes one group of controls.
    void Construire();
    void ConstruireMenu();
    void ConstruireBandeau();
    QWidget* ConstruireInfosBase();
    QWidget* ConstruireCentre();
    QWidget* ConstruireStatus();
    void DisposerBandeau();
    void AppliquerCouleurs(THvbsSkinData* skinData);
    void ActualiserCommandesService();
    void ActualiserEtat();
    void ActualiserPolices();
    void ActualiserBoutonVerrou();
    bool Authentifier() { return FVerrou.Authentifier(); }
    bool EstActif() const;
    bool AvecVerrou() const { return FVerrou.Present(); }
    // The lock watches while the window is shown and the relay serves.
    void ActualiserSurveillance();

    void LibererPanneau();
    void AfficherPanneau(TypePanneauPrincipal panneau);
    void AfficherPanneauCourant();
    void AfficherImage();
    void MasquerImage();
    void AjusterImage();

    void SurEvenementServeur(TEvenementVueServeur& evenement);
    void SurQueryDesactivation(bool& permis);
    void SurChangementActivation(bool actif);
    void SurChangementVerrouillage();
    // Users connected through the relay, and publication servers connected to it.
    void CompterConnectes(qint32& utilisateurs, qint32& serveursNet) const;

    TInstallationService FService;
    TVerrouEcranPrincipal FVerrou;
    THotePanneaux FPanneaux;
    Ref<IPersonnalisationRazide> FPersonnalisation;
    Ref<IVueServeurRazide> FServeur;
    qint32 FAbonnement = 0;  // 0: not subscribed

    THvMainMenu* FMenu = nullptr;
    QAction* FCmdActiverServeur = nullptr;
    QAction* FCmdEnregistrerService = nullptr;
    QAction* FCmdSupprimerService = nullptr;
    QAction* FCmdQuitter = nullptr;
    QAction* FCmdAPropos = nullptr;
    THvSkinPanel* FPanelServeur = nullptr;
    THvSkinPanel* FPanelTitre = nullptr;
    QLabel* FLabelTitreRazide = nullptr;
    std::array<THvFlatBoutonImage*, kNombrePanneaux> FBoutons{};
    THvFlatBoutonImage* FBtnVerrou = nullptr;
    THvSkinPanel* FPanelInfosBase = nullptr;
    QLabel* FLabelTitreBase = nullptr;
    QLabel* FLabelNomBase = nullptr;
    THvSkinPanel* FPanelGeneral = nullptr;
    THvSkinPanel* FPanelImage = nullptr;
    QLabel* FImage = nullptr;
    QImage FImageAccueil;
    THvSkinPanel* FPanelStatus = nullptr;
    QWidget* FBordureSuperieure = nullptr;
    QLabel* FLabelEtat = nullptr;
    THvbsSkinButton* FBtnActivation = nullptr;
};
