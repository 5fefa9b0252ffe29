// The association list from Cardinal keys to strings and its iterators:
// both orders, both directions, values replaced and keys reused.

#include "Objets/Collections/MappingCardinalString.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

template <class I>
auto Parcourir(I iterateur) {
    QList<decltype(iterateur.Next())> vus;
    while (iterateur.HasNext()) vus.append(iterateur.Next());
    return vus;
}

using TPaire = std::pair<quint32, QString>;

}  // namespace

TEST(MappingCardinalString, OrdersAndDirections) {
    TMappingCardinalString mapping(true);
    for (const auto& [cle, valeur] : {TPaire{600, "10 min"}, TPaire{180, "3 min"}, TPaire{3600, "60 min"},
                                      TPaire{300, "5 min"}, TPaire{4000000000u, "b"}})
        mapping.SetValeur(cle, valeur);
    EXPECT_EQ(mapping.GetNombreCles(), 5);
    EXPECT_EQ(mapping.GetValeur(300), QStringLiteral("5 min"));
    EXPECT_EQ(mapping.GetValeur(301), QString());
    // Keys compare unsigned.
    EXPECT_EQ(Parcourir(TIterateurMappingClef(mapping)), (QList<quint32>{180, 300, 600, 3600, 4000000000u}));
    EXPECT_EQ(Parcourir(TIterateurMappingClef(mapping, false)), (QList<quint32>{4000000000u, 3600, 600, 300, 180}));
    // Values compare as ordinal strings, then by key.
    mapping.SetValeur(180, QStringLiteral("60 min"));
    EXPECT_EQ(Parcourir(TIterateurMapping(mapping, true, true)),
              (QList<TPaire>{{600, "10 min"}, {300, "5 min"}, {180, "60 min"}, {3600, "60 min"}, {4000000000u, "b"}}));
    EXPECT_EQ(Parcourir(TIterateurMappingClef(mapping, false, true)).first(), 4000000000u);
    // A removed key's slot is reused; the orders stay sorted.
    mapping.SetValeur(600, QString());
    mapping.SetValeur(1200, QStringLiteral("20 min"));
    EXPECT_EQ(Parcourir(TIterateurMappingClef(mapping)), (QList<quint32>{180, 300, 1200, 3600, 4000000000u}));
    mapping.Vider();
    EXPECT_TRUE(Parcourir(TIterateurMappingClef(mapping)).isEmpty());
}

TEST(MappingCardinalString, UnorderedValuesAndTheEndOfTheWalk) {
    TMappingCardinalString mapping;
    mapping.SetValeur(2, QStringLiteral("deux"));
    EXPECT_FALSE(mapping.AvecLookupInverse());
    // The value order is not kept: nothing to walk.
    EXPECT_TRUE(Parcourir(TIterateurMapping(mapping, true, true)).isEmpty());
    TIterateurMappingClef cles(mapping);
    EXPECT_EQ(cles.Next(), 2u);
    EXPECT_FALSE(cles.HasNext());
    EXPECT_THROW(cles.Next(), ERangeError);
}
