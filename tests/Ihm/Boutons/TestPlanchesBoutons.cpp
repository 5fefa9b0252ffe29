// The sheets of the skinned buttons, the gauge and the memo, against their
// reviewed references.

#include "galerie/Planche.h"

#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

TEST(PlanchesBoutons, ConformesAuxReferences) {
    TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& planche : PlanchesBoutons()) {
        const std::unique_ptr<QWidget> feuille = planche.Construire(environnement.Contexte());
        EXPECT_TRUE(ComparerAReference(Capturer(*feuille), QStringLiteral("Boutons/") + planche.Nom,
                                       TComparaison::Tolerante));
    }
}
