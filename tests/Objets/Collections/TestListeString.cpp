/*
 * Tests of TypeListeString's growth, copies, replacement and release, all checked through
 * Capacite, Count and ToArray. A copy and an iterator are each taken before the list changes, and
 * each must still show the texts it saw.
 */
#include "Objets/Collections/Listes.h"

#include <gtest/gtest.h>

namespace {

TEST(ListeString, GrowsToEightThenByHalfAndACopyKeepsItsOwnTexts) {
    TypeListeString liste;
    for (int i = 0; i < 8; ++i) liste.Ajouter(QString::number(i));
    EXPECT_EQ(liste.Capacite(), 8);
    const TypeListeString copie = liste;
    liste.Ajouter(QStringLiteral("8"));
    // The ninth text grows the capacity by half: 8 + 8 / 2 = 12.
    EXPECT_EQ(liste.Capacite(), 12);
    EXPECT_EQ(liste.Count(), 9);
    // The copy keeps eight texts, so it cannot be sharing storage that the ninth Ajouter wrote
    // into.
    EXPECT_EQ(copie.Count(), 8);
    EXPECT_EQ(copie.ToArray(), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
}

TEST(ListeString, AssignerReplacesAndReinitialiserReleases) {
    TypeListeString liste;
    liste.AjouterTableau({QStringLiteral("API"), QStringLiteral("T")});
    auto iterateur = liste.GetIterateurFwd();
    liste.Assigner({QStringLiteral("HEBDO")});
    EXPECT_EQ(liste.ToArray(), QStringList{QStringLiteral("HEBDO")});
    // The iterator walks the texts as they were.
    EXPECT_EQ(iterateur.Next(), QStringLiteral("API"));
    EXPECT_EQ(iterateur.Next(), QStringLiteral("T"));
    EXPECT_FALSE(iterateur.HasNext());

    liste.Vider();
    // After two texts the capacity is already 8. Vider keeps that storage, and only Reinitialiser
    // brings the capacity back to 0.
    EXPECT_EQ(liste.Capacite(), 8);
    liste.Reinitialiser();
    EXPECT_EQ(liste.Capacite(), 0);
    EXPECT_TRUE(liste.ToArray().isEmpty());
}

}  // namespace
