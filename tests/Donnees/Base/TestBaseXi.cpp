/*
 * Exercises TBaseXi through a test base holding a users table and two groups tables. Construction
 * adds the tables in order, and lookup by class returns the last one added of that class. The base
 * borrows proxies and a transaction partner without owning them. Its publisher sends a path only
 * for tables with a pending request, and not while the partner simulates. Initial-article managers
 * are registered per table class and run table by table, and TSetupBaseXi fills one transaction
 * record spanning every table.
 */
#include "Donnees/Base/SetupBaseXi.h"
#include "Donnees/XiClientServeur/TablesEssai.h"

#include <gtest/gtest.h>

using namespace essai_cs;

namespace {

// Records what it is asked, and may fail.
class TGestionnaireEssai : public TGestionnaireArticlesInitiaux {
    ORVO_CLASSE(TGestionnaireEssai, TGestionnaireArticlesInitiaux)

public:
    // appels is held by reference and can be shared between managers, so the caller's list must
    // outlive the manager; echouer makes creation throw.
    TGestionnaireEssai(QStringList& appels, QString nom, bool echouer)
        : FAppels(appels), FNom(std::move(nom)), FEchouer(echouer) {}
    // Records the name and trouver as 1 or 0, e.g. "g preparer 1".
    void PreparerArticlesInitiaux(bool trouver) override {
        FAppels << FNom + QStringLiteral(" preparer ") + (trouver ? u'1' : u'0');
    }
    void CreerArticlesInitiaux(bool) override {
        // Throws before recording, so a failing manager leaves no "creer" entry and the test can
        // see whether other tables still run.
        if (FEchouer) throw Exception(QStringLiteral("refus"));
        FAppels << FNom + QStringLiteral(" creer");
    }
    // Records the number it is given, e.g. "g terminer 0".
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
    // Construire is called from the most-derived constructor, so the CreerTables override below is
    // the one that runs.
    TBaseEssaiXi() { Construire(); }
    // Set by CreerTables; these pointers are borrowed, the tables themselves are handed to the
    // base.
    TXiUtilisateurs* Utilisateurs = nullptr;
    TXiGroupes* Groupes = nullptr;
    TXiGroupes* PremiersGroupes = nullptr;
    // Counts the DefinirProxies calls that reach the base, to check that an unchanged pointer is
    // not passed on.
    qint32 ProxiesRecus = 0;

protected:
    // Counts, then forwards, so Proxies() still reports the new list.
    void DefinirProxies(TListeProxiesServicesInvocables* proxies) override {
        ++ProxiesRecus;
        TBaseXi::DefinirProxies(proxies);
    }
    // Adding order sets TableNumero: 0 users, 1 the first groups table, 2 the second, which
    // Table(typeid) returns as the last of its class.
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
    // A class with no table in the base gives nullptr.
    EXPECT_EQ(base.Table(typeid(TXiAffectations)), nullptr);
    // Linked: each groups table references itself.
    EXPECT_EQ(base.Groupes->ReferencesSortantes().size(), 1u);
}

TEST(BaseXi, ProxiesEmpruntesNilParDefaut) {
    TBaseEssaiXi base;
    // The base starts with no proxies and only borrows the list it is given.
    EXPECT_EQ(base.Proxies(), nullptr);
    TListeProxiesServicesInvocables proxies;
    TSetupBaseXi::DefinirProxies(base, &proxies);
    TSetupBaseXi::DefinirProxies(base, &proxies);  // unchanged: not told again
    EXPECT_EQ(base.Proxies(), &proxies);
    EXPECT_EQ(base.ProxiesRecus, 1);
    // Clearing is a change too, so the override is told a second time.
    TSetupBaseXi::DefinirProxies(base, nullptr);
    EXPECT_EQ(base.Proxies(), nullptr);
    EXPECT_EQ(base.ProxiesRecus, 2);
}

// Keeps the paths it hears.
struct TEcoute {
    QList<QStringList> Recus;
    // The publisher and the extra pointer are ignored; only the path words are kept, in arrival
    // order.
    void Recevoir(TPublisher*, const QStringList& mots, void*) { Recus.append(mots); }
    // The callback keeps this, so the listener must stay alive while subscribed.
    TypeCallbackNotification Callback() { return TypeCallbackNotification(this, &TEcoute::Recevoir); }
};

// Transaction partner whose EnSimulation answer the test switches; it never opens a transaction.
class TPartenaireEssai : public TObjetInterfacable, public virtual IBaseTrans {
    ORVO_CLASSE(TPartenaireEssai, TObjetInterfacable)

public:
    TPartenaireEssai() : TObjetInterfacable(false) {}
    bool Simulation = false;
    bool EnSimulation() override { return Simulation; }
    Ref<ITransactionBase> CommencerTransaction(bool) override { return nullptr; }
    Ref<ITransactionBase> TransactionCourante() override { return nullptr; }
    void SetTransactionCourante(const Ref<ITransactionBase>&) override {}

protected:
    // Answers the IBaseTrans query itself and leaves any other to TObjetInterfacable.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IBaseTrans>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The path is "XICS", then the class name if there is a table, then the notification name unless
// it is generic with 0, then the number if it is not 0: generic with 3 gives four words,
// ApresSuppression with 0 three, and the largest quint32 is written in full.
TEST(BaseXi, CheminsDesEvenementsDesTables) {
    TXiGroupes groupes;
    const struct {
        QStringList Chemin;
        QStringList Attendu;
    } cas[] = {
        {TPublisherBaseXi::EvenementXi(&groupes, cNotifGenerique, 0), {"XICS", groupes.ClassName()}},
        {TPublisherBaseXi::EvenementXi(nullptr, cNotifGenerique, 0), {"XICS"}},
        {TPublisherBaseXi::EvenementXi(&groupes, cNotifGenerique, 3),
         {"XICS", groupes.ClassName(), "NotifGenerique", "3"}},
        {TPublisherBaseXi::EvenementXi(&groupes, cNotifApresSuppression, 0),
         {"XICS", groupes.ClassName(), "ApresSuppression"}},
        {TPublisherBaseXi::EvenementXi(nullptr, cNotifAvantCreation, 4294967295u),
         {"XICS", "AvantCreation", "4294967295"}},
    };
    for (const auto& c : cas) EXPECT_EQ(c.Chemin, c.Attendu);
}

TEST(BaseXi, PublieSeulementLesTablesDemandeesHorsSimulation) {
    TBaseEssaiXi base;
    TPublisherBaseXi& publisher = base.Publisher();
    TEcoute ecoute;
    publisher.AbonnerATout(ecoute.Callback());
    publisher.Publier(base.Groupes, cNotifApresCreation, 1, nullptr);  // nothing asked for
    EXPECT_TRUE(ecoute.Recus.isEmpty());

    // Requests are counted: after these two, the first withdrawal below still leaves one, so
    // number 3 is published and number 4 is not.
    publisher.DemanderPublication(base.Groupes, true);
    publisher.DemanderPublication(base.Groupes, true);
    // Users were never requested, so this is dropped.
    publisher.Publier(base.Utilisateurs, cNotifApresCreation, 1, nullptr);
    publisher.Publier(base.Groupes, cNotifApresCreation, 2, nullptr);
    publisher.DemanderPublication(base.Groupes, false);  // one request still pending
    publisher.Publier(base.Groupes, cNotifApresCreation, 3, nullptr);
    publisher.DemanderPublication(base.Groupes, false);
    publisher.Publier(base.Groupes, cNotifApresCreation, 4, nullptr);
    const QString g = base.Groupes->ClassName();
    // Only 2 and 3 get through: 1 came before any request and 4 after the last withdrawal.
    EXPECT_EQ(ecoute.Recus, (QList<QStringList>{{"XICS", g, "ApresCreation", "2"}, {"XICS", g, "ApresCreation", "3"}}));

    ecoute.Recus.clear();
    publisher.DemanderPublication(nullptr, true);  // every table
    TPartenaireEssai partenaire;
    // The base borrows the partner and asks whether it simulates when publishing, since switching
    // the flag afterwards changes the result.
    TSetupBaseXi::DefinirPartenaire(base, &partenaire);
    partenaire.Simulation = true;
    publisher.Publier(base.Utilisateurs, cNotifGenerique, 0, nullptr);
    EXPECT_TRUE(ecoute.Recus.isEmpty());
    partenaire.Simulation = false;
    publisher.Publier(base.Utilisateurs, cNotifGenerique, 0, nullptr);
    EXPECT_EQ(ecoute.Recus, (QList<QStringList>{{"XICS", base.Utilisateurs->ClassName()}}));
    // partenaire is destroyed before base, so the base is told to drop it first.
    TSetupBaseXi::DefinirPartenaire(base, nullptr);
}

TEST(BaseXi, ArticlesInitiauxParTableUnEchecNArretePasLesAutres) {
    TBaseEssaiXi base;
    base.AppliquerArticlesInitiaux(nullptr, true);  // no manager: nothing
    QStringList appels;
    // Managers are keyed by exact table class; the users one throws at creation.
    base.DefinirGestionnaireArticlesInitiaux(typeid(TXiUtilisateurs), CreerRef<TGestionnaireEssai>(appels, "u", true));
    base.DefinirGestionnaireArticlesInitiaux(typeid(TXiGroupes), CreerRef<TGestionnaireEssai>(appels, "g", false));
    base.AppliquerArticlesInitiaux(nullptr, true);
    // The users failure does not stop the groups manager, which runs once for each of the two
    // groups tables; with true no terminer is recorded.
    EXPECT_EQ(appels, QStringList({"u preparer 1", "g preparer 1", "g creer", "g preparer 1", "g creer"}));
    appels.clear();
    // Restricted to the groups class and with false: one pass, now ending with terminer given 0.
    base.AppliquerArticlesInitiaux(&typeid(TXiGroupes), false);
    EXPECT_EQ(appels, QStringList({"g preparer 0", "g creer", "g terminer 0"}));
}

TEST(BaseXi, TransactionDeLaBaseParLeSetup) {
    TBaseEssaiXi base;
    TypeTransactionBaseXi transaction;
    // The record gets every table of the base in order, plus the base's singletons.
    TSetupBaseXi::InitTransaction(base, transaction);
    ASSERT_EQ(transaction.Tables.size(), 3u);
    EXPECT_EQ(transaction.Tables[0].Table, base.Utilisateurs);
    EXPECT_EQ(transaction.Singletons, &base.Singletons());
    TypeGroupe g;
    g.Ident = base.Groupes->NouvelIdent();
    ASSERT_NE(base.Groupes->Creer(g), 0u);
    // Rollback undoes the creation, ends the table's transaction and empties the record's table
    // list.
    transaction.Rollback();
    EXPECT_EQ(base.Groupes->NombreArticles(), 0u);
    EXPECT_FALSE(base.Groupes->EnTransaction());
    EXPECT_TRUE(transaction.Tables.empty());
    transaction.Rollback();  // ended: nothing more

    // The same record can be filled again after it has ended.
    TSetupBaseXi::InitTransaction(base, transaction);
    ASSERT_NE(base.Groupes->Creer(g), 0u);
    transaction.Commit();
    EXPECT_EQ(base.Groupes->NombreArticles(), 1u);
    EXPECT_FALSE(base.Groupes->EnTransaction());

    TSetupBaseXi::InitTransaction(base, transaction);
    transaction.Abandonner();
    EXPECT_TRUE(base.Groupes->EnTransaction());  // still open: ending it is not the record's affair
    base.Groupes->Rollback();
}

// One record covers both tables: a single rollback undoes the user and the group.
TEST(BaseXi, UneTransactionCouvreToutesLesTables) {
    TBaseEssaiXi base;
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::InitTransaction(base, transaction);
    TypeUtilisateur u;
    u.Ident = base.Utilisateurs->NouvelIdent();
    ASSERT_NE(base.Utilisateurs->Creer(u), 0u);
    TypeGroupe g;
    g.Ident = base.Groupes->NouvelIdent();
    ASSERT_NE(base.Groupes->Creer(g), 0u);
    transaction.Rollback();
    EXPECT_EQ(base.Utilisateurs->NombreArticles(), 0u);
    EXPECT_EQ(base.Groupes->NombreArticles(), 0u);
    EXPECT_FALSE(base.Utilisateurs->EnTransaction());
}

}  // namespace
