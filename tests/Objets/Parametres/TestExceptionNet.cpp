#include "Objets/Parametres/ExceptionNet.h"

#include <gtest/gtest.h>

namespace {

// A component that meets such an error while treating a received order stops
// the server instead of swallowing it: the marker alone tells them apart.
TEST(ExceptionNet, OnlyTheServerStopIsMarked) {
    EExceptionArretServeurNecessaire arret(CreerRef<TErreur>(QStringLiteral("arrêt")));
    EExceptionNet autre(CreerRef<TErreur>(QStringLiteral("autre")));
    EXPECT_TRUE(Supports<IArretServeurNecessaire>(static_cast<IFSComplet*>(&arret)));
    EXPECT_FALSE(Supports<IArretServeurNecessaire>(static_cast<IFSComplet*>(&autre)));
    // A copy raised again keeps its class, and so the marker.
    try {
        arret.Relancer();
    } catch (EExceptionNet& e) {
        EXPECT_TRUE(Supports<IArretServeurNecessaire>(static_cast<IFSComplet*>(&e)));
        EXPECT_EQ(e.Message(), "arrêt");
    }
}

TEST(ExceptionNet, AnAbandonedReadKeepsItsCauseAndTheMessageOfItsResult) {
    const EExceptionAbandonLecture abandon(TypeCauseAbandonLecture::VersionUlterieure,
                                           CreerRef<TErreur>(QStringLiteral("version ultérieure")));
    EXPECT_EQ(abandon.Cause(), TypeCauseAbandonLecture::VersionUlterieure);
    EXPECT_EQ(abandon.Message(), "version ultérieure");
    const std::unique_ptr<Exception> copie(abandon.Cloner());
    EXPECT_EQ(dynamic_cast<EExceptionAbandonLecture&>(*copie).Cause(), TypeCauseAbandonLecture::VersionUlterieure);
}

}  // namespace
