// The menus' golden sheets (menu items, page control, bullet titles),
// built by the gallery's own builders and compared with their reviewed
// references.

#include "HarnaisIhm/References.h"

#include "galerie/Planche.h"

#include <gtest/gtest.h>

namespace {

// The sheet's folder of references, from the start of its name.
QString Dossier(const QString& nom) {
    if (nom.startsWith(QStringLiteral("etiquettes_"))) return QStringLiteral("Etiquettes/");
    if (nom.startsWith(QStringLiteral("pages_"))) return QStringLiteral("Pages/");
    return QStringLiteral("Menus/");
}

}  // namespace

TEST(PlanchesMenus, ConformesAuxReferences) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesMenus()) {
        std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        planche->adjustSize();
        EXPECT_TRUE(ComparerAReference(Capturer(*planche), Dossier(type.Nom) + type.Nom, TComparaison::Tolerante))
            << type.Nom.toStdString();
    }
}
