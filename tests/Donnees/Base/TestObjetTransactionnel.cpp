/*
 * Tests that a transactional object keeps at most one saved copy per nested level, restores it on
 * rollback, passes it to the level above on commit, and releases the copies it kept once they are
 * no longer needed or when it is destroyed. TValeurEssai saves its old value before each change.
 * It counts released copies through a counter shared with all its copies, so the tests can check
 * that exactly the kept copies are released. TBaseSingletons checks that a singleton registered in
 * a base follows the base's transactions and the emptying of its tables.
 */
#include "Donnees/Base/BaseXi.h"
#include "Donnees/Base/SetupBaseXi.h"
#include "Donnees/XiClientServeur/TablesEssai.h"

#include <gtest/gtest.h>

namespace {

// A value saved before its first change in a level.
class TValeurEssai : public TObjetTransactionnel {
    ORVO_CLASSE(TValeurEssai, TObjetTransactionnel)

public:
    explicit TValeurEssai(qint32& copiesLiberees, QString valeur = {})
        : Valeur(std::move(valeur)), FCopiesLiberees(copiesLiberees) {}
    QString Valeur;

    void Modifier(const QString& valeur) {
        // The copy holds the value before the change. Outside a transaction, or once the level
        // already has a copy, the copy is not kept, and the counts in the tests show it is not
        // counted as released.
        SauverCopie(Possede<TObjetTransactionnel>(new TValeurEssai(FCopiesLiberees, Valeur)));
        Valeur = valeur;
    }
    void Initialiser() override { Valeur = QStringLiteral("initiale"); }

protected:
    void Reinitialiser() override { Valeur = QStringLiteral("réinitialisée"); }
    void LibererCopie() override { ++FCopiesLiberees; }
    void CopierDepuis(const TObjetTransactionnel& copie) override {
        Valeur = static_cast<const TValeurEssai&>(copie).Valeur;
    }

private:
    qint32& FCopiesLiberees;
};

TEST(ObjetTransactionnel, LesNiveauxImbriquesSAnnulentUnAUn) {
    qint32 liberees = 0;
    TValeurEssai v(liberees, "0");
    v.Modifier("hors transaction");  // nothing to save
    EXPECT_FALSE(v.EnTransaction());
    v.InitTransaction();
    v.Modifier("a");
    v.Modifier("a2");  // the level has its copy already
    v.InitTransaction();
    v.InitTransaction();
    v.Modifier("b");
    EXPECT_EQ(v.NiveauTransaction(), 3);
    // The third level's copy holds "a2", so rolling back restores it and releases that copy.
    v.Rollback();
    EXPECT_EQ(v.Valeur, "a2");
    EXPECT_EQ(v.NiveauTransaction(), 2);
    v.Rollback();  // a level with no change
    EXPECT_EQ(v.Valeur, "a2");
    v.Rollback();
    EXPECT_EQ(v.Valeur, "hors transaction");
    EXPECT_FALSE(v.EnTransaction());
    // Two copies were kept, at the first and third levels; the copies refused outside a
    // transaction and for "a2" do not count.
    EXPECT_EQ(liberees, 2);
    v.Rollback();  // nothing saved
    // With no level left, Rollback falls back on Reinitialiser.
    EXPECT_EQ(v.Valeur, "réinitialisée");
}

TEST(ObjetTransactionnel, ValiderUnNiveauLeVerseDansCeluiDuDessus) {
    qint32 liberees = 0;
    TValeurEssai v(liberees, "0");
    v.InitTransaction();
    v.InitTransaction();
    v.Modifier("b");  // only the inner level changes
    // The inner level's copy of "0" passes into the outer level, which had none, so the outer
    // rollback still restores "0".
    v.Commit();
    EXPECT_EQ(v.NiveauTransaction(), 1);
    EXPECT_EQ(v.Valeur, "b");
    v.Rollback();
    EXPECT_EQ(v.Valeur, "0");
    EXPECT_FALSE(v.EnTransaction());

    v.InitTransaction();
    v.Modifier("a");
    v.InitTransaction();
    v.Modifier("b");
    v.Commit();
    v.Commit();
    EXPECT_EQ(v.Valeur, "b");
    EXPECT_FALSE(v.EnTransaction());
    // One release comes from the first part's rollback. At the first commit the outer level
    // already holds "0", so the inner copy of "a" is released, and the last commit releases "0".
    EXPECT_EQ(liberees, 3);
}

TEST(ObjetTransactionnel, DetruitEnTransactionLibereSesCopies) {
    qint32 liberees = 0;
    {
        TValeurEssai v(liberees);
        v.InitTransaction();
        v.Modifier("a");
        v.InitTransaction();
        v.Modifier("b");
    }
    EXPECT_EQ(liberees, 2);
}

// One table and one singleton.
class TBaseSingletons : public TBaseXi {
    ORVO_CLASSE(TBaseSingletons, TBaseXi)

public:
    explicit TBaseSingletons(qint32& liberees) {
        Construire();
        Valeur = Singletons().Ajouter(Possede<TValeurEssai>(new TValeurEssai(liberees, "0")));
    }
    TValeurEssai* Valeur = nullptr;

protected:
    void CreerTables() override { AjouterTable(Possede<essai_cs::TXiGroupes>(new essai_cs::TXiGroupes())); }
};

TEST(ObjetTransactionnel, LesSingletonsSuiventLesTransactionsDeLaBase) {
    qint32 liberees = 0;
    TBaseSingletons base(liberees);
    // The lookup goes by the exact type, so the base class finds nothing.
    EXPECT_EQ(base.Singletons().Singleton(typeid(TValeurEssai)), base.Valeur);
    EXPECT_EQ(base.Singletons().Singleton(typeid(TObjetTransactionnel)), nullptr);
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::InitTransaction(base, transaction);
    base.Valeur->Modifier("a");
    transaction.Rollback();
    EXPECT_EQ(base.Valeur->Valeur, "0");
    TSetupBaseXi::InitTransaction(base, transaction);
    base.Valeur->Modifier("b");
    transaction.Commit();
    EXPECT_EQ(base.Valeur->Valeur, "b");
    EXPECT_FALSE(base.Valeur->EnTransaction());
    base.ViderTables();
    EXPECT_EQ(base.Valeur->Valeur, "initiale");
}

}  // namespace
