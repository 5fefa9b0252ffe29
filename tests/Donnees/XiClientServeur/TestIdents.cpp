/*
 * Tests the ident counter and the ident index of client-server tables. Idents are handed out from
 * 1, the counter never wraps back to 0, and a transaction level that is rolled back gives back the
 * idents it took. Idents and article numbers convert both ways, with 0 meaning none, and a unique
 * ident index refuses a second article with an ident already held. Whether a table has an ident
 * field and an index depends on the record's Ident field being unsigned and on the index mode
 * chosen at construction.
 */
#include "Donnees/XiClientServeur/TablesEssai.h"

#include "Donnees/Tables/ExceptionsXi.h"

#include <gtest/gtest.h>

using namespace essai_cs;

namespace {

// Builds a user record with only the ident and the name set; every other field keeps its default.
TypeUtilisateur Utilisateur(quint32 ident, const QString& nom) {
    TypeUtilisateur u;
    u.Ident = ident;
    u.Nom = nom;
    return u;
}

TEST(Idents, NumerotationDepuisUn) {
    TXiUtilisateurs table;
    EXPECT_EQ(table.CompteurIdents(), 0u);
    EXPECT_EQ(table.NouvelIdent(), 1u);
    EXPECT_EQ(table.NouvelIdent(), 2u);
    // The counter holds the last ident given, so setting it to 40 makes the next one 41.
    table.FixerCompteurIdents(40);
    EXPECT_EQ(table.NouvelIdent(), 41u);

    // At the maximum, the next ident would wrap round, so NouvelIdent throws and leaves the
    // counter where it was.
    table.FixerCompteurIdents(0xFFFFFFFFu);
    EXPECT_THROW(table.NouvelIdent(), EOverflow);  // never ident 0
    EXPECT_EQ(table.CompteurIdents(), 0xFFFFFFFFu);
}

TEST(Idents, UnNiveauAnnuleRendSesIdents) {
    TXiUtilisateurs table;
    ASSERT_EQ(table.NouvelIdent(), 1u);

    // Asked for before the first change, the level still takes the counter.
    table.InitTrans();
    EXPECT_EQ(table.NouvelIdent(), 2u);
    // The rollback puts the counter back to 1, its value at InitTrans.
    table.Rollback();
    EXPECT_EQ(table.CompteurIdents(), 1u);

    table.InitTrans();
    const quint32 ident = table.NouvelIdent();
    ASSERT_NE(table.Creer(Utilisateur(ident, QStringLiteral("a"))), 0u);
    table.InitTrans();
    // Inside a nested level ident 3 is taken; rolling back that level only returns the counter to
    // the outer level's 2, which the outer commit then keeps.
    EXPECT_EQ(table.NouvelIdent(), 3u);
    table.Rollback();
    EXPECT_EQ(table.CompteurIdents(), 2u);
    table.Commit();
    EXPECT_EQ(table.CompteurIdents(), 2u);
    EXPECT_FALSE(table.EnTransaction());

    table.InitTrans();
    // Setting the counter by hand is undone by the rollback just like handing out idents.
    table.FixerCompteurIdents(9);
    table.Rollback();
    EXPECT_EQ(table.CompteurIdents(), 2u);
}

TEST(Idents, ConversionsEntreIdentsEtNumeros) {
    TXiUtilisateurs table;
    ASSERT_EQ(table.Creer(Utilisateur(5, QStringLiteral("a"))), 1u);
    ASSERT_EQ(table.Creer(Utilisateur(7, QStringLiteral("b"))), 2u);
    // An article may be created with ident 0, but it stays out of every ident lookup.
    ASSERT_EQ(table.Creer(Utilisateur(0, QStringLiteral("sans ident"))), 3u);

    EXPECT_EQ(table.NumeroDepuisIdent(7), 2u);
    EXPECT_EQ(table.IdentDepuisNumero(2), 7u);
    EXPECT_EQ(table.NumeroDepuisIdent(6), 0u);
    EXPECT_EQ(table.NumeroDepuisIdent(0), 0u);  // not the article without ident
    // A number past the last article and number 0 both give ident 0.
    EXPECT_EQ(table.IdentDepuisNumero(4), 0u);
    EXPECT_EQ(table.IdentDepuisNumero(0), 0u);

    // The Existant variants throw for a missing ident or number, yet still map 0 to 0 without
    // throwing.
    EXPECT_EQ(table.NumeroDepuisIdentExistant(5), 1u);
    EXPECT_EQ(table.NumeroDepuisIdentExistant(0), 0u);
    EXPECT_EQ(table.IdentDepuisNumeroExistant(0), 0u);
    EXPECT_THROW(table.NumeroDepuisIdentExistant(6), EExceptionArticleInexistant);
    EXPECT_THROW(table.IdentDepuisNumeroExistant(4), EExceptionArticleInexistant);

    // The index follows a changed ident.
    ASSERT_TRUE(table.Modifier(2, Utilisateur(8, QStringLiteral("b"))));
    EXPECT_EQ(table.NumeroDepuisIdent(7), 0u);
    EXPECT_EQ(table.NumeroDepuisIdent(8), 2u);

    // Two articles of one ident are refused by the ident index.
    EXPECT_EQ(table.Creer(Utilisateur(5, QStringLiteral("c"))), 0u);
    EXPECT_EQ(table.Statut(), StatutXi::CreationRefusee);
    // The refusing hook is the ident index itself: the unique index takes part in creations as a
    // hook.
    EXPECT_EQ(table.HookRefusant(), table.IndexIdent());
}

struct TypeSansIdent {
    QString Nom;
    quint32 Numero = 0;
};
// With no Ident field at all, the table gets neither an ident field nor an ident index.
ORVO_RECORD(TypeSansIdent, ORVO_CHAMP(Nom), ORVO_CHAMP(Numero))

struct TypeIdentSigne {
    qint32 Ident = 0;
    QString Nom;
};
// Ident is signed here; the table does not take it as its ident field, as the case below shows.
ORVO_RECORD(TypeIdentSigne, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom))

template <class T>
void CreerDeuxFois(TXiClientServeur<T>& table, const T& donnees) {
    // The second result is left unchecked: a unique ident index refuses it, every other table
    // accepts it.
    ASSERT_EQ(table.Creer(donnees), 1u);
    table.Creer(donnees);
}

TEST(Idents, SelonLeChampEtLeModeDIndex) {
    using Mode = TXiClientServeur_::TypeModeIndexIdent;
    TXiClientServeur<TypeUtilisateur> unique;
    TXiClientServeur<TypeUtilisateur> nonUnique(OptionsDynamiques, Mode::NonUnique);
    TXiClientServeur<TypeUtilisateur> sansIndex(OptionsDynamiques, Mode::Aucun);
    TXiClientServeur<TypeSansIdent> sansChamp;
    TXiClientServeur<TypeIdentSigne> champSigne;

    struct Cas {
        const char* nom;
        TXiClientServeur_* table;
        bool champ;  // has an ident
        bool index;
        quint32 numero;  // that ident 3 gives, after two creations with it
    };
    CreerDeuxFois(unique, Utilisateur(3, QStringLiteral("a")));
    CreerDeuxFois(nonUnique, Utilisateur(3, QStringLiteral("a")));
    CreerDeuxFois(sansIndex, Utilisateur(3, QStringLiteral("a")));
    CreerDeuxFois(sansChamp, TypeSansIdent{QStringLiteral("a"), 3});
    CreerDeuxFois(champSigne, TypeIdentSigne{3, QStringLiteral("a")});
    // Each case gives what the table should have and the number ident 3 should map to after the
    // two creations.
    const Cas cas[] = {
        {"unique", &unique, true, true, 1},
        {"non unique", &nonUnique, true, true, 1},
        {"sans index", &sansIndex, true, false, 0},
        {"sans champ ident", &sansChamp, false, false, 0},
        {"ident signé", &champSigne, false, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.table->ChampIdent() != nullptr, c.champ);
        EXPECT_EQ(c.table->IndexIdent() != nullptr, c.index);
        // Only tables with an index find ident 3; with duplicates allowed it gives the first
        // article, 1.
        EXPECT_EQ(c.table->NumeroDepuisIdent(3), c.numero);
        EXPECT_EQ(c.table->IdentDepuisNumero(1), c.numero ? 3u : 0u);
        // Only the unique index refused the second creation, so only that table holds one article.
        EXPECT_EQ(c.table->NombreArticles(), c.table == &unique ? 1u : 2u);
        // The tables here never handed out an ident, so each counter is still at 0 and the next
        // ident is 1.
        EXPECT_EQ(c.table->NouvelIdent(), 1u);  // every table counts
    }
}

TEST(Idents, LaTableEtSonCurseur) {
    TXiUtilisateurs table;
    // Reached through its interface, the table has no persistence until one is set.
    Ref<IXiClientServeur> cs = Supports<IXiClientServeur>(static_cast<IInterface*>(&table));
    ASSERT_TRUE(cs);
    EXPECT_FALSE(cs->GetPersistance());

    ASSERT_EQ(table.Creer(Utilisateur(1, QStringLiteral("a"))), 1u);
    EXPECT_EQ(StatutDerniereOperationXi, StatutXi::Cree);
    // The cursor's content serves as the search key: searching by name then loads the found
    // article and its number into the cursor.
    table.Courant().Contenu.Nom = QStringLiteral("a");
    table.Courant().Chercher(*table.FParNom);
    EXPECT_EQ(table.Courant().NumeroArticleCourant(), 1u);
    EXPECT_EQ(table.Courant().Contenu.Ident, 1u);
}

}  // namespace
