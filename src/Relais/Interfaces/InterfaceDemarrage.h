#pragma once
// The relay's start-up state machine as the rest of the relay sees it: the
// client module and the application tell it what happened (Signaler), the
// idle pass runs one step at a time; the machine alone decides its state. The windows it
// shows and hides are reached through their own interface, set when they
// exist.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/Version.h"

#include <QString>

struct IGestionClient;

enum TypeEtatRazide : quint8 {
    ER_Debut = 0,                 // (re)start: reset the client half, look for the data server
    ER_AttenteServeur = 1,        // waiting for a data server to be chosen
    ER_Connexion = 2,             // connect over TCP to the stored address and port
    ER_ConnexionEnCours = 3,      // TCP connection under way
    ER_Connecte = 4,              // connected, waiting for the data server's host record
    ER_HoteRecu = 5,              // host record received: fetch the user base, prepare the login
    ER_SaisieIdentification = 6,  // waiting for the login dialog
    ER_EnvoiLogin = 7,            // send the login
    ER_AttenteReponseLogin = 8,   // waiting for the login reply
    ER_Identifie = 9,             // logged in
    ER_MiseEnService = 10,        // put the relay in service
    ER_EnService = 11,            // running
};

// What happened, as the client module and the application tell the machine.
enum TypeEvenementDemarrage : quint8 {
    ED_ServeurDonne,        // a data server's address and port were given (the command line)
    ED_LienEtabli,          // the TCP link to the data server is up
    ED_HoteRecu,            // the data server's host record for the relay's own connection
    ED_LoginAccepte,        // the relay's login was granted
    ED_LoginARefaire,       // refused: the login starts again (after the service's wait)
    ED_LienPerdu,           // the link went down after the data server gave its cause
    ED_LienPerduSansCause,  // the link went down (or its TCP side was deactivated) without one
};

struct IPersonnalisationRazide : virtual IInterface {
    ORVO_GUID("{4812DE98-9A97-433D-A534-EF20358F6F23}")
    virtual void AfficherAPropos() = 0;
    virtual QString GetTitreFenetre() = 0;
    // One step of the machine; `fait` false asks for the next idle pass at once.
    virtual void ExecuterEtape(bool& fait) = 0;
    virtual void LibererDialogueConnexion() = 0;
    virtual TypeEtatRazide GetEtat() = 0;
    virtual void SetEtat(TypeEtatRazide etat) = 0;
    virtual void SetGestionClient(IGestionClient* gestionClient) = 0;
    // "Client.cfg" read into / written from the client module's component.
    virtual void ChargerParametresConnexion(IGestionClient* gestionClient) = 0;
    virtual void SauverParametresConnexion(IGestionClient* gestionClient) = 0;
    // Whether the data server's version suits the relay; `miseAJourEnCours`
    // is the client module's own flag, set while an automatic update runs.
    virtual bool VerifierVersionServeur(const TypeVersion& versionServeur, bool& miseAJourEnCours) = 0;
    // Called whenever the set of data servers seen by UDP changes.
    virtual void VerifierReconnexion() = 0;
    // The machine moves to the state that follows the event.
    virtual void Signaler(TypeEvenementDemarrage evenement) = 0;
};

inline Ref<IPersonnalisationRazide> GetPersonnalisationRazide() { return GetService<IPersonnalisationRazide>(); }

// Implemented by the login dialog's owner.
struct IGestionVerificationMDPReseau : virtual IInterface {
    ORVO_GUID("{1D6C550C-8928-4598-B8A1-CF910CAD8203}")
    virtual void GetIdentiteParDefaut(QString& titre, QString& utilisateur, bool& utilisateurModifiable) = 0;
    virtual void Connecter(const QString& utilisateur, const QString& motDePasse) = 0;
    virtual void Annuler() = 0;
};
