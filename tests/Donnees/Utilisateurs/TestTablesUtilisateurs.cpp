/*
 * Checks that every table of a user base takes the base's mode, and that the users and groups
 * tables protect numbers in the same way. A generic helper runs on both tables: a protection is
 * undone by rollback, dropped when its article is deleted and the number reused, and cleared when
 * the table is emptied.
 */
#include "BaseEssaiUtilisateurs.h"
#include "Donnees/Base/SetupBaseXi.h"

#include <gtest/gtest.h>

#include <functional>

using namespace essai_uti;

namespace {

TEST(TablesUtilisateurs, ChaqueTableGardeLeModeDeLaBase) {
    for (qint32 mode : {0, 2}) {
        TBaseXiUtilisateurs base(0, mode);
        EXPECT_EQ(base.Utilisateurs().Mode(), mode);
        EXPECT_EQ(base.Groupes().Mode(), mode);
        EXPECT_EQ(base.Profils().Mode(), mode);
        EXPECT_EQ(base.Affectations().Mode(), mode);
    }
}

// T is the table's record type; creer makes an article from a name and returns its number.
template <class T>
void VerifierNumerosProteges(TBaseXiUtilisateurs& base, TXiNumerosProteges<T>& table,
                             const std::function<quint32(const QString&)>& creer) {
    const quint32 a = creer(QStringLiteral("a"));
    const quint32 b = creer(QStringLiteral("b"));
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::InitTransaction(base, transaction);
    // Protected after the transaction opened, so the protection belongs to the level that is then
    // rolled back.
    table.ProtegerNumero(a);
    EXPECT_FALSE(table.ModificationPermise(a));
    EXPECT_FALSE(table.SuppressionPermise(a));
    // Only the protected number is affected.
    EXPECT_TRUE(table.SuppressionPermise(b));
    transaction.Rollback();
    EXPECT_TRUE(table.ModificationPermise(a));  // protected in the level rolled back

    // The protection goes with its article: the number, reused, is free.
    table.ProtegerNumero(a);
    ASSERT_TRUE(table.Supprimer(a));
    // Deleting a frees its number, and the next creation takes it back.
    ASSERT_EQ(creer(QStringLiteral("c")), a);
    EXPECT_FALSE(table.EstProtege(a));

    table.ProtegerNumero(b);
    // Emptying the table drops its protections too.
    table.Vider();
    EXPECT_TRUE(table.SuppressionPermise(b));
}

TEST(TablesUtilisateurs, UtilisateursEtGroupesProtegentLeursNumerosDeLaMemeFacon) {
    {
        SCOPED_TRACE("utilisateurs");
        TBaseXiUtilisateurs base(0, 2);
        VerifierNumerosProteges(base, base.Utilisateurs(),
                                [&](const QString& nom) { return Utilisateur(base, nom, nom); });
    }
    {
        SCOPED_TRACE("groupes");
        TBaseXiUtilisateurs base(0, 2);
        VerifierNumerosProteges(base, base.Groupes(), [&](const QString& nom) { return Groupe(base, nom, GA_Modif); });
    }
}

}  // namespace
