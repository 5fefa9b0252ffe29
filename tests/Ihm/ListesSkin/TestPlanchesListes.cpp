// Golden sheets of the lists (the ghosts, the editor over a cell, the
// skinned panel), built as the gallery builds them; each is kept in the
// folder of what it shows.

#include "HarnaisIhm/References.h"

#include "galerie/Planche.h"

#include <gtest/gtest.h>

TEST(PlanchesListes, ConformesAuxReferences) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesListes()) {
        const QString dossier = type.Nom.contains(QStringLiteral("fantome")) ? QStringLiteral("Fantome/")
                                : type.Nom.contains(QStringLiteral("editeur")) ? QStringLiteral("Editeurs/")
                                                                                : QStringLiteral("ListesSkin/");
        const std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        planche->adjustSize();
        EXPECT_TRUE(ComparerAReference(Capturer(*planche), dossier + type.Nom, TComparaison::Tolerante))
            << type.Nom.toStdString();
    }
}
