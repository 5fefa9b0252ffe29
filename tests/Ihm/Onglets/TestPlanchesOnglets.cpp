// The sheets of the group boxes and tab controls against their reviewed
// references.

#include "HarnaisIhm/References.h"
#include "galerie/Planche.h"

#include <gtest/gtest.h>

TEST(PlanchesOnglets, ConformesAuxReferences) {
    TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesOnglets()) {
        SCOPED_TRACE(type.Nom.toStdString());
        const std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        // Each under the folder of its controls.
        const QString dossier = type.Nom.startsWith(QStringLiteral("groupes")) ? QStringLiteral("Groupes/")
                                                                                : QStringLiteral("Onglets/");
        EXPECT_TRUE(ComparerAReference(Capturer(*planche), dossier + type.Nom, TComparaison::Tolerante));
    }
}
