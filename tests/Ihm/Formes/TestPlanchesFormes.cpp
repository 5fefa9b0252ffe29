// Golden sheets of the rounded forms, the wait windows, the help window and
// the update window, built as the gallery builds them.

#include "HarnaisIhm/References.h"

#include "galerie/Planche.h"

#include <gtest/gtest.h>

TEST(PlanchesFormes, ConformesAuxReferences) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesFormes()) {
        const std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        planche->adjustSize();
        EXPECT_TRUE(ComparerAReference(Capturer(*planche), QStringLiteral("Formes/") + type.Nom,
                                       TComparaison::Tolerante))
            << type.Nom.toStdString();
    }
}
