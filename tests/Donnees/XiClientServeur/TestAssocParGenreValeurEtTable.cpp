/*
 * Checks the association that maps each value of an enumerated type to one table. A later
 * association of the same value replaces the earlier one, and a null table clears it. Lookups of a
 * type never given, a negative value or a value with nothing associated return null. Only values
 * of an enumerated type within its range are accepted, and refused calls leave the association
 * empty.
 */
#include "Donnees/XiClientServeur/TablesEssai.h"

#include <gtest/gtest.h>

using namespace essai_cs;

namespace {

TEST(AssocParGenreValeurEtTable, UneTableParValeurDuGenre) {
    TBaseEssai base;
    TAssocParGenreValeurEtTable assoc;
    const PTypeInfo genre = TypeInfo<TypeGenreEssai>();
    EXPECT_TRUE(assoc.Tables(genre).isEmpty());
    EXPECT_EQ(assoc.Table(genre, GE_Utilisateur), nullptr);

    assoc.Associer(genre, GE_Groupe, base.Utilisateurs.get());
    assoc.Associer(genre, GE_Groupe, base.Groupes.get());  // replaces
    assoc.Associer(genre, GE_Utilisateur, base.Utilisateurs.get());
    EXPECT_EQ(assoc.Tables(genre), (QList<TXiClientServeur_*>{base.Utilisateurs.get(), base.Groupes.get()}));
    EXPECT_EQ(assoc.Table(genre, GE_Groupe), base.Groupes.get());
    EXPECT_EQ(assoc.Table(genre, GE_Affectation), nullptr);  // beyond the last given
    EXPECT_EQ(assoc.Table(genre, -1), nullptr);
    EXPECT_EQ(assoc.Table(TypeInfo<quint32>(), 0), nullptr);  // a type never given

    assoc.Associer(genre, GE_Utilisateur, nullptr);
    EXPECT_EQ(assoc.Table(genre, GE_Utilisateur), nullptr);
}

TEST(AssocParGenreValeurEtTable, SeulementLesValeursDUnTypeEnumere) {
    TAssocParGenreValeurEtTable assoc;
    TXiGroupes groupes;
    EXPECT_THROW(assoc.Associer(TypeInfo<quint32>(), 1, &groupes), Exception);
    EXPECT_THROW(assoc.Associer(nullptr, 0, &groupes), Exception);
    // TypeGenreEssai accepts no value from 3 up and none below 0: these raise ERangeError, whereas
    // the wrong or null type above raises the general Exception.
    EXPECT_THROW(assoc.Associer(TypeInfo<TypeGenreEssai>(), 3, &groupes), ERangeError);
    EXPECT_THROW(assoc.Associer(TypeInfo<TypeGenreEssai>(), -1, &groupes), ERangeError);
    EXPECT_TRUE(assoc.Tables(TypeInfo<TypeGenreEssai>()).isEmpty());
}

}  // namespace
