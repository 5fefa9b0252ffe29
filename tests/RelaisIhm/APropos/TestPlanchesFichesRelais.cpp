// The golden sheets of the listening parameters panel, the password dialog,
// the delay menu and the about window, built by the gallery's own builders.

#include "HarnaisIhm/References.h"

#include "galerie/Planche.h"

#include <gtest/gtest.h>

namespace {

// The sheet's folder of references, from the start of its name.
QString DossierFichesRelais(const QString& nom) {
    if (nom.startsWith(QStringLiteral("parametres_connexion"))) return QStringLiteral("ParametresConnexion/");
    if (nom.startsWith(QStringLiteral("a_propos"))) return QStringLiteral("APropos/");
    return QStringLiteral("VerificationMDP/");
}

}  // namespace

TEST(PlanchesFichesRelais, ConformesAuxReferences) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesFichesRelais()) {
        std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        planche->adjustSize();
        EXPECT_TRUE(ComparerAReference(Capturer(*planche), DossierFichesRelais(type.Nom) + type.Nom,
                                       TComparaison::Tolerante))
            << type.Nom.toStdString();
    }
}
