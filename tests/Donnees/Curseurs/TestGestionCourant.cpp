/*
 * Tests the cursor of a fiche table, which TXiFichesC's constructor builds through
 * CreerGestionCourant. The cursor holds a current article number, a copy of that record in Contenu
 * (the window) and the index last used. Each move sets the thread-wide StatutDerniereOperationXi,
 * which is positive when an article is reached. The tests walk every kind of index both ways,
 * search by key, and check that direct access drops the index and that the window follows changes
 * made through the table. They also cover creation, the save and restore stack, transaction
 * rollback and the ControleCurseurs option.
 */
#include "Donnees/TableFiches.h"

#include "Donnees/Tables/IndexCreation.h"
#include "Donnees/TablesTypees/XiC.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fiches;

namespace {

// The shared table with a cursor.
class TXiFichesC : public TXiFiches {
    ORVO_CLASSE(TXiFichesC, TXiFiches)

public:
    explicit TXiFichesC(const TypeOptionsDynamiques& options = OptionsDynamiques) : TXiFiches(options) {
        CreerGestionCourant();
    }
};

// Ten articles: code i, name n<i>, group i % 3, active when i is even; the
// highest ones are inactive, so the filtered index on Code holds fewer
// articles than the table, and not its last.
class GestionCourant : public ::testing::Test {
protected:
    void SetUp() override {
        // Numbers come back in creation order, so article i has code i; names are padded to two
        // digits, n01 to n10, so text order matches number order; only 2, 4, 6 and 8 are active.
        for (qint32 i = 1; i <= 10; ++i)
            ASSERT_EQ(table.Creer(Fiche(i, QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0')), i % 3,
                                        i % 2 == 0 && i < 9)),
                      quint32(i));
    }

    TGestionCourant<TypeFiche>& Courant() { return table.Courant(); }

    // The numbers met by the cursor walking the index one way.
    QList<quint32> Parcourir(TIndexXi& index, bool avant) {
        QList<quint32> numeros;
        if (avant)
            Courant().AccederAuPremier(index);
        else
            Courant().AccederAuDernier(index);
        // The walk stops as soon as a move reaches no article; past 20 numbers it breaks out, so a
        // cursor that never ends gives a failed comparison instead of an endless loop.
        while (StatutDerniereOperationXi > 0) {
            numeros.append(Courant().NumeroArticleCourant());
            // At every step the window must hold the stored record of the current article.
            EXPECT_EQ(Courant().Contenu, table.Donnees(Courant().NumeroArticleCourant()));
            if (numeros.size() > 20) break;
            if (avant)
                Courant().Avancer(index);
            else
                Courant().Reculer(index);
        }
        return numeros;
    }

    TXiFichesC table;
};

TEST_F(GestionCourant, ParcoursDansLesDeuxSensSurChaqueIndex) {
    ASSERT_TRUE(table.Supprimer(5));  // a free number inside the creation order
    struct Cas {
        const char* nom;
        TIndexXi* index;
        QList<quint32> ordre;
    };
    // The non-unique group index breaks ties by number: group 0 gives 3, 6, 9, group 1 gives 1, 4,
    // 7, 10, and group 2 gives 2, 8 once 5 is gone. The inverse filter keeps the inactive 1, 3, 7,
    // 9, 10, ordered by group then code: 3, 9, then 1, 7, 10.
    const Cas cas[] = {
        {"création", &table.IndexCreation(), {1, 2, 3, 4, 6, 7, 8, 9, 10}},
        {"unique", table.FParNom, {1, 2, 3, 4, 6, 7, 8, 9, 10}},
        {"non unique", table.FParGroupe, {3, 6, 9, 1, 4, 7, 10, 2, 8}},
        {"filtré", table.FParCodeActif, {2, 4, 6, 8}},
        {"filtré inverse", table.FParGroupeInactif, {3, 9, 1, 7, 10}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The index itself is checked first, so a wrong walk is not blamed on a wrong index.
        ASSERT_EQ(c.index->ListeNumeros(), c.ordre);
        EXPECT_EQ(Parcourir(*c.index, true), c.ordre);
        EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Fait);
        EXPECT_EQ(Courant().NumeroArticleCourant(), 0u);
        EXPECT_EQ(Courant().Contenu, TypeFiche());  // past the end: window cleared
        QList<quint32> inverse = c.ordre;
        std::reverse(inverse.begin(), inverse.end());
        EXPECT_EQ(Parcourir(*c.index, false), inverse);
        // The table's own status agrees with the thread-wide one after the backward walk.
        EXPECT_EQ(table.Statut(), StatutXi::Fait);
    }
}

TEST_F(GestionCourant, LesDeuxBoutsDUnIndexFiltre) {
    TIndexComparaison_& actifs = *table.FParCodeActif;  // 2, 4, 6, 8 of 10 articles
    EXPECT_TRUE(Courant().AccederAuDernier(actifs));
    EXPECT_EQ(Courant().NumeroArticleCourant(), 8u);
    EXPECT_GT(StatutDerniereOperationXi, 0);
    // Moving past the last rank fails and leaves no current article, which is why the next Reculer
    // starts from the end.
    EXPECT_FALSE(Courant().Avancer(actifs));
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Fait);

    // From nowhere, moving back starts at the index's end.
    EXPECT_TRUE(Courant().Reculer(actifs));
    EXPECT_EQ(Courant().NumeroArticleCourant(), 8u);

    EXPECT_TRUE(Courant().AccederAuPremier(actifs));
    EXPECT_EQ(Courant().NumeroArticleCourant(), 2u);
    // Moving back from the first rank fails the same way and leaves number 0.
    EXPECT_FALSE(Courant().Reculer(actifs));
    EXPECT_EQ(Courant().NumeroArticleCourant(), 0u);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Fait);

    // From an article the index leaves out: forward from the first rank,
    // back from the last.
    ASSERT_TRUE(Courant().Acceder(9));
    EXPECT_TRUE(Courant().Avancer(actifs));
    EXPECT_EQ(Courant().NumeroArticleCourant(), 2u);
    ASSERT_TRUE(Courant().Acceder(9));
    EXPECT_TRUE(Courant().Reculer(actifs));
    EXPECT_EQ(Courant().NumeroArticleCourant(), 8u);

    // An index that holds nothing.
    for (quint32 n : actifs.ListeNumeros()) {
        TypeFiche fiche = table.Donnees(n);
        fiche.Actif = false;
        ASSERT_TRUE(table.Modifier(n, fiche));
    }
    EXPECT_FALSE(Courant().AccederAuDernier(actifs));
    EXPECT_FALSE(Courant().AccederAuPremier(actifs));
    EXPECT_FALSE(Courant().Reculer(actifs));
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Fait);
}

TEST_F(GestionCourant, Chercher) {
    struct Cas {
        const char* nom;
        QString cle;
        qint32 rang;
        qint32 statut;
        quint32 numero;
    };
    // Names run n01 to n10. "n045" sorts between n04 and n05, so the cursor lands on 5 with
    // AutreCle, and an empty name precedes n01. "z" follows n10 and gives rank 11, one past the
    // count, with no article and status Fait. Only an exact key gives Cree.
    const Cas cas[] = {
        {"clé exacte", QStringLiteral("n04"), 4, StatutXi::Cree, 4},
        {"entre deux clés", QStringLiteral("n045"), 5, StatutXi::AutreCle, 5},
        {"avant la première", QString(), 1, StatutXi::AutreCle, 1},
        {"après la dernière", QStringLiteral("z"), 11, StatutXi::Fait, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The window is reset so that only the name, the key of FParNom, is set for the search.
        Courant().Contenu = TypeFiche();
        Courant().Contenu.Nom = c.cle;
        EXPECT_EQ(Courant().Chercher(*table.FParNom), c.rang);
        EXPECT_EQ(StatutDerniereOperationXi, c.statut);
        EXPECT_EQ(table.Statut(), c.statut);
        EXPECT_EQ(Courant().NumeroArticleCourant(), c.numero);
        EXPECT_EQ(Courant().Contenu, c.numero ? table.Donnees(c.numero) : TypeFiche());
        // A search makes the searched index current.
        EXPECT_EQ(Courant().IndexCourant(), table.FParNom);
    }

    // On a key of several fields, searched whole.
    Courant().Contenu = TypeFiche();
    Courant().Contenu.Groupe = 1;
    Courant().Contenu.Code = 7;
    // Inactive articles ordered by (Groupe, Code): group 0 holds 3 and 9, group 1 holds 1, 7 and
    // 10, and group 2 holds 5; the key (1, 7) is fourth.
    EXPECT_EQ(Courant().Chercher(*table.FParGroupeInactif), 4);
    EXPECT_EQ(Courant().NumeroArticleCourant(), 7u);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Cree);
}

TEST_F(GestionCourant, AccederOublieLIndex) {
    Courant().AccederAuPremier(*table.FParNom);
    EXPECT_EQ(Courant().IndexCourant(), table.FParNom);
    EXPECT_TRUE(Courant().Acceder(3));
    EXPECT_EQ(Courant().IndexCourant(), nullptr);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Cree);
    // Number 11 does not exist: the cursor ends on no article, with a cleared window and status
    // Fait.
    EXPECT_FALSE(Courant().Acceder(11));
    EXPECT_EQ(Courant().NumeroArticleCourant(), 0u);
    EXPECT_EQ(Courant().Contenu, TypeFiche());
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Fait);
}

TEST_F(GestionCourant, LesChangementsDeLaTableSuiventLeCurseur) {
    ASSERT_TRUE(Courant().Acceder(4));

    // Modified through another record: the window follows.
    TypeFiche autre = table.Donnees(4);
    autre.Valeur = 40;
    ASSERT_TRUE(table.Modifier(4, autre));
    EXPECT_EQ(Courant().Contenu.Valeur, 40);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Fait);

    // Another article: the window stays.
    TypeFiche troisieme = table.Donnees(3);
    troisieme.Valeur = 30;
    ASSERT_TRUE(table.Modifier(3, troisieme));
    EXPECT_EQ(Courant().Contenu.Valeur, 40);

    // Refused: the window keeps what it had, the thread sees the refusal.
    autre.Valeur = -1;
    EXPECT_FALSE(table.Modifier(4, autre));
    EXPECT_EQ(Courant().Contenu.Valeur, 40);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::ModificationRefusee);

    // Written back from the window itself.
    Courant().Contenu.Valeur = 41;
    ASSERT_TRUE(table.Modifier(4, Courant().Contenu));
    EXPECT_EQ(table.Donnees(4).Valeur, 41);

    EXPECT_TRUE(table.Supprimer(3));
    // Deleting another article leaves the cursor on 4.
    EXPECT_EQ(Courant().NumeroArticleCourant(), 4u);
    EXPECT_FALSE(table.Supprimer(3));
    // A second delete of the same number fails with SuppressionInexistant.
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::SuppressionInexistant);
    EXPECT_TRUE(table.Supprimer(4));
    EXPECT_EQ(Courant().NumeroArticleCourant(), 0u);
    EXPECT_EQ(Courant().Contenu, TypeFiche());
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Fait);

    Courant().Acceder(1);
    // Emptying the table clears the cursor the same way as deleting its article.
    table.Vider();
    EXPECT_EQ(Courant().NumeroArticleCourant(), 0u);
    EXPECT_EQ(Courant().Contenu, TypeFiche());
}

TEST_F(GestionCourant, CreerEtAcceder) {
    Courant().AccederAuPremier(*table.FParNom);
    // New articles take the next number, 11; code 20 is free in the active-code index, so only the
    // name can clash.
    Courant().Contenu = Fiche(20, QStringLiteral("nouveau"), 1, true);
    EXPECT_EQ(Courant().CreerEtAcceder(), 11u);
    EXPECT_EQ(Courant().NumeroArticleCourant(), 11u);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Cree);
    EXPECT_EQ(Courant().IndexCourant(), nullptr);
    EXPECT_EQ(table.Donnees(11), Courant().Contenu);

    // The name is taken: refused, the cursor stays where it was.
    Courant().Contenu.Code = 21;
    EXPECT_EQ(Courant().CreerEtAcceder(), 0u);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::CreationRefusee);
    EXPECT_EQ(Courant().NumeroArticleCourant(), 11u);
    EXPECT_EQ(table.HookRefusant(), table.FParNom);
}

TEST_F(GestionCourant, SauverEtRestaurer) {
    Courant().Acceder(2);
    const TypeFiche fenetre = Courant().Contenu;
    // A marker value: Restaurer on an empty stack must leave even the status untouched.
    StatutDerniereOperationXi = 7;
    EXPECT_FALSE(Courant().Restaurer());
    EXPECT_EQ(Courant().NumeroArticleCourant(), 2u);
    EXPECT_EQ(Courant().Contenu, fenetre);
    EXPECT_EQ(StatutDerniereOperationXi, 7);

    Courant().Sauver();
    // Two saves, article 2 and then the article at rank 5 by name (n05, number 5); restores return
    // them in reverse order and drop the index.
    Courant().AccederParRang(*table.FParNom, 5);
    Courant().Sauver();
    Courant().AccederAuDernier(*table.FParNom);
    EXPECT_TRUE(Courant().Restaurer());
    EXPECT_EQ(Courant().NumeroArticleCourant(), 5u);
    EXPECT_EQ(Courant().IndexCourant(), nullptr);
    EXPECT_TRUE(Courant().Restaurer());
    EXPECT_EQ(Courant().NumeroArticleCourant(), 2u);
    EXPECT_EQ(Courant().Contenu, fenetre);
    EXPECT_FALSE(Courant().Restaurer());

    // A saved article deleted since: the cursor lands on none.
    Courant().Sauver();
    ASSERT_TRUE(table.Supprimer(2));
    EXPECT_TRUE(Courant().Restaurer());
    EXPECT_EQ(Courant().NumeroArticleCourant(), 0u);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Fait);

    // Deep enough to grow the stack.
    for (quint32 n = 1; n <= 25; ++n) {
        Courant().Acceder(n % 10 + 1);
        Courant().Sauver();
    }
    for (quint32 n = 25; n >= 1; --n) {
        ASSERT_TRUE(Courant().Restaurer());
        // n % 10 + 1 cycles through 2 to 10 and then 1; article 2 was deleted above, so Acceder(2)
        // finds nothing and restoring that entry gives 0.
        EXPECT_EQ(Courant().NumeroArticleCourant(), n % 10 + 1 == 2 ? 0u : n % 10 + 1);
    }
}

TEST_F(GestionCourant, AnnulerModificationsEtRollback) {
    Courant().Acceder(3);
    Courant().Contenu.Nom = QStringLiteral("modifié");
    // Unsaved edits to the window are dropped by reloading the stored record.
    EXPECT_TRUE(Courant().AnnulerModifications());
    EXPECT_EQ(Courant().Contenu, table.Donnees(3));

    const TypeFiche avant = table.Donnees(3);
    // Two nested levels: the first changes article 3 and creates 11, and the second only moves the
    // cursor.
    table.InitTrans();
    Courant().Contenu.Valeur = 33;
    ASSERT_TRUE(table.Modifier(3, Courant().Contenu));
    Courant().Contenu = Fiche(50, QStringLiteral("créé"));
    ASSERT_EQ(Courant().CreerEtAcceder(), 11u);
    table.InitTrans();
    Courant().AccederParRang(*table.FParNom, 2);  // "n01", after "créé"
    table.Rollback();  // the level asked for last saw no change
    EXPECT_EQ(Courant().NumeroArticleCourant(), 1u);
    // Rolling back the first level undoes the change to 3 and the creation of 11; article 1
    // existed before, so the cursor stays on it.
    table.Rollback();
    // The current article is read again: as it was before the level.
    EXPECT_EQ(Courant().NumeroArticleCourant(), 1u);
    EXPECT_EQ(Courant().IndexCourant(), nullptr);
    ASSERT_TRUE(Courant().Acceder(3));
    EXPECT_EQ(Courant().Contenu, avant);

    // The current article was created in the level rolled back.
    table.InitTrans();
    Courant().Contenu = Fiche(50, QStringLiteral("créé"));
    ASSERT_EQ(Courant().CreerEtAcceder(), 11u);
    table.Rollback();
    // Rolling back the level that created 11 removes it, so the cursor is left on no article.
    EXPECT_EQ(Courant().NumeroArticleCourant(), 0u);
    EXPECT_EQ(Courant().Contenu, TypeFiche());
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Fait);
}

TEST(GestionCourantControle, NonModifieSelonLOption) {
    TypeOptionsDynamiques options;
    options.ControleCurseurs = true;
    // With ControleCurseurs on, NonModifie compares the window with the stored record; without it,
    // the call reports true even after the window changed.
    TXiFichesC controle(options);
    TXiFichesC libre;
    for (TXiFichesC* table : {&controle, &libre}) {
        ASSERT_EQ(table->Creer(Fiche(1, QStringLiteral("a"))), 1u);
        EXPECT_TRUE(table->Courant().NonModifie());  // no current article
        table->Courant().Acceder(1);
        EXPECT_TRUE(table->Courant().NonModifie());
        table->Courant().Contenu.Valeur = 5;
    }
    EXPECT_FALSE(controle.Courant().NonModifie());
    EXPECT_TRUE(libre.Courant().NonModifie());

    // Reloading the record makes the window match again.
    controle.Courant().AnnulerModifications();
    EXPECT_TRUE(controle.Courant().NonModifie());
}

}  // namespace

namespace {

TEST(XiC, LaTableTypeeGardeSonCurseur) {
    TXiC<TypeFiche> table;
    ASSERT_EQ(table.Creer(Fiche(1, QStringLiteral("a"))), 1u);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Cree);
    EXPECT_TRUE(table.Courant().AccederAuPremier(table.IndexCreation()));
    EXPECT_EQ(table.Courant().Contenu.Nom, QStringLiteral("a"));
    // The typed table's cursor refers back to the table that holds it.
    EXPECT_EQ(&table.Courant().Table(), &table);
}

}  // namespace
