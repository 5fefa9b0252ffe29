/*
 * Tests comparison indexes on a fiche table. Unique indexes refuse a clashing key, while
 * non-unique ones order equal keys by number. Filters keep articles by a boolean field or its
 * negation with "!", keys span several fields and may sort a field downward, and searches report
 * exact or nearest ranks. Non-unique articles wait in a pending set that is sorted in on the next
 * read and checked under ControleIndex. Iterators go on across table changes, and a large shuffled
 * table is checked through rollback and commit.
 */
#include "Donnees/TableFiches.h"

#include "Donnees/Index/IterateurIndexXi.h"
#include "Donnees/Tables/ExceptionsXi.h"
#include "Donnees/Tables/StatutXi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace fiches;

namespace {

TypeFiche FicheGroupe(qint32 code, qint32 groupe, bool actif = false) {
    // Names follow the code, f<code>, so two records clash on FParNom only when their codes are
    // equal.
    return Fiche(code, QStringLiteral("f%1").arg(code), groupe, actif);
}

// Index checks on: every insertion and merge verifies the whole order.
TypeOptionsDynamiques OptionsControle() {
    TypeOptionsDynamiques options;
    options.ControleIndex = true;
    return options;
}

}  // namespace

TEST(IndexComparaison, UniqueRefuseUnDoublonNonUniqueLAccepteParNumero) {
    TXiFiches table;
    EXPECT_EQ(table.Creer(Fiche(1, QStringLiteral("Alpha"), 5)), 1u);
    EXPECT_EQ(table.Creer(Fiche(2, QStringLiteral("ALPHA"), 5)), 0u);  // the text comparer ignores case
    EXPECT_EQ(table.Statut(), StatutXi::CreationRefusee);
    EXPECT_EQ(table.HookRefusant(), table.FParNom);
    EXPECT_EQ(table.Creer(Fiche(3, QStringLiteral("Bêta"), 5)), 2u);
    EXPECT_EQ(table.Creer(Fiche(4, QStringLiteral("alphabet"), 1)), 3u);
    // Compared without case, "Alpha" comes before "alphabet", which comes before "Bêta": numbers
    // 1, 3, 2.
    EXPECT_EQ(table.FParNom->ListeNumeros(), (QList<quint32>{1, 3, 2}));
    // Groups 5, 5, 1 put article 3 first, then 1 and 2, with equal groups taken by number.
    EXPECT_EQ(table.FParGroupe->ListeNumeros(), (QList<quint32>{3, 1, 2}));
}

TEST(IndexComparaison, FiltreParUnChampBooleen) {
    TXiFiches table;
    table.Creer(FicheGroupe(5, 1, true));
    table.Creer(FicheGroupe(3, 1, false));
    table.Creer(FicheGroupe(4, 2, true));
    table.Creer(FicheGroupe(1, 1, false));
    // The active articles are 1 (code 5) and 3 (code 4), ordered by code: 3, 1.
    EXPECT_EQ(table.FParCodeActif->ListeNumeros(), (QList<quint32>{3, 1}));
    // Ranks count from 1; an article the filter leaves out has rank 0.
    EXPECT_EQ(table.FParCodeActif->RangDuNumero(2), 0);
    EXPECT_EQ(table.FParCodeActif->RangDuNumero(1), 2);
    // "!Actif": only the inactive ones, by group then code.
    EXPECT_EQ(table.FParGroupeInactif->ListeNumeros(), (QList<quint32>{4, 2}));
    EXPECT_EQ(table.FParGroupeInactif->RangDuNumero(1), 0);

    // Two inactive articles may share a code; the unique filtered index
    // refuses to activate the second.
    ASSERT_EQ(table.Creer(Fiche(4, QStringLiteral("autre"), 3, false)), 5u);
    TypeFiche active = table.Donnees(5);
    active.Actif = true;
    EXPECT_FALSE(table.Modifier(5, active));
    EXPECT_EQ(table.Statut(), StatutXi::ModificationRefusee);
    EXPECT_EQ(table.HookRefusant(), table.FParCodeActif);
    // Deactivating the holder of the code frees it.
    TypeFiche inactive = table.Donnees(3);
    inactive.Actif = false;
    ASSERT_TRUE(table.Modifier(3, inactive));
    EXPECT_TRUE(table.Modifier(5, active));
    EXPECT_EQ(table.FParCodeActif->ListeNumeros(), (QList<quint32>{5, 1}));
    // Article 3 (group 2, code 4) joins the inactive index after 4 and 2 of group 1.
    EXPECT_EQ(table.FParGroupeInactif->ListeNumeros(), (QList<quint32>{4, 2, 3}));
}

TEST(IndexComparaison, ModifierLaCleDeplaceModifierAutreChoseNon) {
    TXiFiches table(OptionsControle());
    for (const char* nom : {"b", "d", "f"}) table.Creer(Fiche(0, QString::fromLatin1(nom)));
    TypeFiche fiche = table.Donnees(1);
    fiche.Nom = QStringLiteral("e");
    // Renamed "e", article 1 sorts between "d" (2) and "f" (3); renamed "a", it returns to the
    // front.
    ASSERT_TRUE(table.Modifier(1, fiche));
    EXPECT_EQ(table.FParNom->ListeNumeros(), (QList<quint32>{2, 1, 3}));
    fiche.Nom = QStringLiteral("a");
    ASSERT_TRUE(table.Modifier(1, fiche));
    EXPECT_EQ(table.FParNom->ListeNumeros(), (QList<quint32>{1, 2, 3}));
    fiche.Valeur = 12;
    ASSERT_TRUE(table.Modifier(1, fiche));
    // Only Valeur changed, and no key uses it, so rank and order stay.
    EXPECT_EQ(table.FParNom->ListeNumeros(), (QList<quint32>{1, 2, 3}));
    EXPECT_EQ(table.FParNom->RangDuNumero(1), 1);

    fiche.Nom = QStringLiteral("D");
    // "D" equals "d" of article 2 without case, so the unique name index refuses and the stored
    // name stays "a".
    EXPECT_FALSE(table.Modifier(1, fiche));
    EXPECT_EQ(table.HookRefusant(), table.FParNom);
    EXPECT_EQ(table.Donnees(1).Nom, QStringLiteral("a"));
}

TEST(IndexComparaison, RecherchesExactesEtProches) {
    TXiFiches table;
    qint32 code = 0;
    for (qint32 groupe : {20, 10, 30, 20}) table.Creer(FicheGroupe(++code, groupe));
    TIndexComparaison_& index = *table.FParGroupe;  // 2 (10), 1 and 4 (20), 3 (30)
    struct Cas {
        qint32 groupe;
        qint32 rang;
        bool trouve;
        quint32 numero;  // ChercherNumero
        QList<quint32> numeros;  // ChercherNumeros
    };
    // Groups in index order are 10 (2), 20 (1, 4) and 30 (3). RangCle gives the rank of the first
    // key not below the searched one, or 5 when past the last; ChercherNumero gives the first
    // match or 0.
    const Cas cas[] = {
        {5, 1, false, 0, {}},  {10, 1, true, 2, {2}}, {15, 2, false, 0, {}},
        {20, 2, true, 1, {1, 4}}, {25, 4, false, 0, {}}, {30, 4, true, 3, {3}},
        {35, 5, false, 0, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.groupe);
        const TypeFiche cle = FicheGroupe(0, c.groupe);
        // Starting from the opposite value proves that RangCle writes the flag in each case.
        bool trouve = !c.trouve;
        EXPECT_EQ(index.RangCle(&cle, 0, trouve), c.rang);
        EXPECT_EQ(trouve, c.trouve);
        EXPECT_EQ(index.ChercherNumero(&cle), c.numero);
        EXPECT_EQ(index.ChercherNumeros(&cle), c.numeros);
    }
}

TEST(IndexComparaison, RechercheSurLesPremiersChampsDeLaCle) {
    TXiFiches table;
    for (qint32 code : {7, 3, 9}) table.Creer(FicheGroupe(code, 4));
    table.Creer(FicheGroupe(1, 2));
    TIndexComparaison_& index = *table.FParGroupeInactif;  // (Groupe, Code)
    const TypeFiche cle = FicheGroupe(0, 4);
    // With one field compared, only Groupe counts: the group 4 articles come in code order, 2 (3),
    // 1 (7), 3 (9). Passing 0 compares the code too, and no article has code 0.
    EXPECT_EQ(index.ChercherNumeros(&cle, 1), (QList<quint32>{2, 1, 3}));
    EXPECT_TRUE(index.ChercherNumeros(&cle, 0).isEmpty());
    bool trouve;
    // Group 2 sorts before group 4, so the first group 4 article is at rank 2.
    EXPECT_EQ(index.RangCle(&cle, 1, trouve), 2);
    EXPECT_TRUE(trouve);
    const QList<TArticleXi_*> articles = index.ChercherArticles(&cle, 1);
    ASSERT_EQ(articles.size(), 3);
    EXPECT_EQ(articles[0]->FNumero, 2u);
}

TEST(IndexComparaison, ChampDescendant) {
    TXi<TypeFiche> table;
    TIndexComparaison_* index = table.CreerIndex(false, {QStringLiteral("!Groupe"), QStringLiteral("Code")});
    for (qint32 i = 0; i < 6; ++i) table.Creer(FicheGroupe(5 - i, i % 3));
    // Groupes 0,1,2,0,1,2 with codes 5..0: descending group, then ascending code.
    EXPECT_EQ(index->ListeNumeros(), (QList<quint32>{6, 3, 5, 2, 4, 1}));
    EXPECT_EQ(index->ToString(), QStringLiteral("TIndexComparaison_ [!Groupe, Code]"));
}

// Non-unique articles wait in the pending set; the next read sorts them in,
// by insertions for a few and by one merge for many, with the same result.
TEST(IndexComparaison, ArticlesEnAttentePrisALaLecture) {
    for (qint32 lot : {1, 3, 8, 9, 40}) {
        SCOPED_TRACE(lot);
        // Seeded by the batch size, so each run draws the same groups.
        std::mt19937 alea{quint32(lot)};
        TXiFiches table(OptionsControle());
        QList<quint32> numeros;
        qint32 code = 0;
        for (qint32 tour = 0; tour < 4; ++tour) {
            for (qint32 i = 0; i < lot; ++i) numeros.append(table.Creer(FicheGroupe(++code, qint32(alea() % 5))));
            // Some existing ones change group, and go pending again.
            for (qint32 i = 0; i < lot / 2; ++i) {
                const quint32 n = numeros[qint32(alea() % quint32(numeros.size()))];
                TypeFiche fiche = table.Donnees(n);
                fiche.Groupe = qint32(alea() % 5);
                table.Modifier(n, fiche);
            }
            // A stable sort by group keeps equal groups in the table's own order, which the
            // non-unique index must reproduce.
            QList<quint32> attendu = table.ListeNumeros();
            std::stable_sort(attendu.begin(), attendu.end(), [&](quint32 a, quint32 b) {
                return table.Donnees(a).Groupe < table.Donnees(b).Groupe;
            });
            ASSERT_EQ(table.FParGroupe->ListeNumeros(), attendu);
        }
    }
}

namespace {

// An order that a test can turn upside down, as a faulty comparer would.
bool gOrdreInverse = false;
// Orders by Code alone and ignores the first and last arguments; the global flag negates the
// result.
qint32 ComparerCodes(const void*, const void* a, const void* b, qint32) {
    const qint32 x = static_cast<const TypeFiche*>(a)->Code;
    const qint32 y = static_cast<const TypeFiche*>(b)->Code;
    const qint32 c = x < y ? -1 : (x > y ? 1 : 0);
    return gOrdreInverse ? -c : c;
}

}  // namespace

TEST(IndexComparaison, LesControlesDOrdreSignalentUnComparateurFautif) {
    TXi<TypeFiche> table(OptionsControle());
    TIndexComparaison_* index = table.CreerIndex(TFonctionComparaison{&ComparerCodes, nullptr}, DeclModeIndex(false));
    for (qint32 code : {3, 1, 2}) table.Creer(FicheGroupe(code, 0));
    // Codes 3, 1, 2 give the order 2, 3, 1.
    EXPECT_EQ(index->ListeNumeros(), (QList<quint32>{2, 3, 1}));
    gOrdreInverse = true;
    // This article goes in under the inverted order; the read that follows sorts it in with checks
    // on, and the test expects that read to throw.
    table.Creer(FicheGroupe(9, 0));
    try {
        index->NombreArticles();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur de tri !"));
    }
    // The flag is global, so it is reset for the tests that follow.
    gOrdreInverse = false;
}

TEST(IndexComparaison, FiltreSurUnChampQuiNEstPasBooleen) {
    TXi<TypeFiche> table;
    EXPECT_THROW(table.DeclModeIndexFiltre(QStringLiteral("Code"), true), EExceptionErreurCreationIndex);
    EXPECT_THROW(table.DeclModeIndexFiltre(QStringLiteral("!Absent"), true), EExceptionErreurCreationIndex);
    EXPECT_THROW(table.CreerIndex(true, {QStringLiteral("Absent")}), EExceptionErreurCreationIndex);
    // The failed declarations left no hook on the table.
    EXPECT_EQ(table.NombreHooks(), 0);
    // An empty filter name declares a plain, unfiltered mode.
    EXPECT_TRUE(EstModeIndexSimple(table.DeclModeIndexFiltre(QString(), false).Fonction));
    EXPECT_FALSE(EstModeIndexSimple(table.DeclModeIndexFiltre(QStringLiteral("Actif"), false).Fonction));
}

// An iteration goes on past changes of the table under it.
TEST(IndexComparaison, IterationPerturbee) {
    TXiFiches table;
    // Groups 10 to 60 keep the index in number order, 1 to 6.
    for (qint32 i = 1; i <= 6; ++i) table.Creer(FicheGroupe(i, 10 * i));
    TIterateurIndexXi it;
    it.Initialiser(*table.FParGroupe);
    QList<quint32> vus;
    while (it.MoveNext()) {
        vus.append(it.Numero());
        if (it.Numero() == 2) table.Supprimer(3);  // the next one goes
        if (it.Numero() == 4) table.Creer(FicheGroupe(7, 5));  // a new one before the current one
    }
    // Article 3 went before it was reached, and 7, in group 5, went in ahead of the current
    // article, so neither is seen.
    EXPECT_EQ(vus, (QList<quint32>{1, 2, 4, 5, 6}));
    EXPECT_FALSE(it.MoveNext());
    EXPECT_EQ(it.Numero(), 0u);

    TIterateurIndexXi surCle;
    const TypeFiche cle = FicheGroupe(0, 35);
    // No article has group 35, so the call returns false, yet the walk starts at the next key:
    // groups 40, 50, 60.
    EXPECT_FALSE(surCle.InitialiserSurCle(*table.FParGroupe, &cle));
    vus.clear();
    while (surCle.MoveNext()) vus.append(surCle.Numero());
    EXPECT_EQ(vus, (QList<quint32>{4, 5, 6}));

    // Deleting the current article ends the walk: its place is lost.
    it.Initialiser(*table.FParGroupe);
    ASSERT_TRUE(it.MoveNext());
    table.Supprimer(it.Numero());
    EXPECT_FALSE(it.MoveNext());

    TXiFiches vide;
    TIterateurIndexXi rien;
    rien.Initialiser(*vide.FParNom);
    EXPECT_FALSE(rien.MoveNext());
}

TEST(IndexComparaison, SuivantApresUnDeplacement) {
    TXiFiches table;
    for (qint32 i = 1; i <= 4; ++i) table.Creer(FicheGroupe(i, 10 * i));
    TIndexComparaison_& index = *table.FParGroupe;
    // Article 2 (rank 2) moves to the end: the walk goes on after it.
    TypeFiche fiche = table.Donnees(2);
    fiche.Groupe = 99;
    // Groups 10 to 40 gave the order 1, 2, 3, 4; with group 99, article 2 moves last: 1, 3, 4, 2.
    table.Modifier(2, fiche);
    qint32 rang = 2;
    quint32 numero = 2;
    // Given the last position seen, rank 2 holding article 2, Suivant finds that article at its
    // new rank, the last, so no number follows.
    index.Suivant(rang, numero);
    EXPECT_EQ(rang, 3);
    EXPECT_EQ(numero, 0u);  // its new rank, 4, is the last
    rang = 1;
    numero = 1;
    // Article 1 is still first, so the next one is 3.
    index.Suivant(rang, numero);
    EXPECT_EQ(numero, 3u);
}

// Thousands of articles, so that the sorted lists span several levels of
// their trees: created in shuffled order, a third deleted and some codes
// moved inside a level, then the level rolled back or committed. Each index
// must hold the model's order and find every key.
TEST(IndexComparaison, GrandeTableEnDesordre) {
    for (const bool valider : {false, true}) {
        SCOPED_TRACE(valider);
        std::mt19937 alea{valider ? 11u : 12u};
        TXiFiches table;
        std::vector<qint32> codes(4000);
        // Codes 0, 3, up to 11997 are distinct, so the unique indexes accept every article.
        for (size_t i = 0; i < codes.size(); ++i) codes[i] = qint32(i * 3);
        std::shuffle(codes.begin(), codes.end(), alea);
        // Every article is active, so the filtered code index holds them all.
        for (qint32 code : codes) ASSERT_NE(table.Creer(FicheGroupe(code, qint32(alea() % 7), true)), 0u);

        // Checks both full orders against a sort of the stored records, runs a walk with the
        // iterator and the name index's own order check, and checks that each record's name and
        // code find its number.
        const auto verifier = [&table] {
            QList<quint32> parCode = table.ListeNumeros();
            std::sort(parCode.begin(), parCode.end(),
                      [&](quint32 a, quint32 b) { return table.Donnees(a).Code < table.Donnees(b).Code; });
            ASSERT_EQ(table.FParCodeActif->ListeNumeros(), parCode);
            QList<quint32> parcourus;  // a walk over many leaves, which reads ahead
            TIterateurIndexXi it;
            it.Initialiser(*table.FParCodeActif);
            while (it.MoveNext()) parcourus.append(it.Numero());
            ASSERT_EQ(parcourus, parCode);
            QList<quint32> parGroupe = table.ListeNumeros();
            std::stable_sort(parGroupe.begin(), parGroupe.end(),
                             [&](quint32 a, quint32 b) { return table.Donnees(a).Groupe < table.Donnees(b).Groupe; });
            ASSERT_EQ(table.FParGroupe->ListeNumeros(), parGroupe);
            ASSERT_NO_THROW(table.FParNom->VerifierOrdre());
            for (quint32 numero : table.ListeNumeros()) {
                const TypeFiche fiche = table.Donnees(numero);
                ASSERT_EQ(table.FParNom->ChercherNumero(&fiche), numero);
                ASSERT_EQ(table.FParCodeActif->ChercherNumero(&fiche), numero);
            }
        };
        ASSERT_NO_FATAL_FAILURE(verifier());
        const QList<quint32> avant = table.FParCodeActif->ListeNumeros();

        table.InitTrans();
        // Steps of 1 to 5 numbers, 3 on average.
        for (quint32 numero = 1; numero <= 4000; numero += 1 + alea() % 5) ASSERT_TRUE(table.Supprimer(numero));
        for (qint32 i = 0; i < 500; ++i) {
            const QList<quint32> vivants = table.ListeNumeros();
            // Picked among live articles, so each Modifier targets an existing number; the codes
            // 20000 + i stay unique.
            const quint32 numero = vivants[qint32(alea() % quint32(vivants.size()))];
            TypeFiche fiche = table.Donnees(numero);
            fiche.Code = 20000 + i;  // beyond every other code
            fiche.Groupe = qint32(alea() % 7);
            ASSERT_TRUE(table.Modifier(numero, fiche));
        }
        ASSERT_NO_FATAL_FAILURE(verifier());
        if (valider) {
            table.Commit();
        } else {
            table.Rollback();
            // Rollback must give back the code order taken before the level.
            EXPECT_EQ(table.FParCodeActif->ListeNumeros(), avant);
        }
        ASSERT_NO_FATAL_FAILURE(verifier());
    }
}
