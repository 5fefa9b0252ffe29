/*
 * Fixture for the relay's client module, built on EssaiTransport. It creates the module with an
 * environment whose lambdas read the Service flag and collect abandon reasons at call time. It
 * also registers a headless UI, a recording start-up personalization and the connection
 * information as services for the fixture's life. TPersonnalisationEssai runs no steps; it only
 * records events, states and counters for tests to read back. Connecter must run before DuServeur,
 * which writes to the socket Connecter picks up; ReponseLogin and Deconnexion call the component's
 * handlers directly, without frames.
 */
#pragma once
// The relay's client module over fake sockets and manual timers, with a
// start-up state machine that only records the states its events lead to, the connection
// information registered, the user interface headless and its message box
// recorded.

#include "Relais/ModuleClient/ModuleClientRazide.h"

#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Relais/Demarrage/PersonnalisationRazide.h"
#include "Relais/Interfaces/InterfaceDemarrage.h"

#include "Communication/Tcp/EssaiTcp.h"
#include "ServiceEnPlace.h"

class TPersonnalisationEssai : public TObjetInterfacable, public virtual IPersonnalisationRazide {
    ORVO_CLASSE(TPersonnalisationEssai, TObjetInterfacable)

public:
    TPersonnalisationEssai() : TObjetInterfacable(true) {}

    // States are kept in the order they were set or derived; the last one is the current state.
    QList<TypeEtatRazide> Etats;
    QList<TypeEvenementDemarrage> Evenements;
    qint32 VerificationsReconnexion = 0;
    // This is what VerifierVersionServeur answers; a test sets it false to see a version refused.
    bool VersionAcceptee = true;
    qint32 Sauvegardes = 0;

    void AfficherAPropos() override {}
    QString GetTitreFenetre() override { return {}; }
    // Each step reports itself done at once, so no start-up step holds the module up.
    void ExecuterEtape(bool& fait) override { fait = true; }
    void LibererDialogueConnexion() override {}
    // Before anything is recorded the machine reads as ER_Debut, so a test that clears Etats also
    // resets the state seen by the module.
    TypeEtatRazide GetEtat() override { return Etats.isEmpty() ? ER_Debut : Etats.last(); }
    void SetEtat(TypeEtatRazide etat) override { Etats << etat; }
    void SetGestionClient(IGestionClient*) override {}
    void ChargerParametresConnexion(IGestionClient*) override {}
    void SauverParametresConnexion(IGestionClient*) override { ++Sauvegardes; }
    bool VerifierVersionServeur(const TypeVersion&, bool&) override { return VersionAcceptee; }
    void VerifierReconnexion() override { ++VerificationsReconnexion; }
    // The states the real machine would take.
    void Signaler(TypeEvenementDemarrage evenement) override {
        Evenements << evenement;
        // The state comes from the real machine's EtatApres, so tests check true transitions even
        // though no real step runs.
        Etats << TPersonnalisationRazide::EtatApres(evenement);
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        // Only IPersonnalisationRazide is answered here; any other interface goes to the base
        // lookup.
        return ChercherParmi<IPersonnalisationRazide>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

struct EssaiModuleClient : EssaiTransport {
    // The relay's own connection on the data server.
    static constexpr qint32 kPropre = 50;

    // The headless UI and the connection information are given the fixture's clock.
    Ref<TServicesInterfaceUtilisateurSansEcran> Ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    Ref<TPersonnalisationEssai> Personnalisation = CreerRef<TPersonnalisationEssai>();
    Ref<TInformationsConnexion> Informations = CreerRef<TInformationsConnexion>(Horloge);
    bool Service = false;
    QStringList Abandons;
    // The lambdas read Service and append to Abandons when the module calls them, so a test may
    // switch Service after construction and still change the module's mode.
    Possede<TModuleClientRazide> Module{Creer<TModuleClientRazide>(TEnvironnementModuleClient{
        Services, [this] { return Service; }, [this](const QString& raison) { Abandons << raison; }})};
    TSocketEssai* Donnees = nullptr;
    // These register the three fakes under their interface IDs for the fixture's life; being
    // declared after Module, they are registered once the module already exists.
    TServiceEnPlace UiEnPlace{IServicesInterfaceUtilisateur::IID, Ui.get()};
    TServiceEnPlace PersonnalisationEnPlace{IPersonnalisationRazide::IID, Personnalisation.get()};
    const TServiceEnPlace InformationsEnPlace{IInformationsConnexion::IID, Informations.get()};

    void TearDown() override {
        // The module is destroyed first, while the registered services and fake sockets still
        // exist; Executer then runs whatever its destruction posted.
        Module.reset();
        Executer();
    }

    THvClientRazide& Client() { return Module->Client(); }

    // The link to the data server up, the relay's own ident given.
    void Connecter() {
        Client().ConnecterA(QStringLiteral("10.0.0.1"), QStringLiteral("49500"));
        Donnees = Sockets.DernierSocket();
        // An ASSERT here returns from Connecter alone, not from the calling test.
        ASSERT_TRUE(Donnees);
        Donnees->ReussirConnexion();
        Executer();
        TypeCorpsEnvoyerIdentConnexion corps;
        corps.IdentAttribue = kPropre;
        // The ident arrives as a frame on the data socket, as the server would send it, and the
        // client must then report kPropre as its own.
        DuServeur(kPropre, CM_ENVOYER_IDENT_CONNEXION, corps.Ecrire());
        ASSERT_EQ(Client().GetIdentConnexion(), kPropre);
    }
    void DuServeur(qint32 ident, quint32 ordreId, const QByteArray& corps = {}) {
        // Pair.Trame builds the frame the fake socket receives; Executer then lets the client read
        // it before the caller checks anything.
        Donnees->Arriver(Pair.Trame(ident, ordreId, corps));
        Executer();
    }
    // The data server's answer to the relay's login.
    void ReponseLogin(TypeResultatReponseLogin resultat) {
        // This calls the handler directly with kPropre and zeros; only LoginOk is given
        // modification rights, and every other result gets none.
        Client().SurReponseLogin(kPropre, 0, 0, 0, resultat == LoginOk ? AutoriseModif : NonAutorise, resultat);
    }
    void Deconnexion(qint32 ident, TypeModeDeconnexionApplicatif cause, TDateTime parametre = 0) {
        // The client is passed as its own sender; parametre is a TDateTime span, 0 by default.
        Client().DeconnexionApplicatif(Client(), ident, cause, parametre);
    }
};
