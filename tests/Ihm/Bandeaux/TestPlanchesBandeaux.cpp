// Golden sheets of flat image buttons, title bands, check boxes and radio
// buttons, built as the gallery builds them.

#include "HarnaisIhm/References.h"

#include "galerie/Planche.h"

#include <gtest/gtest.h>

TEST(PlanchesBandeaux, ConformesAuxReferences) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesBandeaux()) {
        const std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        planche->adjustSize();
        EXPECT_TRUE(ComparerAReference(Capturer(*planche), QStringLiteral("Bandeaux/") + type.Nom,
                                       TComparaison::Tolerante))
            << type.Nom.toStdString();
    }
}
