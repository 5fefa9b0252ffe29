/*
 * Checks the messages the network exceptions build from a port text, or from an error code and a
 * socket text. Also checks that an exception raised again through a base reference keeps its full
 * type.
 */
#include "Communication/Adresses/ExceptionsReseau.h"

#include <gtest/gtest.h>

namespace {

TEST(ExceptionsReseau, MessagesNameThePortOrTheSocket) {
    const EConversionPortImpossible conversion(QStringLiteral("zebre"));
    EXPECT_EQ(conversion.Message(),
              QStringLiteral("Impossible d'activer l'application sur le port 'zebre'. Vérifier votre configuration "
                             "réseau ou essayer avec le n° de port correspondant."));
    EXPECT_EQ(conversion.Port(), QStringLiteral("zebre"));
    const EActivationImpossible activation(QStringLiteral("49600"));
    EXPECT_EQ(activation.Message(),
              QStringLiteral("Impossible d'activer l'application sur le port '49600'. Vérifier qu'il n'est pas déjà "
                             "utilisé par une autre application."));
    const EErreurReseau erreur(10054, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(erreur.Message(),
              QStringLiteral("Une erreur réseau est survenue (\"(10054)\" sur le socket \"10.0.0.1\")."));
    EXPECT_EQ(erreur.CodeErreur(), 10054);
}

TEST(ExceptionsReseau, CaughtAsTheirRootAndRaisedAgainWhole) {
    try {
        const Exception& e = EActivationImpossible(QStringLiteral("80"));
        // Relancer is called through an Exception reference, yet the handler below gets an
        // EActivationImpossible, which the dynamic_cast finds along with its port.
        e.Relancer();
    } catch (const EExceptionReseau& e) {
        const auto* activation = dynamic_cast<const EActivationImpossible*>(&e);
        ASSERT_TRUE(activation);
        EXPECT_EQ(activation->Port(), QStringLiteral("80"));
        return;
    }
    // Reached only when Relancer raised nothing.
    FAIL();
}

}  // namespace
