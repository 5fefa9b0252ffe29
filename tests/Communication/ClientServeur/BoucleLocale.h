#pragma once
// What the loopback tests of components share: several components in one
// process, each working with its own user base and parties, put in the
// registry while it handles a message; and a server component standing
// alone that does so.

#include "Communication/ClientServeur/Client.h"
#include "Communication/ClientServeur/Serveur.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Services/SansEcran.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"

#include <gtest/gtest.h>

#include "Communication/ApplicationEssai.h"
#include "ServiceEnPlace.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

// Puts a user base and a party manager in the registry for the length of
// the object, then what was there before.
class TRegistreComposant {
public:
    TRegistreComposant(IGestionBaseUtilisateurs& base, IGestionnaireInterlocuteurs& gestionnaire)
        : FBase(GetGestionBaseUtilisateurs()), FGestionnaire(GetGestionnaireInterlocuteurs()) {
        Installer(&base, &gestionnaire);
    }
    ~TRegistreComposant() { Installer(FBase.get(), FGestionnaire.get()); }
    TRegistreComposant(const TRegistreComposant&) = delete;
    TRegistreComposant& operator=(const TRegistreComposant&) = delete;

private:
    static void Installer(IGestionBaseUtilisateurs* base, IGestionnaireInterlocuteurs* gestionnaire) {
        if (base)
            TServiceEnregistre::Enregistrer(base);
        else
            TServiceEnregistre::Retirer();
        TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
        if (gestionnaire) TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID, gestionnaire);
    }

    Ref<IGestionBaseUtilisateurs> FBase;
    Ref<IGestionnaireInterlocuteurs> FGestionnaire;
};

// A server component standing alone, with its own registry while it works.
class TServeurBoucle : public THvServeur {
    ORVO_CLASSE(TServeurBoucle, THvServeur)
public:
    using THvServeur::THvServeur;
    std::function<std::unique_ptr<TRegistreComposant>()> Registre;

protected:
    bool TraiterIdentification(qint32 ident, QByteArrayView corps) override {
        const auto registre = Registre();
        return THvServeur::TraiterIdentification(ident, corps);
    }
    bool TraiterAuthentification(qint32 ident, QByteArrayView corps) override {
        const auto registre = Registre();
        return THvServeur::TraiterAuthentification(ident, corps);
    }
    void DeciderLogin(TypeClientIP& client, quint32 profil, TypeStatutConnection demande, TypeStatutConnection& statut,
                      TypeResultatReponseLogin& resultat) override {
        const auto registre = Registre();
        THvServeur::DeciderLogin(client, profil, demande, statut, resultat);
    }
    void RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                       const TypeCorpsEnvoyerOrdreReseau& requete) override {
        const auto registre = Registre();
        THvServeur::RecevoirOrdre(transport, source, requete);
    }
};

// The event loop, the user-interface services and the registry of the
// client component under test (its user base and parties); every wait
// bounded. Fixtures add their components and release them first.
struct EssaiBoucleComposants : ::testing::Test {
    static constexpr qint64 kAttenteMax = 10000;

    static void SetUpTestSuite() { essai_ordres::DeclarerOrdresEssai(); }

    std::unique_ptr<QCoreApplication> Application;
    TServicesTransport Services;
    IFabriqueMinuteurs& Minuteurs = FabriqueMinuteursSysteme();
    Ref<TServicesInterfaceUtilisateurSansEcran> Ui =
        CreerRef<TServicesInterfaceUtilisateurSansEcran>(Minuteurs.Horloge());
    TServiceEnregistre BaseClient;
    Ref<TGestionnaireInterlocuteurs> GestionnaireClient = CreerRef<TGestionnaireInterlocuteurs>();
    // The server's, in the registry only while it works.
    Ref<TServiceBaseUtilisateursEssai> BaseServeur = CreerRef<TServiceBaseUtilisateursEssai>();
    Ref<TGestionnaireInterlocuteurs> GestionnaireServeur = CreerRef<TGestionnaireInterlocuteurs>();
    TServiceEnPlace UiEnPlace{IServicesInterfaceUtilisateur::IID, Ui.get()};
    TServiceEnPlace GestionnaireEnPlace{IGestionnaireInterlocuteurs::IID, GestionnaireClient.get()};

    void SetUp() override {
        Application = ApplicationEssai();
    }
    void TearDown() override {
        GestionnaireServeur->Vider();
        GestionnaireClient->Vider();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GestionnaireEnPlace.Retirer();
        UiEnPlace.Retirer();
        Application.reset();
    }
    // A server standing alone over the server's side (40 users on two
    // profiles), its party of kind 8 answering its clients, its TCP on a
    // free port of the loopback, its black-listing limits set.
    Possede<TServeurBoucle> CreerServeur() {
        TOptionsFixtureUtilisateurs options;
        options.Utilisateurs = 40;
        options.Groupes = 5;
        options.Profils = 2;
        options.Affectations = 60;
        RemplirBaseUtilisateurs(BaseServeur->Base(), options);
        Possede<TServeurBoucle> serveur(Creer<TServeurBoucle>(Services));
        serveur->Registre = [this] { return std::make_unique<TRegistreComposant>(*BaseServeur, *GestionnaireServeur); };
        GestionnaireServeur->Ajouter(
            {8}, CreerInterlocuteurClientUnique(8, Ref<ICommuniquantReseau>(serveur.get()), TypeTransport::Tcp, 0));
        serveur->SetNomApplication(QStringLiteral("ZEB"));
        serveur->Tcp()->AdresseLocale = QStringLiteral("127.0.0.1");
        serveur->SetPortTcpServeur(QStringLiteral("0"));
        return serveur;
    }
    // The server's presence answers on an ephemeral port of every address,
    // its limits at 1000 points (three refused passwords and their
    // connection's points pass them; two do not), then both transports up;
    // whether they are.
    static bool ActiverAvecUdp(THvServeur& serveur) {
        serveur.UdpServeur().AdresseLocale = QStringLiteral("0.0.0.0");
        serveur.SetPortUdpServeur(QStringLiteral("0"));
        serveur.BlackListage().SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 1000);
        serveur.BlackListage().SetLimiteBlackListage(TClassBlackListageClientServeur::SlotMachine, 1000);
        serveur.Activer();
        return serveur.UdpActif() && serveur.TcpActif();
    }
    // A client component that finds that server over UDP on the loopback
    // network (broadcasts to 127.255.255.255) and logs in on profile 1.
    Possede<THvClient> CreerClient(THvServeur& serveur) {
        Possede<THvClient> client(Creer<THvClient>(Services));
        client->SetNomApplication(QStringLiteral("ZEB"));
        client->IdentProfilServeur = 1;
        client->StatutDemande = DemandeAutomatique;
        client->DelaiAttenteReponse = kAttenteMax;
        client->UdpClient().AdresseLocale = QStringLiteral("127.0.0.1");
        client->UdpClient().AdresseDiffusion = QStringLiteral("127.255.255.255");
        client->SetPortUdpServeur(QString::number(serveur.UdpServeur().PortLie()));
        return client;
    }
    bool Attendre(const std::function<bool()>& condition) { return Minuteurs.AttendreQue(condition, kAttenteMax); }
    // Starts the handshake of a connected client with a login and a password.
    static void Identifier(THvClient& client, const QString& login, const QString& motDePasse) {
        const TypeLoginCrypte vide = ChaineEnLoginCrypte(QString());
        const TypeMotDePasseCrypte mdpVide = ChaineEnMotDePasseCrypte(QString());
        client.DemanderIdentification(client.GetIdentConnexion(), 0, ChaineEnLoginCrypte(login),
                                      ChaineEnMotDePasseCrypte(motDePasse), vide, mdpVide);
    }
};
