/*
 * Tests that a user base with proxies for three remote services finds or creates its initial
 * articles through those services: supervisor, guest, single profile and their assignments.
 * TServicesEssai implements all three service interfaces. It records each call in Appels and,
 * unless Echouer is set, creates the requested article directly in the test base. The fixture
 * gives every service GUID its own proxy, all pointing at the same services object, and hands that
 * list to the base. It also creates an admin group. The tests check service lookup, the order of
 * creations, a second pass, find-only mode and a failing server.
 */
#include "BaseEssaiUtilisateurs.h"

#include "Donnees/Base/SetupBaseXi.h"

#include "Objets/Noyau/ObjetInterfacable.h"

#include <gtest/gtest.h>

using namespace essai_uti;

namespace {

// Creates in the base what the data server is asked to create, and records
// the calls.
class TServicesEssai : public TObjetInterfacable,
                       public virtual IServiceDistantProfilsServeurs,
                       public virtual IServiceDistantUtilisateurs,
                       public virtual IServiceDistantAffectationsUtilisateurs {
    ORVO_CLASSE(TServicesEssai, TObjetInterfacable)

public:
    // The base is held by reference, so it must outlive this object; in the fixture, base is
    // declared before services and is therefore destroyed after it.
    explicit TServicesEssai(TBaseXiUtilisateurs& base) : TObjetInterfacable(true), FBase(base) {}
    // One line per call, in call order; tests compare the whole list.
    QStringList Appels;
    // When true, only profile and user creation throw, and only after the call is recorded; the
    // state change and the assignment ignore it.
    bool Echouer = false;

    quint32 CreerProfilServeur(const QString& nom, const QString& port) override {
        Appels << QStringLiteral("profil %1 %2").arg(nom, port);
        if (Echouer) throw Exception(QStringLiteral("hors ligne"));
        return Profil(FBase, nom, port);
    }
    void CreerUtilisateur(const QString& nom, const TypeLoginCrypte& login, TypeGenreUtilisateur genre,
                          quint32& numero) override {
        // The login is recorded as its decoded text, so the expected list shows it upper-cased, as
        // in "SPR".
        Appels << QStringLiteral("utilisateur %1 %2").arg(nom, LoginCrypteEnChaine(login));
        if (Echouer) throw Exception(QStringLiteral("hors ligne"));
        numero = Utilisateur(FBase, nom, LoginCrypteEnChaine(login), genre);
    }
    // Only records the call; the three state values are ignored.
    void ModifierEtatProfilServeur(quint32 numero, qint32, qint32, qint32) override {
        Appels << QStringLiteral("état profil %1").arg(numero);
    }
    void CreerAffectation(quint32 profil, quint32 utilisateur, quint32 groupe, quint32& numero) override {
        // The user's name is read back from FBase, so the assigned user must already exist there.
        Appels << QStringLiteral("affectation %1").arg(FBase.Utilisateurs().Donnees(utilisateur).NomUtilisateur);
        numero = Affectation(FBase, profil, utilisateur, groupe);
    }

protected:
    // Answers the three service interfaces itself before falling back to the base class's lookup.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IServiceDistantProfilsServeurs, IServiceDistantUtilisateurs,
                             IServiceDistantAffectationsUtilisateurs>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TBaseXiUtilisateurs& FBase;
};

// Stands for the data server's service on the calling side.
class TProxyServiceDistantEssai : public TProxyServiceInvocable {
    ORVO_SERIALISABLE(TProxyServiceDistantEssai, TProxyServiceInvocable)

public:
    using TProxyServiceInvocable::TProxyServiceInvocable;
    // Every invocation returns an empty reply; test 84 checks that the base's service is the
    // object set on the proxy.
    QByteArray Invoquer(qint32, IContexteSerialisation*, const QByteArray&) override { return {}; }
};

struct ArticlesInitiauxUtilisateurs : ::testing::Test {
    TListeProxiesServicesInvocables proxies;
    // Second argument is the mode every table of the base takes, as TestTablesUtilisateurs checks.
    TBaseXiUtilisateurs base{0, 2};
    Ref<TServicesEssai> services = CreerRef<TServicesEssai>(base);
    // Declares the proxy class's meta-information once for the whole suite, before any SetUp
    // creates a proxy.
    static void SetUpTestSuite() { TProxyServiceDistantEssai::DeclarerMetaInfoClasse(); }
    void SetUp() override {
        // One proxy per GUID, each pointing at the same services object, so each of the base's
        // three service lookups ends at it.
        for (const TGUID& service : {IServiceDistantProfilsServeurs::IID, IServiceDistantUtilisateurs::IID,
                                     IServiceDistantAffectationsUtilisateurs::IID}) {
            Ref<TProxyServiceDistantEssai> proxy = CreerRef<TProxyServiceDistantEssai>();
            proxy->SetGUID(service);
            proxy->SetInterfaceService(Supports<IInterface>(services));
            proxies.DefinirProxy(service, Supports<IProxyServiceInvocable>(proxy));
        }
        // The base keeps a pointer to this list, which is a fixture member and so lives as long as
        // the base.
        TSetupBaseXi::DefinirProxies(base, &proxies);
        // The only group in the base, available to the assignments the initial articles call for.
        Groupe(base, QStringLiteral("Administration"), GA_Admin);
    }
};

TEST_F(ArticlesInitiauxUtilisateurs, LesServicesSontCherchesParmiLesProxiesDeLaBase) {
    EXPECT_EQ(base.ServiceProfilsServeurs().get(), static_cast<IServiceDistantProfilsServeurs*>(services.get()));
    // Changing the list after handing it over changes what the base finds, so the lookup goes
    // through the list on each request.
    proxies.DefinirProxy(IServiceDistantUtilisateurs::IID, nullptr);
    EXPECT_FALSE(base.ServiceUtilisateurs());
    EXPECT_TRUE(base.ServiceAffectationsUtilisateurs());
    // With no list, every service comes out null.
    TSetupBaseXi::DefinirProxies(base, nullptr);
    EXPECT_FALSE(base.ServiceProfilsServeurs());
    EXPECT_FALSE(base.ServiceAffectationsUtilisateurs());
}

TEST_F(ArticlesInitiauxUtilisateurs, LesManquantsSontCreesParLeServeurDeDonnees) {
    // Not find-only, so the missing articles are requested: both users first, then the profile,
    // then the two assignments that need their numbers.
    base.AppliquerArticlesInitiaux(nullptr, false);
    EXPECT_EQ(services->Appels, QStringList({QStringLiteral("utilisateur Superviseur SPR"),
                                             QStringLiteral("utilisateur Invité INV"),
                                             QStringLiteral("profil MonoProfil 49500"),
                                             QStringLiteral("affectation Superviseur"),
                                             QStringLiteral("affectation Invité")}));
    const TXiUtilisateur& utilisateurs = base.Utilisateurs();
    ASSERT_NE(utilisateurs.NumeroSPR(), 0u);
    EXPECT_EQ(utilisateurs.Donnees(utilisateurs.NumeroSPR()).GenreUtilisateur, GU_SuperUtilisateur);
    EXPECT_EQ(utilisateurs.Donnees(utilisateurs.NumeroINV()).NomUtilisateur, QStringLiteral("Invité"));
    EXPECT_EQ(base.Profils().Donnees(base.Profils().NumeroMonoProfil()).PortTcpEcoute, QStringLiteral("49500"));
    // One assignment each for the supervisor and the guest on the single profile.
    EXPECT_EQ(base.Affectations().NombreArticles(), 2u);

    // Applied again, everything is found and nothing is asked for.
    services->Appels.clear();
    base.AppliquerArticlesInitiaux(nullptr, false);
    EXPECT_TRUE(services->Appels.isEmpty());
}

TEST_F(ArticlesInitiauxUtilisateurs, TrouverSeulementNeCreeRien) {
    // Find-only: nothing is asked of the services, and the kept numbers stay 0.
    base.AppliquerArticlesInitiaux(nullptr, true);
    EXPECT_TRUE(services->Appels.isEmpty());
    EXPECT_EQ(base.Utilisateurs().NumeroSPR(), 0u);
    EXPECT_EQ(base.Profils().NumeroMonoProfil(), 0u);
}

TEST_F(ArticlesInitiauxUtilisateurs, UnAppelDistantEchoueLaisseZero) {
    services->Echouer = true;
    // The exceptions thrown by the user and profile creations do not escape; the numbers stay 0
    // and no assignment is made.
    base.AppliquerArticlesInitiaux(nullptr, false);
    EXPECT_EQ(base.Utilisateurs().NumeroSPR(), 0u);
    EXPECT_EQ(base.Utilisateurs().NumeroINV(), 0u);
    EXPECT_EQ(base.Profils().NumeroMonoProfil(), 0u);
    EXPECT_EQ(base.Affectations().NombreArticles(), 0u);
}

}  // namespace
