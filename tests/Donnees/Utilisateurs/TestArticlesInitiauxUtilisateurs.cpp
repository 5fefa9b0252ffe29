#include "BaseEssaiUtilisateurs.h"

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
    explicit TServicesEssai(TBaseXiUtilisateurs& base) : TObjetInterfacable(true), FBase(base) {}
    QStringList Appels;
    bool Echouer = false;

    quint32 CreerProfilServeur(const QString& nom, const QString& port) override {
        Appels << QStringLiteral("profil %1 %2").arg(nom, port);
        if (Echouer) throw Exception(QStringLiteral("hors ligne"));
        return Profil(FBase, nom, port);
    }
    void CreerUtilisateur(const QString& nom, const TypeLoginCrypte& login, TypeGenreUtilisateur genre,
                          quint32& numero) override {
        Appels << QStringLiteral("utilisateur %1 %2").arg(nom, LoginCrypteEnChaine(login));
        if (Echouer) throw Exception(QStringLiteral("hors ligne"));
        numero = Utilisateur(FBase, nom, LoginCrypteEnChaine(login), genre);
    }
    void CreerAffectation(quint32 profil, quint32 utilisateur, quint32 groupe, quint32& numero) override {
        Appels << QStringLiteral("affectation %1").arg(FBase.Utilisateurs().Donnees(utilisateur).NomUtilisateur);
        numero = Affectation(FBase, profil, utilisateur, groupe);
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IServiceDistantProfilsServeurs, IServiceDistantUtilisateurs,
                             IServiceDistantAffectationsUtilisateurs>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TBaseXiUtilisateurs& FBase;
};

struct ArticlesInitiauxUtilisateurs : ::testing::Test {
    TBaseXiUtilisateurs base{0, 2};
    Ref<TServicesEssai> services = CreerRef<TServicesEssai>(base);
    void SetUp() override {
        base.DefinirServicesDistants(services, services, services);
        Groupe(base, QStringLiteral("Administration"), GA_Admin);
    }
};

TEST_F(ArticlesInitiauxUtilisateurs, LesManquantsSontCreesParLeServeurDeDonnees) {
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
    EXPECT_EQ(base.Affectations().NombreArticles(), 2u);

    // Applied again, everything is found and nothing is asked for.
    services->Appels.clear();
    base.AppliquerArticlesInitiaux(nullptr, false);
    EXPECT_TRUE(services->Appels.isEmpty());
}

TEST_F(ArticlesInitiauxUtilisateurs, TrouverSeulementNeCreeRien) {
    base.AppliquerArticlesInitiaux(nullptr, true);
    EXPECT_TRUE(services->Appels.isEmpty());
    EXPECT_EQ(base.Utilisateurs().NumeroSPR(), 0u);
    EXPECT_EQ(base.Profils().NumeroMonoProfil(), 0u);
}

TEST_F(ArticlesInitiauxUtilisateurs, UnAppelDistantEchoueLaisseZero) {
    services->Echouer = true;
    base.AppliquerArticlesInitiaux(nullptr, false);
    EXPECT_EQ(base.Utilisateurs().NumeroSPR(), 0u);
    EXPECT_EQ(base.Utilisateurs().NumeroINV(), 0u);
    EXPECT_EQ(base.Profils().NumeroMonoProfil(), 0u);
    EXPECT_EQ(base.Affectations().NombreArticles(), 0u);
}

}  // namespace
