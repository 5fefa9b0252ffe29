// A skinned button's caption stays inside its face in every state: hot and
// pressed put it in bold only where bold fits, as drawn.

#include "galerie/Planche.h"

#include "HarnaisIhm/TextesDessines.h"
#include "Ihm/Boutons/SkinButton.h"

#include <QCoreApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

namespace {

// The caption's ink box as the button draws it now.
QRect EncreLegende(QWidget& forme, const QString& legende) {
    QCoreApplication::processEvents();
    for (const TTexteDessine& t : TextesDessines(forme))
        if (t.Texte == legende) return t.Boite;
    return {};
}

}  // namespace

TEST(LegendeBouton, DansLaFaceDansChaqueEtat) {
    TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    const struct {
        const char* Legende;
        int Largeur;  // 0: after the caption
        bool Gras;    // hot and pressed, the caption widens
    } cas[] = {
        {"Valider", 0, true},
        {"Mettre en service", 105, false},
        {"Arrêter le Razide", 105, false},
        {"Débloquer les IP suspendues", 0, true},
    };
    for (const auto& c : cas) {
        const QString legende = QString::fromUtf8(c.Legende);
        SCOPED_TRACE(c.Legende);
        QWidget forme;
        forme.resize(300, 60);
        auto* bouton = new THvbsSkinButton(&forme);
        bouton->SetHvSkinData(environnement.Contexte().Skin);
        if (c.Largeur) {
            bouton->SetCharteGraphique(false);
            bouton->resize(c.Largeur, 30);
        }
        bouton->SetCaption(legende);
        bouton->move(10, 10);
        forme.show();
        // The ink's box holds one pixel around the ink; the face's frame
        // is one pixel wide.
        const QRect face = bouton->geometry().adjusted(1, 1, -1, -1);
        const QRect normale = EncreLegende(forme, legende);
        EXPECT_TRUE(face.contains(normale)) << normale.width();
        QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(bouton, &entree);
        const QRect survolee = EncreLegende(forme, legende);
        EXPECT_TRUE(face.contains(survolee)) << survolee.width() << " > " << face.width();
        EXPECT_EQ(survolee.width() > normale.width(), c.Gras);
        bouton->SetDown(true);
        const QRect enfoncee = EncreLegende(forme, legende);
        EXPECT_TRUE(face.contains(enfoncee)) << enfoncee.width();
        bouton->SetDown(false);
        bouton->setEnabled(false);
        EXPECT_TRUE(face.contains(EncreLegende(forme, legende)));
    }
}
