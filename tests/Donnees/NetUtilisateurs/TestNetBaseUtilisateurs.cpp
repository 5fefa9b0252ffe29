// The network user base: the made-up base fetched partially then wholly,
// the conversions of its net tables, the profiles' annexed data, and
// damaged streams.

#include "BasesUtilisateursEssai.h"
#include "FixtureBaseUtilisateurs.h"

#include <gtest/gtest.h>

namespace {

TEST(NetBaseUtilisateurs, FixtureLuePartiellementPuisEntierement) {
    TOptionsFixtureUtilisateurs options;
    TBasesUtilisateursEssai bases;
    EXPECT_EQ(bases.LireFlux(FluxBaseUtilisateurs(options, true), true), nullptr);
    EXPECT_EQ(bases.Xi.Profils().NombreArticles(), 1);
    EXPECT_EQ(bases.Xi.Utilisateurs().NombreArticles(), 0);
    EXPECT_EQ(bases.LireFlux(FluxBaseUtilisateurs(options, false), false), nullptr);
    EXPECT_EQ(bases.Xi.Profils().NombreArticles(), 1);
    EXPECT_EQ(bases.Xi.Utilisateurs().NombreArticles(), 10);
    EXPECT_EQ(bases.Xi.Affectations().NombreArticles(), 10);
}

}  // namespace
