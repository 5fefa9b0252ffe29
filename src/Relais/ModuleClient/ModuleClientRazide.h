#pragma once
// The relay's link to the data server: it owns the client half "Client",
// tells the start-up state machine (IPersonnalisationRazide) what its
// events mean (TypeEvenementDemarrage), keeps the text of the last failure to show it
// when the machine restarts, fills the host records of relayed connections
// from the paired server half, and tells the data server's base through
// IInfosServeurDonnee. Reached through IGestionClient.
//
// In service mode nothing is modal: messages are self-closing (headless:
// journalled), and refused logins back off and end the service after a
// bounded number (TRefusLogin).

#include "Communication/Razide/ClientRazide.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Relais/ModuleClient/MessagesLienServeur.h"
#include "Relais/ModuleClient/RefusLogin.h"
#include "Relais/ModuleClient/VueClientRazide.h"
#include "Relais/Interfaces/GestionClient.h"
#include "Relais/Interfaces/InterfaceDemarrage.h"

#include <functional>
#include <utility>

ORVO_CHAINE_RESSOURCE(ModuleClient, ConnexionEnCours, u"Connexion en cours ...")
ORVO_CHAINE_RESSOURCE(ModuleClient, InformationLogin, u"Connexion au serveur de données")
ORVO_CHAINE_RESSOURCE(ModuleClient, RefusLogin_SS, u"Connexion refusée par le serveur de données (résultat %s) : %s")
ORVO_CHAINE_RESSOURCE(ModuleClient, RangRefus_DD, u"Refus %d sur %d.")
ORVO_CHAINE_RESSOURCE(ModuleClient, NouvelEssai_D, u"Nouvel essai dans %d s.")
ORVO_CHAINE_RESSOURCE(ModuleClient, ArretRefus_D,
                      u"Arrêt du service : %d connexions refusées de suite par le serveur de données.")

// What the module runs on, replaceable in tests.
struct TEnvironnementModuleClient {
    TServicesTransport Services;
    // Whether the program runs as a service, as the application decided;
    // unset: not a service.
    std::function<bool()> EstService;
    // Ends the run with a failing status; unset: the application object's.
    std::function<void(const QString& raison)> Abandonner;
};

class TModuleClientRazide : public TObjetInterfacable, public virtual IGestionClient {
    ORVO_CLASSE(TModuleClientRazide, TObjetInterfacable)

public:
    // Owned by its creator.
    explicit TModuleClientRazide(TEnvironnementModuleClient environnement = {});
    ~TModuleClientRazide() override;

    THvClientRazide& Client() const { return *FClient; }
    IInfosServeurDonnee& InfosServeurDonnee() const { return *FInfos; }

    // Borrowed: given to the component and to IInfosServeurDonnee.
    void SetGestionnaireEvenements(TMulticastEventsManager* gestionnaire);
    // The application's name (cut to 255 characters, then by the
    // component) and the first port texts (restored by ReinitialiserPorts).
    void SetApplicationEtPorts(const QString& nomApplication, const QString& portUdp, const QString& portTcp);

    // The wait indicator of a TCP connection, shown once until hidden.
    void AfficherPatience(const QString& texte);
    void MasquerPatience();

    // Set while an automatic update runs.
    bool MiseAJourEnCours = false;
    const QString& TexteMessage() const { return FMessage.Texte; }
    const QString& TitreMessage() const { return FMessage.Titre; }
    const TRefusLogin& RefusLogin() const { return FRefus; }

    // ---- IGestionClient
    THvClientRazide* GetClient() override { return FClient.get(); }
    IVueClientRazide* GetVue() override { return FVue.get(); }
    TDateTime GetFinSuspension() override { return FFinSuspension; }
    qint32 GetCodeEnTete() override { return 0; }
    TObject* GetModule() override { return this; }
    void SauverParametres() override;
    void AfficherMessageEnAttente() override;
    void OublierMessageEnAttente() override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionClient>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
    void AvantDestruction() override;

private:
    void Brancher();
    bool EstService() const;
    // Tells the machine what happened, when it is registered and the module
    // not on its way out.
    void Signaler(TypeEvenementDemarrage evenement);
    void RetourDebut();
    // Only the relay's own connection's record over TCP counts.
    bool RecevoirHost(const TCommunicationIp& transport, qint32 ident, const TypeEnvoiHostServeur& host);
    void RemplirHost(qint32 ident, TypeEnvoiHostClient& host);
    void ReponseLogin(TypeResultatReponseLogin resultat);
    void RefuserLoginService(TypeResultatReponseLogin resultat, const TMessageLien& message);
    void DeconnexionParServeur(qint32 ident, TypeModeDeconnexionApplicatif cause, TDateTime parametre);
    void AvantRedemarrageServeur();
    void ErreurSocket(ISocketTcp& socket, TypeErreurSocket type, qint32& code);
    void Retenir(const TMessageLien& message);

    TEnvironnementModuleClient FEnvironnement;
    Possede<THvClientRazide> FClient;
    Possede<TVueClientRazide> FVue;  // goes before the client half it reads
    Ref<IInfosServeurDonnee> FInfos;
    TMessageLien FMessage;
    // The pending message is the data server's cause for ending the link.
    bool FCauseServeur = false;
    TDateTime FFinSuspension = 0;
    bool FPatience = false;
    bool FEnDestruction = false;
    TRefusLogin FRefus;
    std::unique_ptr<IMinuteur> FNouvelEssai;
};
