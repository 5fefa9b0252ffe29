#include "Donnees/Base/BaseXi.h"
#include "Donnees/ClientServeur/TablesEssai.h"

#include <gtest/gtest.h>

using namespace essai_cs;

namespace {

// Records what it is asked, and may fail.
class TGestionnaireEssai : public TGestionnaireArticlesInitiaux {
    ORVO_CLASSE(TGestionnaireEssai, TGestionnaireArticlesInitiaux)

public:
    TGestionnaireEssai(QStringList& appels, QString nom, bool echouer)
        : FAppels(appels), FNom(std::move(nom)), FEchouer(echouer) {}
    void PreparerArticlesInitiaux(bool trouver) override {
        FAppels << FNom + QStringLiteral(" preparer ") + (trouver ? u'1' : u'0');
    }
    void CreerArticlesInitiaux(bool) override {
        if (FEchouer) throw Exception(QStringLiteral("refus"));
        FAppels << FNom + QStringLiteral(" creer");
    }
    void TerminerArticlesInitiaux(quint32 avant) override {
        FAppels << FNom + QStringLiteral(" terminer %1").arg(avant);
    }

private:
    QStringList& FAppels;
    QString FNom;
    bool FEchouer;
};

// Users then groups; the groups table is added twice.
class TBaseEssaiXi : public TBaseXi {
    ORVO_CLASSE(TBaseEssaiXi, TBaseXi)

public:
    TBaseEssaiXi() { Construire(); }
    TXiUtilisateurs* Utilisateurs = nullptr;
    TXiGroupes* Groupes = nullptr;
    TXiGroupes* PremiersGroupes = nullptr;

protected:
    void CreerTables() override {
        Utilisateurs = AjouterTable(Possede<TXiUtilisateurs>(new TXiUtilisateurs()));
        PremiersGroupes = AjouterTable(Possede<TXiGroupes>(new TXiGroupes()));
        Groupes = AjouterTable(Possede<TXiGroupes>(new TXiGroupes()));
    }
};

TEST(BaseXi, TablesDansLOrdreLaDerniereDUneClasseRetenue) {
    TBaseEssaiXi base;
    ASSERT_EQ(base.NombreTables(), 3);
    EXPECT_EQ(&base.TableNumero(0), base.Utilisateurs);
    EXPECT_EQ(&base.TableNumero(1), base.PremiersGroupes);
    EXPECT_EQ(base.Table(typeid(TXiGroupes)), base.Groupes);
    EXPECT_EQ(base.Table(typeid(TXiAffectations)), nullptr);
    // Linked: each groups table references itself.
    EXPECT_EQ(base.Groupes->ReferencesSortantes().size(), 1u);
}

TEST(BaseXi, ArticlesInitiauxParTableUnEchecNArretePasLesAutres) {
    TBaseEssaiXi base;
    base.AppliquerArticlesInitiaux(nullptr, true);  // no manager: nothing
    QStringList appels;
    base.DefinirGestionnaireArticlesInitiaux(
        typeid(TXiUtilisateurs), Possede<TGestionnaireArticlesInitiaux>(new TGestionnaireEssai(appels, "u", true)));
    base.DefinirGestionnaireArticlesInitiaux(
        typeid(TXiGroupes), Possede<TGestionnaireArticlesInitiaux>(new TGestionnaireEssai(appels, "g", false)));
    base.AppliquerArticlesInitiaux(nullptr, true);
    EXPECT_EQ(appels, QStringList({"u preparer 1", "g preparer 1", "g creer", "g preparer 1", "g creer"}));
    appels.clear();
    base.AppliquerArticlesInitiaux(&typeid(TXiGroupes), false);
    EXPECT_EQ(appels, QStringList({"g preparer 0", "g creer", "g terminer 0"}));
}

TEST(BaseXi, UneTransactionCouvreToutesLesTables) {
    TBaseEssaiXi base;
    base.InitTransaction();
    TypeUtilisateur u;
    u.Ident = base.Utilisateurs->NouvelIdent();
    ASSERT_NE(base.Utilisateurs->Creer(u), 0u);
    TypeGroupe g;
    g.Ident = base.Groupes->NouvelIdent();
    ASSERT_NE(base.Groupes->Creer(g), 0u);
    base.Rollback();
    EXPECT_EQ(base.Utilisateurs->NombreArticles(), 0u);
    EXPECT_EQ(base.Groupes->NombreArticles(), 0u);
    EXPECT_FALSE(base.Utilisateurs->EnTransaction());
}

}  // namespace
