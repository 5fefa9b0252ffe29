#pragma once
// The relay's start-up towards the data server, one step per idle pass:
// look for the data server (or wait for its call), connect over TCP, wait
// for its host record, fetch the user base, log in with the relay's two
// identities, then put the relay in service. The client module tells it
// the link's events, the command line at start a server given, and the
// machine moves (EtatApres); the connection window, when the administrator
// picks a server, sets its state; after a loss of the link it starts
// again from ER_Debut. A step does nothing while a message box is on screen,
// but the first, which shows the message kept from the last failure.
//
// The password may take its time: the data server cuts a link that stays
// without a login (as this relay does to its own clients). A link it closes
// without giving a cause while the dialog waits is not a failure: the dialog
// stays, nothing is shown, and once the password is given a fresh link is
// opened and carries the login; only a failure of that link is shown, with
// its own cause. The link is not opened again before: no traffic while
// nobody answers, and the data server's cut cannot repeat in a loop. A
// password given as the cut comes (its login lost with the link, unanswered)
// is carried the same way, once.
//
// As a service it reads the data server's address, port and the enciphered
// extended password from the command line (parameters 1 to 3). There, a
// failure nobody can mend from a window ends the program with a failing
// status: a password that cannot be deciphered at once; a putting in
// service that keeps failing after waits that double. A failed fetch of the
// user base (an exception or an error answer) always goes back to ER_Debut,
// journalled: never a login over an empty base.
//
// Without windows (a service, or a run in a terminal), nobody chooses a data
// server again: once a connection was tried, a return to ER_Debut switches
// the automatic reconnection on and the machine connects again by itself,
// each attempt waiting as long as the ones before it took; a login accepted
// once is sent again without asking (asked again only after a refusal).
// When the reconnection gives up (30 minutes), the program ends with a
// failing status: the service manager restarts it.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Minuteurs.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Relais/Demarrage/ClientDemarrage.h"
#include "Relais/Interfaces/FenetresRazide.h"
#include "Relais/Interfaces/GestionClient.h"
#include "Relais/Interfaces/InterfaceDemarrage.h"

#include <memory>

class TApplicationOrvo;
struct IInformationsConnexion;

ORVO_CHAINE_RESSOURCE(PersonnalisationRazide, CategorieJournal, u"Base")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazide, BaseNonRecuperee,
                      u"Base des utilisateurs non récupérée : retour au début de la connexion")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazide, BaseRefusee, u"Le serveur de données n'a pas fourni la base des utilisateurs.")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazide, MotDePasseServiceIllisible_S,
                      u"Mot de passe du service illisible (paramètre 3 de la ligne de commande) : %s")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazide, MiseEnServiceReportee_DDD,
                      u"Mise en service du razide impossible (échec %d sur %d), nouvel essai dans %d s")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazide, ReconnexionAbandonnee_D,
                      u"Serveur de données injoignable depuis %d minutes : reconnexion abandonnée")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazide, MiseEnServiceAbandonnee_D,
                      u"Mise en service du razide impossible après %d essais : arrêt du service")

// What the machine works with besides the registered services; the
// program's by default.
struct TServicesDemarrage {
    // Borrowed. Its service identity is defined again before each login, and
    // it is ended on a failure in service mode; nil: neither.
    TApplicationOrvo* Application = nullptr;
    // Borrowed: the waits between attempts to put the relay in service.
    IFabriqueMinuteurs* Minuteurs = &FabriqueMinuteursSysteme();
    TFabriqueClientDemarrage Client = ClientDemarrageDuModule;
    // No one answers a window (a run in a terminal); a service never has one.
    bool SansFenetres = false;
};

class TPersonnalisationRazide : public TObjetInterfacable,
                                public virtual IPersonnalisationRazide,
                                public virtual IGestionVerificationMDPReseau {
    ORVO_CLASSE(TPersonnalisationRazide, TObjetInterfacable)

public:
    // In service mode: the wait after the first failure to put the relay in
    // service, doubled after each one, and the failures before the end.
    static constexpr qint64 kPremiereAttenteMiseEnServiceMs = 5000;
    static constexpr qint32 kEchecsMiseEnServiceMax = 6;
    // Without windows: how often a step that waits (a reconnection, or a
    // self-closing message on screen) is tried again.
    static constexpr qint64 kPasReveilMs = 1000;

    explicit TPersonnalisationRazide(TServicesDemarrage services = {});
    ~TPersonnalisationRazide() override;

    // The windows it drives; headless ones until set (nil: back to those).
    void SetFenetres(const Ref<IFenetresRazide>& fenetres);
    IFenetresRazide* Fenetres() const { return FFenetres.get(); }

    void ExecuterEtape(bool& fait) override;
    void LibererDialogueConnexion() override;
    TypeEtatRazide GetEtat() override { return FEtat; }
    void SetEtat(TypeEtatRazide etat) override { FEtat = etat; }
    void SetGestionClient(IGestionClient* gestionClient) override { FGestionClient = gestionClient; }
    void VerifierReconnexion() override;
    void Signaler(TypeEvenementDemarrage evenement) override;
    // The state that follows an event told from outside.
    static TypeEtatRazide EtatApres(TypeEvenementDemarrage evenement);

    void GetIdentiteParDefaut(QString& titre, QString& utilisateur, bool& utilisateurModifiable) override;
    // The typed identity as the extended one, behind the guest login.
    void Connecter(const QString& utilisateur, const QString& motDePasse) override;
    void Annuler() override;

    // Failures to put the relay in service since the last success.
    qint32 EchecsMiseEnService() const { return FEchecsMiseEnService; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IPersonnalisationRazide, IGestionVerificationMDPReseau>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
    // The program runs as a service (no one to answer a window): what the
    // application's service shell decided; without application, not.
    bool ModeService() const;
    // As a service, or without windows.
    bool SansFenetres() const { return FServices.SansFenetres || ModeService(); }
    TApplicationOrvo* Application() const { return FServices.Application; }

private:
    void EtapeDebut(bool& fait, IClientDemarrage* client);
    void EtapeAttenteServeur(bool& fait, IInformationsConnexion& infos);
    // Without windows: whether the next attempt may start now (false also
    // when the reconnection gave up, which ends the program).
    bool ReconnexionSansFenetres(IInformationsConnexion& infos);
    // While the data server suspends the relay no attempt starts: true,
    // the loop woken at the suspension's end.
    bool SuspensionEnCours();
    void EtapeConnexion(bool& fait, IInformationsConnexion& infos, IClientDemarrage* client);
    void EtapeHoteRecu(bool& fait, IInformationsConnexion& infos, IClientDemarrage* client);
    void EtapeEnvoiLogin(bool& fait, IInformationsConnexion& infos, IClientDemarrage* client);
    void EtapeIdentifie(bool& fait, IInformationsConnexion& infos);
    void EtapeMiseEnService(bool& fait);

    // False, journalled, when the base could not be fetched whole.
    bool RecupererBase(IClientDemarrage* client);
    // The service's identities from the command line; false when parameter 3
    // cannot be deciphered (the program then ends).
    bool IdentitesDuService(IInformationsConnexion& infos);
    void EchecMiseEnService(const QString& message);
    // The main window shown (enabled or greyed), the connection window hidden.
    void AfficherPrincipale(bool active);
    // The application restored, the main window hidden, the connection window shown.
    void AfficherClient();
    void Dialogue(bool visible, bool actif);

    TServicesDemarrage FServices;
    TypeEtatRazide FEtat = ER_Debut;
    Ref<IFenetresRazide> FFenetres;
    Ref<IGestionClient> FGestionClient;
    bool FDialogueLibere = false;
    qint32 FEchecsMiseEnService = 0;
    std::unique_ptr<IMinuteur> FReessaiMiseEnService;
    // Without windows: wakes the loop while a step waits.
    std::unique_ptr<IMinuteur> FReveil;
    bool FConnexionTentee = false;
    bool FReconnexionAbandonnee = false;
    bool FLoginAccepte = false;
    bool FLoginEnAttente = false;  // sent, neither accepted nor refused yet
    // The dialog (or the terminal) waits for the password, the user base
    // fetched on the link.
    bool FMotDePasseDemande = false;
    // That link closed meanwhile, the data server giving no cause.
    bool FLienARouvrir = false;
    // A link is opened again for a login whose identities were given.
    bool FIdentitesDonnees = false;
    // The login of a password just given goes on the link that had waited:
    // lost unanswered, it is carried by a fresh one.
    bool FLoginARejouer = false;
};

// Journalled under the start-up's category, as an anomaly.
void JournaliserDemarrage(const QString& information, const QString& detail);
