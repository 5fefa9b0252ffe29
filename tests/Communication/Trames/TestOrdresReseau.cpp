/*
 * Checks the static order table (its count, the host order's name and size bounds, codes without
 * an entry, and the pre-authentication body cap on all orders except the two network-order ones),
 * then a fresh TXiOrdreReseau registry: a duplicate code is refused, an oversized maximum is
 * capped, and an unknown code has no entry but still gets a name.
 */
#include "Communication/Trames/XiOrdreReseau.h"

#include <gtest/gtest.h>

namespace {

TEST(OrdresReseau, Table) {
    EXPECT_EQ(DefinitionsOrdres().size(), 30u);
    const TypeDefinitionOrdre* hote = DefinitionOrdre(CM_ENVOYER_HOST);
    ASSERT_NE(hote, nullptr);
    EXPECT_EQ(hote->NomTexte(), QStringLiteral("CM_ENVOYER_HOST"));
    EXPECT_EQ(hote->TailleMin, 33u);
    EXPECT_EQ(hote->TailleMax, 10240u);
    EXPECT_EQ(DefinitionOrdre(CM_ENVOYER_IDENT_CONNEXION)->TailleMax, 8u);
    // Both a defined constant and an arbitrary code can lack a table entry; each gives nullptr.
    EXPECT_EQ(DefinitionOrdre(CM_KEEP_ALIVE), nullptr);
    EXPECT_EQ(DefinitionOrdre(0x5), nullptr);
    // No order accepts more before authentication than the host record.
    for (const TypeDefinitionOrdre& ordre : DefinitionsOrdres()) {
        if (ordre.OrdreID != CM_ENVOYER_OrdreReseau && ordre.OrdreID != CM_REPONDRE_OrdreReseau) {
            EXPECT_LE(ordre.TailleMax, kTailleMaxCorpsAvantAuthentification) << ordre.OrdreID;
        }
    }
}

// Handler stub that accepts every order, so that the found entry has a TraitementOrdre set.
bool Traiter(void*, const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) { return true; }

TEST(XiOrdreReseau, RegistrationAndLookup) {
    const Possede<TXiOrdreReseau> table(Creer<TXiOrdreReseau>());
    EXPECT_TRUE(table->Enregistrer(CM_ENVOYER_MESSAGE, QStringLiteral("CM_ENVOYER_MESSAGE"), 424, 424, {nullptr, &Traiter}));
    EXPECT_TRUE(table->Enregistrer(0x80000001u, QStringLiteral("HAUT"), 0, 0xFFFFFFFFu, {}));
    // A code already registered is refused whatever the new name, and the first name stays.
    EXPECT_FALSE(table->Enregistrer(CM_ENVOYER_MESSAGE, QStringLiteral("AUTRE"), 0, 0, {}));
    TypeOrdreReseau ordre;
    ASSERT_TRUE(table->Chercher(CM_ENVOYER_MESSAGE, ordre));
    EXPECT_EQ(ordre.Nom, QStringLiteral("CM_ENVOYER_MESSAGE"));
    EXPECT_TRUE(bool(ordre.TraitementOrdre));
    // Sizes are capped at the protocol's limit; codes compare unsigned.
    ASSERT_TRUE(table->Chercher(0x80000001u, ordre));
    EXPECT_EQ(ordre.TailleMax, 0xC800000u);
    EXPECT_EQ(table->NomOrdre(CM_ENVOYER_MESSAGE), QStringLiteral("CM_ENVOYER_MESSAGE"));
    // An unregistered code is named by its number in hex digits: 0x40001 gives "40001".
    EXPECT_EQ(table->NomOrdre(0x40001), QStringLiteral("40001"));
    EXPECT_FALSE(table->Chercher(0x40001, ordre));
}

}  // namespace
