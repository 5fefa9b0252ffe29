/*
 * Drives the start-up machine one pass at a time with no network and no screen. The Demarrage
 * fixture owns a hand-moved clock and timers and registers the connection info, the headless
 * interface and a publication that fails on demand as services. It then builds a machine whose
 * client half is TClientEssai unless the client module offers a real client. Fakes write each call
 * as text into the shared TEchanges, so tests compare exact call lists. A test sets the command
 * line, may call Recommencer for a fresh application and machine, then runs Etape or Derouler and
 * reads the logs.
 */
#pragma once
// The start-up machine on a bench: a client module and a client half that
// note what they are asked, a putting in service that fails as told, an
// application that notes its service identity and its end, the windows
// headless, the services registered for the test's duration and the
// command line as the test gives it. Clocks and timers move by hand.

#include "Cadre/Application/ApplicationOrvo.h"
#include "Cadre/Journaux/JournalSystemeEssai.h"
#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Communication/ControleAcces/JournauxEssai.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Objets/Services/SansEcran.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Relais/Demarrage/FenetresRazideSansEcran.h"
#include "Relais/Demarrage/PersonnalisationRazideZeB.h"
#include "Relais/Interfaces/GestionPublication.h"
#include "ServiceEnPlace.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace EssaiDemarrage {

// What the client half and the client module were asked, in order.
struct TEchanges {
    // Each entry is formatted with its arguments, for example "Desactiver(1,3,0)", so a test can
    // compare the whole list.
    QStringList Appels;
    // Returned as-is by ModeConnexionTcp: tests set 1 or 2 to choose the start's branch, and 0
    // leaves the UDP search.
    quint8 ModeConnexionTcp = 0;
    // Chooses how RecupererBaseUtilisateurs ends: true, false, or a thrown Exception carrying a
    // network message.
    enum class TRecuperation { Reussie, Erreur, Exception } Recuperation = TRecuperation::Reussie;
    // The identities of the last login sent.
    QStringList Identites;
};

// Holds a reference to the TEchanges given, which must outlive it; in the fixture that is the
// Echanges member.
class TClientEssai : public IClientDemarrage {
public:
    explicit TClientEssai(TEchanges& echanges) : F(echanges) {}
    void Desactiver(TypeModeDeconnexionApplicatif cause, TypeEnsembleTransports ensemble, bool force) override {
        // The transport set is logged as its bits: the start's "Desactiver(1,3,0)" takes down both
        // transports, and "Activer(1)" or "Activer(2)" brings up one.
        F.Appels << QStringLiteral("Desactiver(%1,%2,%3)").arg(cause).arg(ensemble.Bits()).arg(force);
    }
    void Activer(TypeEnsembleTransports ensemble) override {
        F.Appels << QStringLiteral("Activer(%1)").arg(ensemble.Bits());
    }
    quint8 ModeConnexionTcp() override { return F.ModeConnexionTcp; }
    void ConnecterA(const QString& adresse, const QString& port) override {
        F.Appels << QStringLiteral("ConnecterA(%1:%2)").arg(adresse, port);
    }
    bool RecupererBaseUtilisateurs() override {
        // Logged before the outcome is chosen, so the call shows in the list even when it throws.
        F.Appels << QStringLiteral("RecupererBaseUtilisateurs");
        if (F.Recuperation == TEchanges::TRecuperation::Exception)
            throw Exception(QStringLiteral("Erreur réseau : probablement dûe à une perte de connexion"));
        return F.Recuperation == TEchanges::TRecuperation::Reussie;
    }
    void SetStatutDemande(TypeStatutConnection statut) override {
        F.Appels << QStringLiteral("StatutDemande(%1)").arg(int(statut));
    }
    void DemanderIdentification(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                                const TypeLoginCrypte& loginEtendu,
                                const TypeMotDePasseCrypte& motDePasseEtendu) override {
        F.Appels << QStringLiteral("DemanderIdentification");
        // Replaced on each call, so only the last login's four values stay, as strings that tests
        // compare with {"INV", "", "SPR", password}.
        F.Identites = {LoginCrypteEnChaine(login), MotDePasseCrypteEnChaine(motDePasse),
                       LoginCrypteEnChaine(loginEtendu), MotDePasseCrypteEnChaine(motDePasseEtendu)};
    }

private:
    TEchanges& F;
};

// Fake client module: GetClient returns the real client passed in, or null, which makes the
// fixture's factory fall back to TClientEssai.
class TGestionClientEssai : public TObjetInterfacable, public virtual IGestionClient {
    ORVO_CLASSE(TGestionClientEssai, TObjetInterfacable)
public:
    explicit TGestionClientEssai(TEchanges& echanges, THvClientRazide* client = nullptr)
        : TObjetInterfacable(true), F(echanges), FClient(client) {}
    THvClientRazide* GetClient() override { return FClient; }
    IVueClientRazide* GetVue() override { return nullptr; }
    TDateTime GetFinSuspension() override { return FinSuspension; }
    // Public so that Suspendre can set the end of the suspension that GetFinSuspension reports.
    TDateTime FinSuspension;
    qint32 GetCodeEnTete() override { return 0; }
    TObject* GetModule() override { return nullptr; }
    void SauverParametres() override {}
    void AfficherMessageEnAttente() override { F.Appels << QStringLiteral("AfficherMessageEnAttente"); }
    void OublierMessageEnAttente() override { F.Appels << QStringLiteral("OublierMessageEnAttente"); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        // Answers IGestionClient queries itself and passes every other identifier to the base.
        return ChercherParmi<IGestionClient>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TEchanges& F;
    THvClientRazide* FClient;
};

// Fails as many times as told, then puts the relay in service.
class TPublicationEssai : public TObjetInterfacable, public virtual IAdministrationGestionPublication {
    ORVO_CLASSE(TPublicationEssai, TObjetInterfacable)
public:
    TPublicationEssai() : TObjetInterfacable(true) {}
    // Failures still to come: each DemarrerPublication uses one up and throws until it reaches
    // zero.
    qint32 EchecsAVenir = 0;
    qint32 Demarrages = 0;
    bool EnService = false;

    void DemarrerPublication() override {
        // Counted before the failure check, so Demarrages includes the failed attempts.
        ++Demarrages;
        if (EchecsAVenir > 0) {
            --EchecsAVenir;
            // Throws the activation-impossible text, which the failure tests expect in the journal
            // entries.
            throw EExceptionGestionPublication(GestionPublication_RS_ActivationImpossible.Texte());
        }
        EnService = true;
    }
    void ArreterPublication() override { EnService = false; }
    bool EstArreteeParAdministrateur() override { return false; }
    void SauverParametresConnexion() override {}
    void ReinitialiserPorts() override {}
    void DeconnecterClient(qint32) override {}
    bool GetUdpAutorise() override { return true; }
    void SetUdpAutorise(bool) override {}
    QString GetPortUDP() override { return {}; }
    void SetPortUDP(const QString&) override {}
    QString GetPortTCP() override { return {}; }
    void SetPortTCP(const QString&) override {}
    bool GetChargementAutomatique() override { return false; }
    void SetChargementAutomatique(bool) override {}

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IAdministrationGestionPublication>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

class TApplicationDemarrageEssai : public TApplicationOrvo {
    ORVO_CLASSE(TApplicationDemarrageEssai, TApplicationOrvo)
public:
    // Counts DefinirIdentiteService calls; Brancher sets it back to 0.
    qint32 IdentitesDefinies = 0;
    void DefinirIdentiteService() override { ++IdentitesDefinies; }
};

// The service password as the service's command line carries it.
inline QString MotDePasseChiffre(const QString& clair) { return TCryptageInternet::CryptageStringService(clair, true); }

// Members are built in declaration order: Horloge before Minuteurs, Infos and Ui, which take it;
// each registration right after its object; and SansFenetres before Machine, whose CreerMachine
// reads it.
struct Demarrage : ::testing::Test {
    THorlogeManuelle Horloge;
    TMinuteursManuels Minuteurs{Horloge};
    TJournalSystemeEnPlace JournalSysteme;
    TJournauxEnregistres Journaux;
    Ref<TInformationsConnexion> Infos = CreerRef<TInformationsConnexion>(Horloge);
    // Registers the info object under IInformationsConnexion for as long as this member lives.
    TServiceEnPlace EnregistrementInfos{IInformationsConnexion::IID, static_cast<IInformationsConnexion*>(Infos.get())};
    Ref<TServicesInterfaceUtilisateurSansEcran> Ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    TServiceEnPlace EnregistrementUi{IServicesInterfaceUtilisateur::IID,
                                     static_cast<IServicesInterfaceUtilisateur*>(Ui.get())};
    Ref<TPublicationEssai> Publication = CreerRef<TPublicationEssai>();
    TServiceEnPlace EnregistrementPublication{IAdministrationGestionPublication::IID,
                                              static_cast<IAdministrationGestionPublication*>(Publication.get())};
    Possede<TApplicationDemarrageEssai> Application{Creer<TApplicationDemarrageEssai>()};
    TEchanges Echanges;
    QList<TypeVersion> MisesAJour;  // asked of the update
    // By default every update asked is refused; a test can replace it to accept.
    std::function<bool(const TypeVersion&)> MiseAJour = [](const TypeVersion&) { return false; };
    Ref<TFenetresRazideSansEcran> Fenetres = CreerRef<TFenetresRazideSansEcran>();
    // The first machine is built with false; a change reaches a machine only through CreerMachine.
    bool SansFenetres = false;  // a run in a terminal (set before Recommencer)
    Ref<TPersonnalisationRazideZeB> Machine = CreerMachine();
    // Null until Brancher makes one; each Brancher makes a new module over the same Echanges.
    Ref<TGestionClientEssai> GestionClient;

    Demarrage() {
        // An empty command line, so the run is not a service.
        LigneDeCommande({});
        Brancher();
    }
    ~Demarrage() override {
        // Nullopt gives back the platform's own parameters, and the reread stops later tests
        // seeing this test's line.
        TCmdLine::RemplacerParametresPlateforme(std::nullopt);
        TServiceNTOrvo::Instance().RelireLigneDeCommande();
    }

    Ref<TPersonnalisationRazideZeB> CreerMachine() {
        TServicesDemarrage services;
        services.Application = Application.get();
        services.Minuteurs = &Minuteurs;
        services.SansFenetres = SansFenetres;
        // Called with the client module: a module with a real client gets the module's own client
        // half, and any other gets a recording fake.
        services.Client = [this](IGestionClient& gestionClient) -> std::unique_ptr<IClientDemarrage> {
            if (gestionClient.GetClient()) return ClientDemarrageDuModule(gestionClient);
            return std::make_unique<TClientEssai>(Echanges);
        };
        // Each version asked is logged in MisesAJour, then MiseAJour gives the answer.
        return CreerRef<TPersonnalisationRazideZeB>(services, [this](const TypeVersion& version) {
            MisesAJour << version;
            return MiseAJour(version);
        });
    }

    void Brancher() {
        // Attaches the headless windows and a new client module to the current machine;
        // Recommencer needs this again after making a new machine.
        Machine->SetFenetres(Fenetres);
        GestionClient = CreerRef<TGestionClientEssai>(Echanges);
        Machine->SetGestionClient(GestionClient.get());
        Application->IdentitesDefinies = 0;
    }
    // A fresh application (not ended) and machine, the services kept.
    void Recommencer() {
        // Released before the application because the machine was given the raw Application
        // pointer in CreerMachine.
        Machine = {};
        Application.reset();  // the next one makes Qt's application object again
        Application.reset(Creer<TApplicationDemarrageEssai>());
        Machine = CreerMachine();
        Brancher();
    }

    // The program's parameters (a service's end with "-svc").
    static void LigneDeCommande(const QStringList& parametres) {
        // "/opt/RazideZEB" stands first as the program path, and the test's parameters follow it.
        TCmdLine::RemplacerParametresPlateforme(QStringList{QStringLiteral("/opt/RazideZEB")} + parametres);
        TServiceNTOrvo::Instance().RelireLigneDeCommande();
    }
    static void Service(const QString& motDePasseChiffre) {
        // Server host "H", port "49500", the encrypted password and "-svc": the service test shows
        // the host and port becoming the server address and port.
        LigneDeCommande({QStringLiteral("H"), QStringLiteral("49500"), motDePasseChiffre, QStringLiteral("-svc")});
    }

    // One idle pass: the "done" flag it leaves.
    bool Etape() {
        // Starts true; ExecuterEtape clears it when the state moved and another pass is wanted at
        // once.
        bool fait = true;
        Machine->ExecuterEtape(fait);
        return fait;
    }
    // Passes until the state stops moving by itself.
    void Derouler() {
        // Stops at the first pass that reports done, or after 20 passes so that a state that keeps
        // moving cannot loop forever.
        for (int i = 0; i < 20 && !Etape(); ++i) {
        }
    }
    void Oublier() {
        Echanges.Appels.clear();
        // Clears both call logs, so the next check sees only what follows.
        Fenetres->OublierAppels();
    }
    QStringList EvenementsJournal() const { return Journaux.Journaux->Evenements; }
    // The data server suspends the relay for that many ms from now.
    void Suspendre(qint64 ms) {
        // TDateTime counts days, so the milliseconds are divided by kMillisecondesParJour: 120000
        // ms adds 120000 / 86400000 of a day.
        GestionClient->FinSuspension = double(DateHeureLocale(Horloge.Maintenant())) + double(ms) / kMillisecondesParJour;
    }
};

}  // namespace EssaiDemarrage
