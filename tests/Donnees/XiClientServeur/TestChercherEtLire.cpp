#include "Donnees/XiClientServeur/TablesEssai.h"

#include <gtest/gtest.h>

using namespace essai_cs;

namespace {

TEST(ChercherEtLire, LArticleTrouveEstLuDansLaCle) {
    TBaseEssai base;
    ASSERT_EQ(base.Utilisateur(QStringLiteral("a")), 1u);
    ASSERT_EQ(base.Utilisateur(QStringLiteral("b"), true), 2u);
    TXiUtilisateurs& utilisateurs = *base.Utilisateurs;

    TypeUtilisateur cle;
    cle.Nom = QStringLiteral("b");
    EXPECT_EQ(utilisateurs.ChercherEtLire(*utilisateurs.FParNom, cle), 2u);
    EXPECT_EQ(cle.Ident, utilisateurs.Donnees(2).Ident);
    EXPECT_TRUE(cle.Protege);

    TypeUtilisateur absent;
    absent.Nom = QStringLiteral("z");
    absent.Ident = 77;
    EXPECT_EQ(utilisateurs.ChercherEtLire(*utilisateurs.FParNom, absent), 0u);
    EXPECT_EQ(absent.Ident, 77u);  // left as it was

    // Another table's index would read the key as one of its own records.
    TXiUtilisateurs autre;
    EXPECT_THROW(autre.ChercherEtLire(*utilisateurs.FParNom, cle), EArgumentException);
}

}  // namespace
