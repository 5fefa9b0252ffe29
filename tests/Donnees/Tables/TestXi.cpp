/*
 * Checks a table outside transactions: the numbering of articles and the reuse of freed numbers,
 * the answers and statuses for missing numbers, refusals by the hook and what they leave
 * untouched, deep copies of text fields, emptying, buffers, and when hooks may be added. Each test
 * builds its own TXiFiches, usually filled by Remplir, so that article i holds code i and name ai.
 */
#include "Donnees/TableFiches.h"

#include "Donnees/Tables/ExceptionsXi.h"
#include "Donnees/Tables/IndexCreation.h"
#include "Donnees/Tables/StatutXi.h"

#include <gtest/gtest.h>

using namespace fiches;

namespace {

QList<quint32> Libres(const TXi_& table) { return table.NumerosLibres().Items(); }

// Creates n articles named a1, a2...
void Remplir(TXiFiches& table, qint32 n) {
    for (qint32 i = 1; i <= n; ++i) ASSERT_EQ(table.Creer(Fiche(i, QStringLiteral("a%1").arg(i))), quint32(i));
}

}  // namespace

// The free list holds only gaps below the highest live number. Deleting the highest number drops
// it along with the gaps just under it: when 2, 4, 5 and 6 are deleted out of 6, only 2 stays
// free. In every case the next creation takes the lowest free number, or the one after the highest
// live number when none is free.
TEST(Xi, NumerosLibresReutilisesDuPlusBas) {
    struct Cas {
        const char* nom;
        qint32 crees;
        QList<quint32> supprimes;
        QList<quint32> libres;  // after the deletions
        quint32 suivant;  // the next creation's number
    };
    const Cas cas[] = {
        {"milieu", 3, {2}, {2}, 2},
        {"deux trous", 4, {2, 3}, {2, 3}, 2},
        {"le plus haut ensuite", 4, {2, 3, 4}, {}, 2},
        {"le seul", 1, {1}, {}, 1},
        {"le plus haut d'abord", 5, {5, 2}, {2}, 2},
        {"trous au-dessus du suivant", 6, {2, 4, 5, 6}, {2}, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TXiFiches table;
        Remplir(table, c.crees);
        for (quint32 n : c.supprimes) EXPECT_TRUE(table.Supprimer(n));
        EXPECT_EQ(Libres(table), c.libres);
        EXPECT_EQ(table.NombreArticles(), quint32(c.crees - c.supprimes.size()));
        EXPECT_EQ(table.Creer(Fiche(99, QStringLiteral("nouveau"))), c.suivant);
        EXPECT_EQ(table.Statut(), StatutXi::Cree);
    }
}

TEST(Xi, OperationsSurArticleManquant) {
    TXiFiches table;
    Remplir(table, 2);
    EXPECT_FALSE(table.Modifier(3, Fiche(3, QStringLiteral("x"))));
    EXPECT_EQ(table.Statut(), StatutXi::ModificationInexistant);
    // Number 0 is reported as missing, like a number past the end.
    EXPECT_FALSE(table.Supprimer(0));
    EXPECT_EQ(table.Statut(), StatutXi::SuppressionInexistant);
    EXPECT_FALSE(table.Supprimer(3));
    EXPECT_EQ(table.Statut(), StatutXi::SuppressionInexistant);

    TypeFiche lue = Fiche(7, QStringLiteral("reste"), 4, true);
    // A failed Lire still resets the output to a default record instead of leaving its old fields.
    EXPECT_FALSE(table.Lire(5, lue));
    EXPECT_EQ(lue, TypeFiche());
    EXPECT_TRUE(table.Lire(2, lue));
    EXPECT_EQ(lue.Nom, QStringLiteral("a2"));

    // On a missing number, maNil answers null, maDefaut answers a non-null article holding a
    // default record, and maException throws.
    EXPECT_EQ(table.Article(9, TXi_::maNil), nullptr);
    const TArticleXi_* defaut = table.Article(9, TXi_::maDefaut);
    ASSERT_NE(defaut, nullptr);
    EXPECT_EQ(*static_cast<const TypeFiche*>(table.DonneesArticle(defaut)), TypeFiche());
    EXPECT_THROW(table.Article(9, TXi_::maException), EExceptionArticleInexistant);
    EXPECT_THROW(table.Donnees(0), EExceptionArticleInexistant);
    // The static count accepts a null table and answers 0.
    EXPECT_EQ(TXi_::NombreArticles(nullptr), 0u);
}

// With NomsClassesDansMessages set, the message starts with the table's class name; the exception
// also carries the table and the number asked for.
TEST(Xi, MessageArticleInexistantAvecLeNomDeLaClasse) {
    TypeOptionsDynamiques options;
    options.NomsClassesDansMessages = true;
    TXiFiches avecNom(options);
    TXiFiches sansNom;
    try {
        avecNom.Article(4, TXi_::maException);
        FAIL();
    } catch (const EExceptionArticleInexistant& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TXiFiches Article inexistant"));
        EXPECT_EQ(e.Table(), &avecNom);
        EXPECT_EQ(e.Numero(), 4u);
    }
    try {
        sansNom.Article(4, TXi_::maException);
        FAIL();
    } catch (const EExceptionArticleInexistant& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Article inexistant"));
    }
}

TEST(Xi, CreationRefuseeNeChangeRien) {
    TXiFiches table;
    Remplir(table, 3);
    ASSERT_TRUE(table.Supprimer(2));
    TypeFiche refusee = Fiche(10, QStringLiteral("refusée"));
    refusee.Valeur = -1;
    // A refused creation answers number 0 and leaves the free number 2 in place.
    EXPECT_EQ(table.Creer(refusee), 0u);
    EXPECT_EQ(table.Statut(), StatutXi::CreationRefusee);
    EXPECT_EQ(table.HookRefusant(), table.FRefus);
    EXPECT_EQ(table.NombreArticles(), 2u);
    EXPECT_EQ(Libres(table), QList<quint32>{2});
    // The refusal stopped the pass: the later indexes never saw the article.
    EXPECT_EQ(table.FParGroupe->ListeNumeros(), (QList<quint32>{1, 3}));

    // The accepted creation takes the kept number 2, and HookRefusant is back to null.
    EXPECT_EQ(table.Creer(Fiche(10, QStringLiteral("acceptée"))), 2u);
    EXPECT_EQ(table.HookRefusant(), nullptr);
}

TEST(Xi, SuppressionRefuseeRepondFaux) {
    TXiFiches table;
    Remplir(table, 3);
    TypeFiche protege = table.Donnees(2);
    protege.Protege = true;
    ASSERT_TRUE(table.Modifier(2, protege));

    // Refused because article 2 is now protected; the article, its index entries and the numbering
    // stay as they were.
    EXPECT_FALSE(table.Supprimer(2));
    EXPECT_EQ(table.Statut(), StatutXi::SuppressionRefusee);
    EXPECT_EQ(table.HookRefusant(), table.FRefus);
    EXPECT_TRUE(table.Existe(2));
    EXPECT_EQ(table.NombreArticles(), 3u);
    EXPECT_EQ(table.FParNom->ListeNumeros(), (QList<quint32>{1, 2, 3}));
    EXPECT_TRUE(Libres(table).isEmpty());

    EXPECT_TRUE(table.Supprimer(3));
    EXPECT_EQ(table.HookRefusant(), nullptr);
}

TEST(Xi, ModificationRefuseeGardeLAncienRecord) {
    TXiFiches table;
    Remplir(table, 2);
    TypeFiche fiche = table.Donnees(1);
    fiche.Valeur = -5;
    EXPECT_FALSE(table.Modifier(1, fiche));
    EXPECT_EQ(table.Statut(), StatutXi::ModificationRefusee);
    // The hook refuses a negative Valeur, so the stored record keeps 0.
    EXPECT_EQ(table.Donnees(1).Valeur, 0);
}

TEST(Xi, LesTextesSontCopiesEnProfondeur) {
    TXiFiches table;
    TypeFiche fiche = Fiche(1, QStringLiteral("premier"));
    const quint32 numero = table.Creer(fiche);
    // The stored name must share its text neither with the record given to Creer nor with the one
    // filled by Lire.
    fiche.Nom[0] = u'O';
    EXPECT_EQ(table.Donnees(numero).Nom, QStringLiteral("premier"));
    TypeFiche lue;
    table.Lire(numero, lue);
    lue.Nom.append(u'!');
    EXPECT_EQ(table.Donnees(numero).Nom, QStringLiteral("premier"));
}

TEST(Xi, ViderRendTousLesArticles) {
    TXiFiches table;
    Remplir(table, 5);
    table.Supprimer(2);
    // Vider also drops the free list and every allocated article, so numbering starts again at 1.
    table.Vider();
    EXPECT_EQ(table.NombreArticles(), 0u);
    EXPECT_TRUE(table.ListeNumeros().isEmpty());
    EXPECT_TRUE(Libres(table).isEmpty());
    EXPECT_EQ(table.AllocateurArticles().NbElemsAlloues(), 0);
    EXPECT_EQ(table.FParNom->NombreArticles(), 0);
    EXPECT_EQ(table.Creer(Fiche(1, QStringLiteral("a1"))), 1u);
}

TEST(Xi, TamponsEtInitialisation) {
    TXiFiches table;
    // A buffer from PrendreTampon comes as a default record and goes back through RendreTampon.
    auto* tampon = static_cast<TypeFiche*>(table.PrendreTampon());
    EXPECT_EQ(*tampon, TypeFiche());
    tampon->Nom = QStringLiteral("temporaire");
    table.RendreTampon(tampon);

    TypeFiche fiche = Fiche(3, QStringLiteral("x"), 2, true);
    // Resets every field of the record it is given.
    table.InitialiserArticle(&fiche);
    EXPECT_EQ(fiche, TypeFiche());
}

// A hook may be added while the level is only requested; once Creer has opened the level,
// AjouterHook throws, and the rollback still undoes the creation.
TEST(Xi, UnHookNeRejointPasUneTableEnTransaction) {
    TXiFiches table;
    table.InitTrans();
    table.AjouterHook(Possede<THookXi>(new THookRefus(table)));  // pending only: it will take part
    table.Creer(Fiche(1, QStringLiteral("a")));
    EXPECT_THROW(table.AjouterHook(Possede<THookXi>(new THookRefus(table))), Exception);
    table.Rollback();
    EXPECT_EQ(table.NombreArticles(), 0u);
}
