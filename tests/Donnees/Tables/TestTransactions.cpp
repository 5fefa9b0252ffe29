/*
 * Checks nested transactions on four seeded records: a rollback must undo every change of its
 * level, including the numbering, the free list and the index orders, and a commit must keep them.
 * An InitTrans is only a pending request until a change opens a real level, and one opened level
 * can serve several requests. ExpectHorsTransaction closes most tests: once all levels have ended,
 * no backup, no deleted article kept for a rollback and no hook level may remain.
 */
#include "Donnees/TableFiches.h"

#include "Donnees/Tables/StatutXi.h"

#include <gtest/gtest.h>

using namespace fiches;

namespace {

class Transactions : public ::testing::Test {
protected:
    // Groupe is i % 2, so 2 and 4 fall in group 0 and 1 and 3 in group 1; each creation must get
    // number i.
    void SetUp() override {
        for (qint32 i = 1; i <= 4; ++i) ASSERT_EQ(FTable.Creer(Fiche(i, QStringLiteral("n%1").arg(i), i % 2)), quint32(i));
    }

    void Renommer(quint32 numero, const QString& nom) {
        TypeFiche fiche = FTable.Donnees(numero);
        fiche.Nom = nom;
        ASSERT_TRUE(FTable.Modifier(numero, fiche));
    }
    // No level left, nothing kept for one.
    void ExpectHorsTransaction() {
        EXPECT_FALSE(FTable.EnTransaction());
        EXPECT_EQ(FTable.FRefus->FNiveaux, 0);
        EXPECT_EQ(FTable.FRefus->FEtatsManquants, 0);
        EXPECT_EQ(FTable.AllocateurBackups().NbElemsAlloues(), 0);
        EXPECT_EQ(FTable.AllocateurArticles().NbElemsAlloues(), qint32(FTable.NombreArticles()));
    }

    TXiFiches FTable;
};

}  // namespace

// A request with no change under it commits without opening anything; afterwards Commit and
// Rollback have no level to end and throw.
TEST_F(Transactions, NiveauSansChangementNOuvreRien) {
    FTable.InitTrans();
    EXPECT_TRUE(FTable.EnTransaction());
    EXPECT_EQ(FTable.NiveauxEnAttente(), 1);
    FTable.Commit();
    EXPECT_EQ(FTable.NiveauxEnAttente(), 0);
    EXPECT_EQ(FTable.FRefus->FNiveaux, 0);
    ExpectHorsTransaction();
    EXPECT_THROW(FTable.Commit(), Exception);
    EXPECT_THROW(FTable.Rollback(), Exception);
}

// The one level opened by the change served both levels asked for.
TEST_F(Transactions, UnNiveauOuvertSertLesNiveauxDemandesAvant) {
    FTable.InitTrans();
    FTable.InitTrans();
    // One change opens a single level for both requests, hence NiveauxOuverts and the hook's count
    // of 1.
    Renommer(1, QStringLiteral("changé"));
    EXPECT_EQ(FTable.NiveauxOuverts(), 1);
    EXPECT_EQ(FTable.FRefus->FNiveaux, 1);
    // Ends only the inner request; the outer Rollback still undoes the rename.
    FTable.Commit();
    EXPECT_TRUE(FTable.EnTransaction());
    FTable.Rollback();
    EXPECT_EQ(FTable.Donnees(1).Nom, QStringLiteral("n1"));
    ExpectHorsTransaction();

    // Rolled back first, the opened level gives back the one it carried.
    FTable.InitTrans();
    FTable.InitTrans();
    Renommer(1, QStringLiteral("changé"));
    // Undoes the rename and closes the opened level, leaving the outer request pending with no
    // change under it.
    FTable.Rollback();
    EXPECT_EQ(FTable.Donnees(1).Nom, QStringLiteral("n1"));
    EXPECT_EQ(FTable.NiveauxEnAttente(), 1);
    FTable.Commit();
    ExpectHorsTransaction();
}

// Creations in the level take the freed 2, then 5; the rollback must return both numbers and
// restore the free list and FParNom as they were, so 2 is reused afterwards.
TEST_F(Transactions, CreationAnnulee) {
    ASSERT_TRUE(FTable.Supprimer(2));
    const QList<quint32> libres = FTable.NumerosLibres().Items();
    const QList<quint32> parNom = FTable.FParNom->ListeNumeros();
    FTable.InitTrans();
    EXPECT_EQ(FTable.Creer(Fiche(9, QStringLiteral("neuf"))), 2u);
    EXPECT_EQ(FTable.Creer(Fiche(10, QStringLiteral("dix"))), 5u);
    EXPECT_EQ(FTable.FParNom->ListeNumeros().size(), 5);
    FTable.Rollback();
    EXPECT_FALSE(FTable.Existe(5));
    EXPECT_FALSE(FTable.Existe(2));
    EXPECT_EQ(FTable.NombreArticles(), 3u);
    EXPECT_EQ(FTable.NumerosLibres().Items(), libres);
    EXPECT_EQ(FTable.FParNom->ListeNumeros(), parNom);
    ExpectHorsTransaction();
    EXPECT_EQ(FTable.Creer(Fiche(9, QStringLiteral("neuf"))), 2u);
}

TEST_F(Transactions, DeuxModificationsUneSeuleCopie) {
    FTable.InitTrans();
    Renommer(1, QStringLiteral("premier"));
    Renommer(1, QStringLiteral("second"));
    // Only the first change of an article in a level stores a backup, so the rollback goes back to
    // n1, not to premier.
    EXPECT_EQ(FTable.AllocateurBackups().NbElemsAlloues(), 1);
    FTable.Rollback();
    EXPECT_EQ(FTable.Donnees(1).Nom, QStringLiteral("n1"));
    EXPECT_EQ(FTable.FParNom->ChercherNumero(&FTable.Donnees(1)), 1u);
    ExpectHorsTransaction();
}

TEST_F(Transactions, NiveauInterneValideEnglobantAnnule) {
    FTable.InitTrans();
    Renommer(1, QStringLiteral("a"));
    FTable.InitTrans();
    Renommer(1, QStringLiteral("b"));
    Renommer(3, QStringLiteral("c"));
    FTable.Commit();
    EXPECT_EQ(FTable.Donnees(1).Nom, QStringLiteral("b"));
    // The inner copy of 1 was dropped, the one of 3 moved to the outer level.
    EXPECT_EQ(FTable.AllocateurBackups().NbElemsAlloues(), 2);
    FTable.Rollback();
    EXPECT_EQ(FTable.Donnees(1).Nom, QStringLiteral("n1"));
    EXPECT_EQ(FTable.Donnees(3).Nom, QStringLiteral("n3"));
    EXPECT_EQ(FTable.FParNom->ListeNumeros(), (QList<quint32>{1, 2, 3, 4}));
    ExpectHorsTransaction();
}

TEST_F(Transactions, ArticleSupprimeRenduALaValidation) {
    FTable.InitTrans();
    ASSERT_TRUE(FTable.Supprimer(3));
    // Kept for a rollback until the level ends.
    EXPECT_EQ(FTable.AllocateurArticles().NbElemsAlloues(), 4);
    FTable.Commit();
    EXPECT_EQ(FTable.AllocateurArticles().NbElemsAlloues(), 3);
    ExpectHorsTransaction();
}

// The rollback must bring 4 back as it was before its rename, and 2 in place of the creation that
// took its number, leaving no free number.
TEST_F(Transactions, SuppressionAnnuleeRendArticleEtPlace) {
    FTable.InitTrans();
    Renommer(4, QStringLiteral("quatre"));
    ASSERT_TRUE(FTable.Supprimer(4));
    ASSERT_TRUE(FTable.Supprimer(2));
    EXPECT_EQ(FTable.Creer(Fiche(7, QStringLiteral("sept"))), 2u);
    FTable.Rollback();
    EXPECT_EQ(FTable.Donnees(4).Nom, QStringLiteral("n4"));
    EXPECT_EQ(FTable.Donnees(2).Nom, QStringLiteral("n2"));
    EXPECT_TRUE(FTable.NumerosLibres().Items().isEmpty());
    // Groupe 0 (2, 4) comes before Groupe 1 (1, 3), with ties ordered by number.
    EXPECT_EQ(FTable.FParGroupe->ListeNumeros(), (QList<quint32>{2, 4, 1, 3}));
    ExpectHorsTransaction();
}

// Created, modified and deleted in nested levels: each article goes back to
// the allocator once, whatever the order in which the levels end.
TEST_F(Transactions, CreeDansUnNiveauSupprimeDansUnAutre) {
    for (bool validerInterne : {false, true}) {
        for (bool validerExterne : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(validerInterne).arg(validerExterne).toStdString());
            FTable.InitTrans();
            const quint32 numero = FTable.Creer(Fiche(20, QStringLiteral("vingt")));
            FTable.InitTrans();
            Renommer(numero, QStringLiteral("vingt et un"));
            ASSERT_TRUE(FTable.Supprimer(numero));
            const quint32 autre = FTable.Creer(Fiche(30, QStringLiteral("trente")));  // reuses the number
            ASSERT_TRUE(FTable.Supprimer(autre));
            // Committing the inner level makes the deletion part of the outer one; rolling it back
            // leaves the created article alive.
            validerInterne ? FTable.Commit() : FTable.Rollback();
            EXPECT_EQ(FTable.Existe(numero), !validerInterne);
            validerExterne ? FTable.Commit() : FTable.Rollback();
            // The article survives only if its deletion was undone and its creation kept.
            const bool reste = !validerInterne && validerExterne;
            EXPECT_EQ(FTable.Existe(numero), reste);
            EXPECT_EQ(FTable.NombreArticles(), reste ? 5u : 4u);
            ExpectHorsTransaction();
            // Removed outside any level, so each round starts from the four seeded articles.
            if (reste) FTable.Supprimer(numero);
        }
    }
}

TEST_F(Transactions, ViderPuisAnnuler) {
    FTable.InitTrans();
    const quint32 cree = FTable.Creer(Fiche(8, QStringLiteral("huit")));
    FTable.InitTrans();
    // Empties the table and its indexes and restarts numbering at 1, yet the inner rollback must
    // bring all five articles back.
    FTable.Vider();
    EXPECT_EQ(FTable.NombreArticles(), 0u);
    EXPECT_EQ(FTable.FParGroupe->NombreArticles(), 0);
    EXPECT_EQ(FTable.Creer(Fiche(9, QStringLiteral("neuf"))), 1u);
    FTable.Rollback();
    EXPECT_EQ(FTable.NombreArticles(), 5u);
    EXPECT_EQ(FTable.Donnees(1).Nom, QStringLiteral("n1"));
    // huit sorts before n1, so the outer level's creation leads.
    EXPECT_EQ(FTable.FParNom->ListeNumeros(), (QList<quint32>{cree, 1, 2, 3, 4}));
    FTable.Rollback();
    EXPECT_EQ(FTable.FParGroupe->ListeNumeros(), (QList<quint32>{2, 4, 1, 3}));
    ExpectHorsTransaction();
}

TEST_F(Transactions, RefusDansUnNiveau) {
    FTable.InitTrans();
    TypeFiche protege = FTable.Donnees(2);
    protege.Protege = true;
    ASSERT_TRUE(FTable.Modifier(2, protege));
    // The protection set in this level already counts for the hook.
    EXPECT_FALSE(FTable.Supprimer(2));
    EXPECT_EQ(FTable.Statut(), StatutXi::SuppressionRefusee);
    FTable.Rollback();
    // The rollback took the protection away with the rest of the level.
    EXPECT_TRUE(FTable.Supprimer(2));
    ExpectHorsTransaction();
}

// A table destroyed with levels open gives everything back (the sanitizer
// reports any leak).
TEST(TransactionsDestruction, NiveauxOuvertsALaDestruction) {
    TXiFiches table;
    table.Creer(Fiche(1, QStringLiteral("un")));
    table.InitTrans();
    table.Creer(Fiche(2, QStringLiteral("deux")));
    table.InitTrans();
    table.Supprimer(1);
    table.InitTrans();
}
