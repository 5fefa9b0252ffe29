// The proxies of a client base's remote services: fetched through the
// party's own services (the remote base service names the peer's list of
// the base), filtered by the kind of client, carrying the rights of the
// kind of base; and the client's user-base instantiator, which gives each
// base it makes a list of its own.

#include "Donnees/Base/SetupBaseXi.h"
#include "Donnees/Instanciateurs/InstanciateurBaseUTI.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Invocation/OrdreInvocationService.h"
#include "Donnees/ProxiesClient/InstanciateurBaseUTIClient.h"
#include "Donnees/ProxiesClient/ProxiesBaseCliente.h"
#include "Donnees/Utilisateurs/ArticlesInitiauxUtilisateurs.h"
#include "Objets/Noyau/DictionnaireExtensions.h"

#include "Donnees/Invocation/InvocationEssai.h"
#include "Donnees/Utilisateurs/BaseEssaiUtilisateurs.h"
#include "ServicesDistantsUtilisateursEssai.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

using namespace essai_invocation_reseau;

namespace {

Possede<TOrdreInvocationService> Ordre(const essai_ordres::TEnvoi& envoi) {
    auto lecture = NouveauFormatter(envoi.Requete);
    Possede<TObject> lu = lecture->ReadObject(TFSModeRequete::Instance());
    return Possede<TOrdreInvocationService>(dynamic_cast<TOrdreInvocationService*>(lu.release()));
}

class ProxiesClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DeclarerEssaiInvocation(); }

    // The server's own services for the client: proxy management and the
    // remote base service, which names the base's list. The base's list
    // also offers a service to kind 4 only.
    void SetUp() override {
        Possede<TListeProxiesServicesInvocables> propres(new TListeProxiesServicesInvocables);
        OffrirGestionProxies(*propres);
        OffrirService(*propres, IServiceBaseDistante::IID, CreerRef<TServiceBaseDistanteEssai>(kIdentifiantListe));
        L.Serveur->DonnerProxiesPropres(std::move(propres));
        OffrirService(L.Liste, IServiceBaseDistante::IID, CreerRef<TServiceBaseDistanteEssai>(TGUID()), 4);
    }

    TLiaisonEssai L;
};

TEST_F(ProxiesClient, LaListeDeLaBaseTientLesProxiesDuPairPourSonGenreDeClientEtLesAppelsPortentSesDroits) {
    TProxiesServicesDistantsClientUTI proxies(L.Client);
    // Nothing is asked before the first look-up: a base is made before its
    // client logs in, when the server refuses every call.
    EXPECT_TRUE(L.Lien->Envois.isEmpty());
    EXPECT_TRUE(proxies.ProxyRecense(IEssaiInvocation::IID));
    EXPECT_TRUE(proxies.ProxyRecense(IServiceGestionProxies::IID));
    EXPECT_FALSE(proxies.ProxyRecense(IServiceBaseDistante::IID));  // kind 4 only

    // The party's own services fetched, the base's list named, its proxies fetched for kind 16.
    ASSERT_EQ(L.Lien->Envois.size(), 3);
    const Possede<TOrdreInvocationService> propres = Ordre(L.Lien->Envois[0]);
    EXPECT_TRUE(propres->IdentifiantReseau().EstNul());
    EXPECT_EQ(propres->ParametresAppel(), Entier32(0x7fffffff));
    EXPECT_EQ(L.Lien->Envois[0].AutorisationsSpeciales, 16);  // the party's kind of client
    EXPECT_EQ(Ordre(L.Lien->Envois[1])->Service(), IServiceBaseDistante::IID);
    const Possede<TOrdreInvocationService> recuperation = Ordre(L.Lien->Envois[2]);
    EXPECT_EQ(recuperation->IdentifiantReseau(), kIdentifiantListe);
    EXPECT_EQ(recuperation->ParametresAppel(), Entier32(16));

    Caster<IEssaiInvocation>(proxies.GetInterfaceService(IEssaiInvocation::IID))->Noter(QStringLiteral("a"));
    EXPECT_EQ(L.Service->Notes, QStringList{QStringLiteral("a")});
    EXPECT_EQ(L.Lien->Envois.last().AutorisationsSpeciales, 2);
    EXPECT_EQ(Ordre(L.Lien->Envois.last())->IdentifiantReseau(), kIdentifiantListe);
}

TEST_F(ProxiesClient, LesDroitsSuiventLeGenreDeBase) {
    const std::pair<qint32, qint32> cas[] = {{1, 1}, {2, 2}, {3, 0}};
    for (const auto& [typeDeBase, droits] : cas) {
        TProxiesBaseCliente proxies(L.Client, typeDeBase, 16);
        Caster<IEssaiInvocation>(proxies.GetInterfaceService(IEssaiInvocation::IID))->Noter(QStringLiteral("a"));
        EXPECT_EQ(L.Lien->Envois.last().AutorisationsSpeciales, droits) << typeDeBase;
    }
}

TEST_F(ProxiesClient, SansPairJoignableLaListeResteVideEtUnLienPerduLeve) {
    TProxiesServicesDistantsClientUTI sansInterlocuteur(nullptr);
    EXPECT_TRUE(sansInterlocuteur.TableauProxies(~0).isEmpty());

    L.Lien->Tcp = false;  // no component up: no services of its own
    TProxiesServicesDistantsClientUTI sansLien(L.Client);
    EXPECT_TRUE(sansLien.TableauProxies(~0).isEmpty());
    EXPECT_TRUE(L.Lien->Envois.isEmpty());

    // Its own services known, the link lost before the base's are fetched:
    // nothing found, and the next look-up, the link back, fetches them.
    L.Lien->Tcp = true;
    ASSERT_TRUE(L.Client->GetProxiesPropres());
    L.Lien->Tcp = false;
    TProxiesServicesDistantsClientUTI coupee(L.Client);
    EXPECT_FALSE(coupee.ProxyRecense(IEssaiInvocation::IID));
    L.Lien->Tcp = true;
    EXPECT_TRUE(coupee.ProxyRecense(IEssaiInvocation::IID));
    // Fetched once: later look-ups ask nothing more.
    const qsizetype envois = L.Lien->Envois.size();
    EXPECT_THROW(coupee.ChercherProxy(IServiceBaseDistante::IID), Exception);
    EXPECT_EQ(L.Lien->Envois.size(), envois);
}

TEST_F(ProxiesClient, UnInterlocuteurServeurChercheSesServicesAuPremierUsageEtDeNouveauApresLaChuteDeSonLien) {
    TListeProxiesServicesInvocables* propres = L.Client->GetProxiesPropres();
    ASSERT_TRUE(propres);
    EXPECT_TRUE(propres->ProxyRecense(IServiceBaseDistante::IID));
    EXPECT_EQ(L.Client->GetProxiesPropres(), propres);
    EXPECT_EQ(L.Lien->Envois.size(), 1);

    L.Evenements.Event<TEvenementCommunicationClient>().Invoquer(L.Lien.get(), ECC_DeconnexionTCP, 0, 0);
    ASSERT_TRUE(L.Client->GetProxiesPropres());
    EXPECT_EQ(L.Lien->Envois.size(), 2);

    // A fetch that fails leaves it without; the next use tries again.
    L.Evenements.Event<TEvenementCommunicationClient>().Invoquer(L.Lien.get(), ECC_DeconnexionTCP, 0, 0);
    L.Serveur->DonnerProxiesPropres(nullptr);
    EXPECT_FALSE(L.Client->GetProxiesPropres());
    EXPECT_FALSE(L.Client->GetProxiesPropres());
    EXPECT_EQ(L.Lien->Envois.size(), 4);
}

TEST_F(ProxiesClient, LInstanciateurDuClientDonneAChaqueBaseSaPropreListe) {
    const Ref<TGestionnaireInterlocuteurs> gestionnaire = CreerRef<TGestionnaireInterlocuteurs>();
    const Ref<TInstanciateurBaseUTIClient> instanciateur = CreerRef<TInstanciateurBaseUTIClient>(2);
    struct Bases {
        Possede<TBaseXi> Xi;
        Possede<TNetBase> Net;
    };
    {
        // No party of kind 8: a list built for none, empty.
        Bases sans;
        instanciateur->CreerBases(false, sans.Xi, sans.Net);
        ASSERT_TRUE(sans.Net->ProxiesClients());
        EXPECT_TRUE(sans.Net->ProxiesClients()->TableauProxies(~0).isEmpty());
    }
    TServiceEnPlace gestionnaireEnPlace(IGestionnaireInterlocuteurs::IID, gestionnaire.get());
    gestionnaire->Ajouter({8}, L.Client);
    Bases a;
    instanciateur->CreerBases(false, a.Xi, a.Net);
    Bases b;
    instanciateur->CreerBases(false, b.Xi, b.Net);
    ASSERT_TRUE(a.Net->ProxiesClients() && b.Net->ProxiesClients());
    EXPECT_TRUE(a.Net->ProxiesClients()->ProxyRecense(IEssaiInvocation::IID));
    const qsizetype envoisPremiere = L.Lien->Envois.size();
    EXPECT_TRUE(b.Net->ProxiesClients()->ProxyRecense(IEssaiInvocation::IID));
    gestionnaireEnPlace.Retirer();
    gestionnaire->Vider();

    // What a request asks of its database, the network base answers.
    const Ref<IBaseDeDonnees> base = Supports<IBaseDeDonnees>(a.Net.get());
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->EnSimulation());
    EXPECT_NE(a.Net->ProxiesClients(), b.Net->ProxiesClients());
    // The second base fetched its proxies again (the party's own services once).
    EXPECT_EQ(L.Lien->Envois.size(), envoisPremiere + 2);
}

// The data server's user-base services, offered on the base's list over its
// base, reached from a client's base through the proxies read from the peer.
struct ServicesDistantsUtilisateurs : ProxiesClient {
    struct TCote {
        TBaseXiUtilisateurs Serveur{0, 1};
        TBaseXiUtilisateurs Client{0, 2};
        ~TCote() { TSetupBaseXi::DefinirProxies(Client, nullptr); }
    };
    QStringList Appels;
    TProxiesServicesDistantsClientUTI Proxies{L.Client};

    // The services offered over that side's server base; its client base
    // reaches them and holds the relay's initial-article managers. With
    // `articles`, both bases hold the profile and both users already.
    std::unique_ptr<TCote> Cote(bool articles) {
        auto cote = std::make_unique<TCote>();
        const Ref<TServicesDistantsUtilisateursEssai> services =
            CreerRef<TServicesDistantsUtilisateursEssai>(cote->Serveur);
        services->Noter = [this](const QString& appel) { Appels << appel; };
        for (const TGUID& iid : {IServiceDistantProfilsServeurs::IID, IServiceDistantUtilisateurs::IID,
                                 IServiceDistantAffectationsUtilisateurs::IID})
            OffrirService(L.Liste, iid, Supports<IInterface>(services));
        TBaseXiUtilisateurs& client = cote->Client;
        TSetupBaseXi::DefinirProxies(client, &Proxies);
        client.DefinirGestionnaireArticlesInitiaux(typeid(TXiProfilServeur),
                                                   CreerRef<TGestionnaireProfilsServeursInitiauxMonoProfil>(client));
        client.DefinirGestionnaireArticlesInitiaux(typeid(TXiUtilisateur),
                                                   CreerRef<TGestionnaireUtilisateursInitiaux>(client));
        client.DefinirGestionnaireArticlesInitiaux(
            typeid(TXiAffectationUtilisateur), CreerRef<TGestionnaireAffectationsUtilisateursInitiauxMonoProfil>(client));
        for (TBaseXiUtilisateurs* base : {&cote->Serveur, &cote->Client}) {
            using namespace essai_uti;
            Groupe(*base, QStringLiteral("Administration"), GA_Admin, 1);
            if (!articles) continue;
            Profil(*base, QStringLiteral("MonoProfil"), QStringLiteral("49500"), 1);
            Utilisateur(*base, QStringLiteral("Superviseur"), QStringLiteral("SPR"), GU_SuperUtilisateur, 1);
            Utilisateur(*base, QStringLiteral("Invité"), QStringLiteral("INV"), GU_Invite, 2);
        }
        return cote;
    }
};

TEST_F(ServicesDistantsUtilisateurs, LesArticlesInitiauxManquantsSontCreesParLesServicesDuPair) {
    const struct {
        const char* nom;
        bool articles;
        QStringList appels;
    } cas[] = {
        {"users and profile",
         false,
         {QStringLiteral("utilisateur créé 1 « Superviseur » login SPR genre 0"),
          QStringLiteral("utilisateur créé 2 « Invité » login INV genre 1"),
          QStringLiteral("profil créé 1 « MonoProfil » port 49500")}},
        {"assignments",
         true,
         {QStringLiteral("affectation créée 1 profil 1 utilisateur 1 groupe 1"),
          QStringLiteral("affectation créée 2 profil 1 utilisateur 2 groupe 1")}},
    };
    {
        // Only finding them, as a received base does before the login,
        // asks the peer nothing, not even its services.
        const std::unique_ptr<TCote> cote = Cote(false);
        cote->Client.AppliquerArticlesInitiaux(nullptr, true);
        EXPECT_TRUE(L.Lien->Envois.isEmpty());
    }
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Appels.clear();
        const std::unique_ptr<TCote> cote = Cote(c.articles);
        cote->Client.AppliquerArticlesInitiaux(nullptr, false);
        EXPECT_EQ(Appels, c.appels);
        EXPECT_EQ(cote->Client.Utilisateurs().NumeroSPR(), 1u);
        EXPECT_EQ(cote->Client.Utilisateurs().NumeroINV(), 2u);
        EXPECT_EQ(cote->Serveur.Affectations().NombreArticles(), c.articles ? 2u : 0u);
    }
    // Every call went to the base's list, under its network identifier,
    // after the three of the fetch.
    ASSERT_GT(L.Lien->Envois.size(), 3);
    for (const essai_ordres::TEnvoi& envoi : L.Lien->Envois.mid(3))
        EXPECT_EQ(Ordre(envoi)->IdentifiantReseau(), kIdentifiantListe);
}

TEST_F(ServicesDistantsUtilisateurs, LaDixiemeOperationDuServiceDesProfilsGardeSonNumeroEtSesArguments) {
    const std::unique_ptr<TCote> cote = Cote(true);
    TXiProfilServeur& profils = cote->Serveur.Profils();
    TypeProfilServeur profil = profils.Donnees(1);
    profil.Charge = profil.EnService = true;
    ASSERT_TRUE(profils.Modifier(1, profil));
    const Ref<IServiceDistantProfilsServeurs> service = cote->Client.ServiceProfilsServeurs();
    ASSERT_TRUE(service);
    service->ModifierEtatProfilServeur(1, 0x7FFFFFFF, 0, 0);
    EXPECT_EQ(Appels, QStringList{QStringLiteral("état profil 1 connexion 2147483647 chargé 0 en service 0")});
    EXPECT_FALSE(profils.Donnees(1).Charge);
    EXPECT_FALSE(profils.Donnees(1).EnService);
    const Possede<TOrdreInvocationService> ordre = Ordre(L.Lien->Envois.last());
    EXPECT_EQ(ordre->Service(), IServiceDistantProfilsServeurs::IID);
    EXPECT_EQ(ordre->NumeroMethode(), 12);
    EXPECT_EQ(ordre->ParametresAppel(), Entier32(1) + Entier32(0x7FFFFFFF) + Entier32(0) + Entier32(0));
    // The places of the operations not called here are refused, never sent.
    const auto* proxy =
        dynamic_cast<TProxyGeneriqueServiceInvocable*>(Proxies.ChercherProxy(IServiceDistantProfilsServeurs::IID).get());
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->GetNombreMethodes(), 13);
    for (qint32 numero = 4; numero <= 11; ++numero) EXPECT_THROW(proxy->MethodeAppelable(numero), Exception) << numero;
}

}  // namespace
