// Golden sheets of the connection window, built as the gallery builds them.

#include "HarnaisIhm/References.h"

#include "galerie/Planche.h"

#include <gtest/gtest.h>

// Each sheet is built in one shared environment and sized to its contents, then compared
// tolerantly with its reference under "EcranClient/"; a mismatch names the sheet.
TEST(PlanchesEcransRelais, ConformesAuxReferences) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesEcransRelais()) {
        const std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        planche->adjustSize();
        EXPECT_TRUE(
            ComparerAReference(Capturer(*planche), QStringLiteral("EcranClient/") + type.Nom, TComparaison::Tolerante))
            << type.Nom.toStdString();
    }
}
