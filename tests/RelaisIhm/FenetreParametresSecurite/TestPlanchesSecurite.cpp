// Golden sheets of the security panels, built as the gallery builds them.

#include "HarnaisIhm/References.h"

#include "galerie/Planche.h"

#include <gtest/gtest.h>

// Builds each security sheet in the module's language environment, sizes it to its contents,
// captures it and compares the image, with tolerance, to the reference under "ParametresSecurite/"
// and its name.
TEST(PlanchesSecurite, ConformesAuxReferences) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesSecurite()) {
        const std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        // Sized before capture so the image follows the sheet's contents.
        planche->adjustSize();
        EXPECT_TRUE(ComparerAReference(Capturer(*planche), QStringLiteral("ParametresSecurite/") + type.Nom,
                                       TComparaison::Tolerante))
            << type.Nom.toStdString();
    }
}
