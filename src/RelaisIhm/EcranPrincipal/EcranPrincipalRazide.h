#pragma once
// The relay's main window: a banner with the product's title and three
// buttons choosing the panel shown below (connected users, listening
// parameters, security parameters), the data server's base name, the
// relay's state with its start/stop button, the menu with the service
// commands, and the lock button when the administrator's authentication is
// also a lock. Every administrative action asks the administrator first.
// Its idle step drives the start-up; it is created hidden, the start-up
// shows it.
//
// One panel at a time, created each time it is shown, told to save
// (AvantLiberation) before it goes. Locking (also from the inactivity
// timer, possibly while an in-place input or a box of the panel waits in
// its own loop) cancels the input, closes the boxes on screen and frees
// the panel deferred, so that the loops unwind over a living panel; the
// picture then takes its place.

#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/Regions/Skinnable.h"
#include "Relais/Interfaces/GestionClient.h"
#include "RelaisIhm/Panneaux/AffichageTemporaire.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QSessionManager;
class THvFlatBoutonImage;
class THvMainMenu;

class THvSkinFrame;
class THvSkinPanel;
class THvbsSkinButton;
class TMulticastEventsManager;
struct IAdministrationAuthentification;
struct IPersonnalisationRazide;
struct IVerrouillageAdministrationAuthentification;

ORVO_CHAINE_RESSOURCE(EcranPrincipal, Libelle, u"Razide ZEB")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, Fichier, u"Fichier")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, Quitter, u"Quitter")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, APropos, u"A propos...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, Aide, u"?")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, UtilisateursConnectes, u"Utilisateurs connectés")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ParametresConnexion, u"Paramètres de connexion")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ParametresSecurite, u"Paramètres de sécurité")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, Base, u"Base")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, CreerService, u"Créer le service Windows associé")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, SupprimerService, u"Supprimer le service Windows associé")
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
ORVO_CHAINE_RESSOURCE(EcranPrincipal, CommandeHorsService_S,
                      u"Cette commande nécessite que %0:s ne soit pas démarré en tant que service Windows. Lancez %0:s à "
                      u"partir du menu Démarrer > Programmes > ... et réactivez la commande.")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat0_S,
                      u"Le service %s a été supprimé, il n'est plus enregistré comme service Windows ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat1_S,
                      u"Le service %s est arrêté, vous devez fermer le gestionnaire des services Windows et recommencer "
                      u"l'opération ou redémarrer Windows.")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat2_S, u"Le service %s est en cours de démarrage ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat3_S, u"Le service %s est en cours d'arrêt ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat4_S, u"Le service %s est lancé ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat5_S, u"Le service %s est en cours de redémarrage ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat6_S, u"Le service %s va être suspendu ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat7_S, u"Le service %s est suspendu ...")

// The three panels, in the banner's order.
enum TypePanneauPrincipal : quint8 { PP_UtilisateursConnectes, PP_ParametresConnexion, PP_ParametresSecurite };
inline constexpr int kNombrePanneaux = 3;

// Creates a panel (a skinned frame that answers IAffichageTemporaire).
using TFabriquePanneau = std::function<THvSkinFrame*(QWidget* parent, const TContextePanneau& contexte)>;

// What the service commands ask of the program; the application object's by default.
struct TCommandesService {
    std::function<bool()> EstService;        // runs as the service
    std::function<bool()> EstAdministrateur;  // may install or remove one
    std::function<qint32()> Etat;             // 0: none installed
    std::function<QString()> Titre;
    std::function<bool()> Installer;  // true when done
    std::function<bool()> Desinstaller;
    std::function<void()> Terminer;  // ends the application
    static TCommandesService DeLApplication();
};

class TEcranPrincipalRazide : public QWidget, public TAvecSkinnable {
public:
    static constexpr int kLargeurClient = 792;
    static constexpr int kHauteurClient = 565;

    // The events manager is the application's (the lock's changes), borrowed; may be nil.
    explicit TEcranPrincipalRazide(QWidget* proprietaire = nullptr, TMulticastEventsManager* evenements = nullptr,
                                   TCommandesService commandes = TCommandesService::DeLApplication());
    ~TEcranPrincipalRazide() override;

    void SetPersonnalisation(const Ref<IPersonnalisationRazide>& personnalisation);
    void SetServeur(const Ref<IVueServeurRazide>& serveur);
    void SetFabriquePanneau(TypePanneauPrincipal panneau, TFabriquePanneau fabrique);

    // The application's idle event: one step of the start-up (and the
    // panels let go freed once no loop runs over them).
    void Idle(bool& fait);
    // Subscribes to (or unsubscribes from) the stop question and the activity change.
    void AbonnerServeur(bool abonner);
    // The data server's base changed.
    void SurInfosServeurDonneeChange(IInfosServeurDonnee* infos, TypeEventInfosServeurDonnee type);
    void SetTitre(const QString& titre);
    void SetImage(const QImage& image);

    // Closing asked by the session's end: answered as a closing.
    void SurFinDeSession(QSessionManager& session);

    // What tests and the start-up look at.
    QWidget* Panneau() const;
    TypePanneauPrincipal PanneauCourant() const { return FCourant; }
    bool ImageVisible() const;
    // The home picture's label.
    QLabel* Image() const { return FImage; }
    QString TexteEtat() const;
    QString NomBase() const;
    QString TitreRazide() const;
    THvbsSkinButton* BoutonActivation() const { return FBtnActivation; }
    THvFlatBoutonImage* Bouton(TypePanneauPrincipal panneau) const { return FBoutons[panneau]; }
    THvFlatBoutonImage* BoutonVerrou() const { return FBtnVerrou; }
    THvPopupMenu* MenuDelais() const { return FMenuDelais; }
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
    void Construire();
    void ConstruireMenu();
    void ConstruireBandeau();
    void DisposerBandeau();
    void AppliquerCouleurs(THvbsSkinData* skinData);
    void ActualiserCommandesService();
    void ActualiserEtat();
    void ActualiserPolices();
    void ActualiserBoutonVerrou();
    bool Authentifier();
    bool EstActif() const;
    bool AvecVerrou() const { return bool(FVerrou); }

    // Lets the current panel go (saved first): hidden at once, freed once no
    // event loop entered since it was made still runs (an input or a box of
    // the panel unwinds over a living panel).
    void LibererPanneau();
    void PurgerPanneaux();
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

    TMulticastEventsManager* FEvenements;
    TCommandesService FCommandes;
    Ref<IAdministrationAuthentification> FAuthentification;
    Ref<IVerrouillageAdministrationAuthentification> FVerrou;
    Ref<IPersonnalisationRazide> FPersonnalisation;
    Ref<IVueServeurRazide> FServeur;
    qint32 FAbonnement = 0;  // 0: not subscribed
    QPointer<THvPopupMenu> FMenuDelais;
    std::array<TFabriquePanneau, kNombrePanneaux> FFabriques;
    QPointer<QWidget> FPanneau;
    int FNiveauPanneau = 0;  // the event loops' nesting when it was made
    struct TPanneauRetire {
        QPointer<QWidget> Panneau;
        int Niveau;
    };
    std::vector<TPanneauRetire> FPanneauxRetires;
    TypePanneauPrincipal FCourant = PP_UtilisateursConnectes;
    qint32 FEtatService = 0;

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
