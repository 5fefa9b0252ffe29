/*
 * Tests the index that ranks a record table's live records in number order. Deleted numbers take
 * no rank, and 0 stands for "none" both ways. Example: records 1..6 with 2 and 5 deleted give
 * ranks 1..4 to numbers 1, 3, 4 and 6.
 */
#include "Donnees/TableFiches.h"

#include "Donnees/Tables/IndexCreation.h"

#include <gtest/gtest.h>

#include <random>

using namespace fiches;

namespace {

// Creates records numbered 1 to crees, each named "n" plus its number, then deletes the listed
// numbers and returns the same table.
TXiFiches* TableAvecTrous(TXiFiches& table, qint32 crees, const QList<quint32>& supprimes) {
    for (qint32 i = 1; i <= crees; ++i) table.Creer(Fiche(i, QStringLiteral("n%1").arg(i)));
    for (quint32 n : supprimes) table.Supprimer(n);
    return &table;
}

}  // namespace

TEST(IndexCreation, RangsAutourDesNumerosLibres) {
    TXiFiches table;
    TableAvecTrous(table, 6, {2, 5});
    TIndexCreation_& index = table.IndexCreation();
    ASSERT_EQ(table.NumerosLibres().Items(), (QList<quint32>{2, 5}));
    const quint32 numeros[] = {0, 1, 3, 4, 6, 0};
    // Rank 0 and rank 5, one past the four live records, both give number 0.
    for (qint32 rang = 0; rang <= 5; ++rang) EXPECT_EQ(index.NumeroAuRang(rang), numeros[rang]) << rang;
    const qint32 rangs[] = {0, 1, 0, 2, 3, 0, 4, 0};
    // Free numbers 2 and 5, the unused number 0 and number 7, past the last record, all give rank
    // 0.
    for (quint32 n = 0; n <= 7; ++n) EXPECT_EQ(index.RangDuNumero(n), rangs[n]) << n;
    EXPECT_EQ(index.NombreArticles(), 4);
    EXPECT_EQ(index.ListeNumeros(), (QList<quint32>{1, 3, 4, 6}));

    qint32 rang = 2;
    quint32 numero = 3;
    // Suivant moves both values forward in place, here from live number 3 to live number 4.
    index.Suivant(rang, numero);
    EXPECT_EQ(rang, 3);
    EXPECT_EQ(numero, 4u);
}

// Many free numbers: the search by bisection answers what a walk would.
TEST(IndexCreation, RangsAvecBeaucoupDeNumerosLibres) {
    std::mt19937 alea(7);
    TXiFiches table;
    QList<quint32> supprimes;
    // The fixed seed makes the deleted set the same on every run. Only 1 to 199 can be deleted, so
    // record 200 always stays live.
    for (quint32 n = 1; n < 200; ++n)
        if (alea() % 3 == 0) supprimes.append(n);
    TableAvecTrous(table, 200, supprimes);
    ASSERT_GT(table.NumerosLibres().Count(), 7);
    const QList<quint32> vivants = table.ListeNumeros();
    TIndexCreation_& index = table.IndexCreation();
    for (qint32 rang = 1; rang <= vivants.size(); ++rang) {
        EXPECT_EQ(index.NumeroAuRang(rang), vivants[rang - 1]) << rang;
        EXPECT_EQ(index.RangDuNumero(vivants[rang - 1]), rang);
    }
    for (quint32 n : supprimes) EXPECT_EQ(index.RangDuNumero(n), 0) << n;
    EXPECT_EQ(index.NumeroAuRang(qint32(vivants.size()) + 1), 0u);
}
