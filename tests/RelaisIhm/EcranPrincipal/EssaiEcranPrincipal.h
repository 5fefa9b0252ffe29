/*
 * Builds the relay's main window over the real server half of EssaiModuleServeur and replaces the
 * window's outside services with recording doubles. SetUp takes out UiEnPlace, installs the boxes,
 * the lock and a publication over the real server under their interface IDs, sets the server's
 * ports, then calls Creer. Creer connects the service commands to the fixture's flags and gives
 * each panel index a factory that logs into Journal. TearDown undoes these steps in reverse order:
 * window, deferred deletions, hand-made clients, services, and finally UiEnPlace.
 */
#pragma once
// The main window over the relay's real server half (fake sockets, manual
// timers), with boxes answered as told, an administrator's lock that
// authenticates as told, and small panels that note what the window asks
// of them.

#include "Communication/ClientServeur/Serveur.h"
#include "Ihm/PanneauxSkin/SkinFrame.h"
#include "Relais/ModuleServeur/AdminRazidePublication.h"
#include "Relais/ModuleServeur/EssaiModuleServeur.h"
#include "Objets/Services/BoitesMessage.h"
#include "Relais/Verrouillage/AuthentificationZEB.h"
#include "RelaisIhm/EcranPrincipal/EcranPrincipalRazide.h"

#include "galerie/Planche.h"
#include "ServiceEnPlace.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace EssaiEcranPrincipal {

// The modal boxes: recorded, answered from the list (Oui when it is empty).
class TBoitesEssai : public TObjetInterfacable, public virtual IServicesInterfaceUtilisateur {
    ORVO_CLASSE(TBoitesEssai, TObjetInterfacable)
public:
    TBoitesEssai() : TObjetInterfacable(true) {}
    QStringList Textes;
    QList<qint32> Reponses;

    // The text is recorded, then the first queued answer is consumed; once Reponses is empty every
    // box answers kReponseOui.
    qint32 AfficherMessage(bool, const QString& texte, const QString&, quint8, quint8, QWidget*, bool) override {
        Textes << texte;
        return Reponses.isEmpty() ? kReponseOui : Reponses.takeFirst();
    }
    // Simple boxes never consume Reponses and always answer kReponseValider.
    qint32 AfficherMessageSimple(const QString& texte) override {
        Textes << texte;
        return kReponseValider;
    }
    // Timed messages are only recorded; nothing waits for them.
    void AfficherMessageAvecDelai(const QString& message, const QString&, qint32, quint8, quint8, bool) override {
        Textes << message;
    }
    bool MessageEnCours() override { return false; }
    void AfficherAttente(const QString&) override {}
    void MasquerAttente() override {}
    void DesactiverAutresFenetres() override {}
    void ReactiverFenetres() override {}

protected:
    // Resolves IServicesInterfaceUtilisateur on this object first, then falls back to the base
    // lookup.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IServicesInterfaceUtilisateur>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The administrator's lock, authenticating as told (and then opening).
class TAuthentificationEssai : public TVerrouillageAdmin, public virtual IAdministrationAuthentification {
    ORVO_CLASSE(TAuthentificationEssai, TVerrouillageAdmin)
public:
    // surveillance: locked after the delay without activity.
    TAuthentificationEssai(TMulticastEventsManager& evenements, IFabriqueMinuteurs& minuteurs, bool surveillance = false)
        : TVerrouillageAdmin(true, surveillance, {}, evenements, minuteurs, [] { return true; }) {}
    bool Accepter = true;
    qint32 Demandes = 0;
    // Each request is counted whatever the outcome; the lock opens only when Accepter is set and
    // it is currently locked, and the return value is Accepter in both cases.
    bool AuthentifierAdministrateur() override {
        ++Demandes;
        if (Accepter && EstVerrouille()) SetVerrouille(false);
        return Accepter;
    }
    bool MotDePasseAdministrateurSuffisant() override { return true; }
    bool AuthentificationDeleguee() override { return false; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IAdministrationAuthentification>(this, iid, obj) ||
               TVerrouillageAdmin::ChercherInterface(iid, obj);
    }
};

// A panel noting what is asked of it, as "<nom>.Actualiser".
class TPanneauEssai : public THvSkinFrame, public IAffichageTemporaire {
public:
    // Logs ".Cree" when built and ".Libere" when destroyed, so Journal shows when panels are made
    // and freed; the referenced journal must outlive the panel.
    TPanneauEssai(QWidget* parent, QString nom, QStringList& journal)
        : THvSkinFrame(parent), FNom(std::move(nom)), FJournal(journal) {
        resize(300, 200);
        FJournal << FNom + QStringLiteral(".Cree");
    }
    ~TPanneauEssai() override { FJournal << FNom + QStringLiteral(".Libere"); }
    void Actualiser() override { FJournal << FNom + QStringLiteral(".Actualiser"); }
    void AvantLiberation() override { FJournal << FNom + QStringLiteral(".AvantLiberation"); }

private:
    QString FNom;
    QStringList& FJournal;
};

struct EcranPrincipal : EssaiModuleServeur {
    TMulticastEventsManager Evenements;
    Ref<TBoitesEssai> Boites = CreerRef<TBoitesEssai>();
    // Built over Evenements and the base's Minuteurs; Evenements is declared first, so it already
    // exists at that point.
    Ref<TAuthentificationEssai> Authentification = CreerRef<TAuthentificationEssai>(Evenements, Minuteurs);
    Ref<TAdminRazidePublication> Publication;
    // Held as optionals so each registration can be installed, replaced and removed at a chosen
    // moment.
    std::optional<TServiceEnPlace> BoitesEnPlace, AuthentificationEnPlace, PublicationEnPlace;
    // Declared before Ecran, so it is destroyed after the window and its panels can still log into
    // it while they go.
    QStringList Journal;
    std::unique_ptr<TEcranPrincipalRazide> Ecran;
    // What the service commands did.
    QStringList Commandes;
    bool Service = false, Administrateur = true, RetraitReussi = true;
    // Desinstaller sets this to 0 when RetraitReussi is true; otherwise it keeps its value.
    qint32 EtatService = 4;

    // Function-local static: the sheet environment is built once and shared by every test.
    static const TEnvironnementPlanches& Environnement() {
        static const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
        return environnement;
    }

    void SetUp() override {
        EssaiModuleServeur::SetUp();
        // Taken out so that Boites can stand in for the user-interface service; it goes back in at
        // the end of TearDown.
        UiEnPlace.Retirer();
        BoitesEnPlace.emplace(IServicesInterfaceUtilisateur::IID, Boites.get());
        AuthentificationEnPlace.emplace(IAdministrationAuthentification::IID,
                                        static_cast<IAdministrationAuthentification*>(Authentification.get()));
        Publication = CreerRef<TAdminRazidePublication>(Ref<IServeur>(&Serveur()));
        PublicationEnPlace.emplace(IAdministrationGestionPublication::IID,
                                   static_cast<IAdministrationGestionPublication*>(Publication.get()));
        Serveur().SetPortUdpServeur(QStringLiteral("55300"));
        Serveur().SetPortTcpServeur(QStringLiteral("49600"));
        Creer();
    }
    void TearDown() override {
        // The window goes first and the deferred deletions it posted are flushed, so no widget
        // outlives the services removed below.
        Ecran.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OublierClients();
        AuthentificationEnPlace.reset();
        PublicationEnPlace.reset();
        Publication = nullptr;
        BoitesEnPlace.reset();
        UiEnPlace.Remettre();
        EssaiModuleServeur::TearDown();
    }

    void Creer() {
        // Resetting first makes the old window go before the new one is built; assigning the new
        // pointer alone would construct it while the old one still exists.
        Ecran.reset();
        TCommandesService commandes;
        commandes.EstService = [this] { return Service; };
        commandes.EstAdministrateur = [this] { return Administrateur; };
        commandes.Etat = [this] { return EtatService; };
        commandes.Titre = [] { return QStringLiteral("Razide ZEB 200 6DC6EEEB"); };
        commandes.Installer = [this] {
            Commandes << QStringLiteral("Installer");
            return true;
        };
        commandes.Desinstaller = [this] {
            Commandes << QStringLiteral("Desinstaller");
            if (RetraitReussi) EtatService = 0;
            return RetraitReussi;
        };
        commandes.Terminer = [this] { Commandes << QStringLiteral("Terminer"); };
        Ecran = std::make_unique<TEcranPrincipalRazide>(nullptr, &Evenements, commandes);
        Ecran->SetHvSkinData(Environnement().Contexte().Skin);
        Ecran->SetServeur(Ref<IVueServeurRazide>(&Module->Vue()));
        // Subscribes the window to the server view it was just given.
        Ecran->AbonnerServeur(true);
        // One factory per panel index, named P0, P1 and so on; each new panel logs under that
        // name.
        for (int i = 0; i < kNombrePanneaux; ++i) {
            const QString nom = QStringLiteral("P%1").arg(i);
            Ecran->SetFabriquePanneau(TypePanneauPrincipal(i), [this, nom](QWidget* parent, const TContextePanneau&) {
                return new TPanneauEssai(parent, nom, Journal);
            });
        }
    }

    // A lock watching the user's activity (the default delay), and a window
    // made anew over it.
    void AvecSurveillance() {
        // The window goes before the lock it uses is replaced. The old registration is removed
        // before the new lock is installed, and then a window is built over it.
        Ecran.reset();
        Authentification = CreerRef<TAuthentificationEssai>(Evenements, Minuteurs, true);
        AuthentificationEnPlace.reset();
        AuthentificationEnPlace.emplace(IAdministrationAuthentification::IID,
                                        static_cast<IAdministrationAuthentification*>(Authentification.get()));
        Creer();
    }

    // The relay in service with clients of those kinds connected.
    void EnService(std::initializer_list<TypeGenreProcess> genres = {}) {
        Serveur().Activer();
        ASSERT_TRUE(Serveur().EstActif());
        // Identifiers start at 101, and each client is its own parent.
        qint32 ident = 100;
        for (const TypeGenreProcess genre : genres) {
            TypeClientIP client;
            client.IdentConnexion = ++ident;
            client.IdentConnexionParent = ident;
            client.GenreClient = genre;
            Serveur().GetClientsConnectes().Creer(client);
        }
    }
    // The rows put by hand go before the server half stops for good.
    void OublierClients() {
        TXiClientConnecte& clients = Serveur().GetClientsConnectes();
        // Each listed number is removed only if it still exists.
        for (const quint32 numero : clients.FParIdent->ListeNumeros())
            if (clients.Existe(numero)) clients.Supprimer(numero);
    }
    // The next idle pass's freeing of the panels let go, and what the loop let go.
    void Liberer() {
        // Purges the panels awaiting release, then flushes the deferred deletions that the purge
        // posted.
        Ecran->Panneaux().Purger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace EssaiEcranPrincipal
