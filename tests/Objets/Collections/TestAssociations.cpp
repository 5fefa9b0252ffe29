/*
 * Tests sorted key-to-value associations. A default value stands for an absent key, and keys are
 * walked in order through Premier/Suivant or PremiereCle/CleSuivante. An optional value index
 * walks each distinct value once, in order. Paires and Valeurs drain these walks into lists so
 * whole contents can be compared with a std::map model. The owning variant frees a held object
 * once no key refers to it, including on Vider and on destruction, counted through TSonde.
 */
#include "Objets/Collections/Associations.h"

#include "Objets/Sondes.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace {

// Walks from Premier until Suivant reports the end, collecting each key and value; an empty
// association gives an empty list.
template <class A>
QList<std::pair<typename A::TypeCle, typename A::TypeValeur>> Paires(A& association) {
    QList<std::pair<typename A::TypeCle, typename A::TypeValeur>> paires;
    typename A::TypeCle cle{};
    typename A::TypeValeur valeur{};
    for (bool encore = association.Premier(cle, valeur); encore; encore = association.Suivant(cle, valeur))
        paires.append({cle, valeur});
    return paires;
}

// The same walk over the value index; the list is empty when there is no index, since
// PremiereValeur then returns false.
template <class A>
QList<typename A::TypeValeur> Valeurs(A& association) {
    QList<typename A::TypeValeur> valeurs;
    typename A::TypeValeur valeur{};
    for (bool encore = association.PremiereValeur(valeur); encore; encore = association.ValeurSuivante(valeur))
        valeurs.append(valeur);
    return valeurs;
}

TEST(Associations, TheDefaultValueStandsForNoEntry) {
    Possede<TAssociationStringCardinal> association(Creer<TAssociationStringCardinal>(0u));
    association->SetValeur(QStringLiteral("k"), 7);
    EXPECT_TRUE(association->Contient(QStringLiteral("k")));
    // Setting the default value removes the key.
    association->SetValeur(QStringLiteral("k"), 0);
    EXPECT_FALSE(association->Contient(QStringLiteral("k")));
    EXPECT_EQ(association->GetValeur(QStringLiteral("k")), 0u);
    EXPECT_EQ(association->GetNombreCles(), 0);

    // With a default of 5, 0 is an ordinary value and is stored, while unset keys read 5.
    Possede<TAssociationCardinalCardinal> couleurs(Creer<TAssociationCardinalCardinal>(5u));
    couleurs->SetValeur(1, 0);  // not the default: kept
    EXPECT_EQ(couleurs->GetValeur(1), 0u);
    EXPECT_EQ(couleurs->GetValeur(2), 5u);
}

TEST(Associations, KeysCompareByCodeUnitsAndWalkInOrder) {
    Possede<TAssociationStringCardinal> association(Creer<TAssociationStringCardinal>());
    for (const char* cle : {"b", "a", "A", "é", "B"}) association->SetValeur(QString::fromUtf8(cle), 1);
    association->SetValeur(QStringLiteral("a"), 2);
    EXPECT_EQ(association->GetNombreCles(), 5);
    EXPECT_EQ(association->GetValeur(QStringLiteral("A")), 1u);
    EXPECT_EQ(association->GetValeur(QStringLiteral("a")), 2u);

    QStringList cles;
    QString cle;
    for (bool encore = association->PremiereCle(cle); encore; encore = association->CleSuivante(cle)) cles.append(cle);
    // Keys are ordered by UTF-16 code units, so capitals come before lower case and é after every
    // ASCII letter.
    EXPECT_EQ(cles, (QStringList{"A", "B", "a", "b", QStringLiteral("é")}));
    // The end resets the walk.
    ASSERT_TRUE(association->CleSuivante(cle));
    EXPECT_EQ(cle, QStringLiteral("A"));
}

TEST(Associations, TheValueIndexWalksEachDistinctValueOnce) {
    // The second argument true turns on the value index.
    Possede<TAssociationCardinalCardinal> association(Creer<TAssociationCardinalCardinal>(0u, true));
    for (const auto& [cle, valeur] : {std::pair{1u, 30u}, {2u, 10u}, {3u, 30u}, {4u, 20u}, {5u, 10u}})
        association->SetValeur(cle, valeur);
    // 10, 20 and 30 appear once each, although 10 and 30 are held by two keys.
    EXPECT_EQ(Valeurs(*association), (QList<quint32>{10, 20, 30}));
    association->SetValeur(4, 40);
    association->SetValeur(2, 0);
    // Key 4 moves to 40 and key 2 is removed: 10 still has key 5, 20 has no key left and drops
    // out.
    EXPECT_EQ(Valeurs(*association), (QList<quint32>{10, 30, 40}));

    Possede<TAssociationCardinalCardinal> sansIndex(Creer<TAssociationCardinalCardinal>());
    sansIndex->SetValeur(1, 1);
    quint32 valeur = 0;
    EXPECT_FALSE(sansIndex->PremiereValeur(valeur));
}

// Random changes against a map: the pairs in key order and, with the value
// index, the distinct values, after every step.
TEST(Associations, RandomChangesMatchAMap) {
    for (const bool indexParValeur : {false, true}) {
        Possede<TAssociationCardinalCardinal> association(Creer<TAssociationCardinalCardinal>(0u, indexParValeur));
        std::map<quint32, quint32> modele;
        std::mt19937 alea(1138u);
        for (int etape = 0; etape < 3000; ++etape) {
            // 40 keys and 12 values keep collisions frequent. A quarter of the steps set 0
            // outright, and the modulo can give 0 too; both remove the key, as in the model.
            const quint32 cle = alea() % 40;
            const quint32 valeur = alea() % 4 == 0 ? 0 : alea() % 12;
            association->SetValeur(cle, valeur);
            if (valeur == 0)
                modele.erase(cle);
            else
                modele[cle] = valeur;
            // Every 97th step empties both, so walks and the index are also checked after Vider.
            if (etape % 97 == 0) {
                association->Vider();
                modele.clear();
            }

            QList<std::pair<quint32, quint32>> attendu(modele.begin(), modele.end());
            ASSERT_EQ(Paires(*association), attendu) << etape;
            ASSERT_EQ(association->GetNombreCles(), qint32(modele.size()));
            if (indexParValeur) {
                std::set<quint32> distinctes;
                for (const auto& paire : modele) distinctes.insert(paire.second);
                ASSERT_EQ(Valeurs(*association), QList<quint32>(distinctes.begin(), distinctes.end())) << etape;
            }
        }
    }
}

// An owning association frees an object once no key holds it, with or
// without the value index.
class AssociationPossedante : public ::testing::TestWithParam<bool> {
protected:
    // Each probe counts its own destruction into FDetruits.
    TSonde* Sonde() { return Creer<TSonde>(false, &FDetruits); }
    int FDetruits = 0;  // before the association, which counts into it as it goes
    // The first argument true makes the association own its values; the test parameter switches
    // the value index.
    Possede<TAssociationStringObject> FAssociation{Creer<TAssociationStringObject>(true, GetParam())};
};

TEST_P(AssociationPossedante, ASharedObjectGoesWithItsLastKey) {
    TSonde* partage = Sonde();
    FAssociation->SetValeur(QStringLiteral("a"), partage);
    FAssociation->SetValeur(QStringLiteral("b"), partage);
    // Key b still holds the object, so clearing a is not enough to free it.
    FAssociation->SetValeur(QStringLiteral("a"), nullptr);
    EXPECT_EQ(FDetruits, 0);
    EXPECT_EQ(FAssociation->GetValeur(QStringLiteral("b")), partage);
    FAssociation->SetValeur(QStringLiteral("b"), nullptr);
    EXPECT_EQ(FDetruits, 1);
}

TEST_P(AssociationPossedante, AReplacedObjectIsFreedUnlessStillHeld) {
    TSonde* partage = Sonde();
    FAssociation->SetValeur(QStringLiteral("a"), partage);
    FAssociation->SetValeur(QStringLiteral("b"), partage);
    FAssociation->SetValeur(QStringLiteral("a"), Sonde());
    EXPECT_EQ(FDetruits, 0);
    FAssociation->SetValeur(QStringLiteral("b"), Sonde());
    EXPECT_EQ(FDetruits, 1);
    // Setting a key to the object it already holds must not free it.
    FAssociation->SetValeur(QStringLiteral("b"), FAssociation->GetValeur(QStringLiteral("b")));  // the same: kept
    EXPECT_EQ(FDetruits, 1);
}

TEST_P(AssociationPossedante, ViderAndDestructionFreeEachObjectOnce) {
    TSonde* partage = Sonde();
    for (const char* cle : {"a", "b", "c"}) FAssociation->SetValeur(QString::fromLatin1(cle), partage);
    FAssociation->SetValeur(QStringLiteral("d"), Sonde());
    FAssociation->Vider();
    // The shared object is freed once although three keys held it, plus the one under d.
    EXPECT_EQ(FDetruits, 2);
    EXPECT_EQ(FAssociation->GetNombreCles(), 0);

    FAssociation->SetValeur(QStringLiteral("a"), partage = Sonde());
    FAssociation->SetValeur(QStringLiteral("b"), partage);
    // Destroying the association frees the second shared object once, bringing the total to 3.
    FAssociation.reset();
    EXPECT_EQ(FDetruits, 3);
}

INSTANTIATE_TEST_SUITE_P(IndexParValeur, AssociationPossedante, ::testing::Bool());

TEST(Associations, WithoutOwnershipNothingIsFreed) {
    int detruits = 0;
    Possede<TSonde> sonde(Creer<TSonde>(false, &detruits));
    {
        // Ownership is off: clearing a key, replacing it and destroying the association all leave
        // the probe alone, since the test owns it.
        Possede<TAssociationStringObject> association(Creer<TAssociationStringObject>(false, true));
        association->SetValeur(QStringLiteral("a"), sonde.get());
        association->SetValeur(QStringLiteral("a"), nullptr);
        association->SetValeur(QStringLiteral("b"), sonde.get());
    }
    EXPECT_EQ(detruits, 0);
}

}  // namespace
