// Skinned frame and panels: colours from the skin data, taken lazily from
// the container; the panel's resize and paint notifications; its enabled
// state carried down only with GestionActivation.

#include "Ihm/PanneauxSkin/CouleurFond.h"
#include "Ihm/PanneauxSkin/SkinFrame.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Ihm/PanneauxSkin/SkinPanelArrondi.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Regions/PanneauEssai.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct TSkinOlivePanneaux {
    THvbsSkinData Skin;
    const TJeuxCouleurs& Jeu = JeuxCouleursPredefinis()[kJeuOlive];
    TSkinOlivePanneaux() { Skin.SetSkinJeuxCouleurs(Jeu); }
};

}  // namespace

// The panel is created inside the window before the window has a skin, so its skin data can only
// come from the window's SetHvSkinData. OnPostInitSkinData records the pointer it is handed.
TEST(SkinPanel, CouleurDuSkinPriseAuConteneur) {
    const TSkinOlivePanneaux olive;
    TPanneauEssai fenetre;
    fenetre.resize(100, 100);
    auto* panneau = new THvSkinPanel(&fenetre);
    panneau->setGeometry(10, 10, 50, 50);
    THvbsSkinData* recue = nullptr;
    panneau->OnPostInitSkinData = [&](THvbsSkinData* skin) { recue = skin; };
    fenetre.Skinnable().ResetSkinData(false);
    // olive is const, and SetHvSkinData takes a non-const pointer, hence the const_cast.
    fenetre.SetHvSkinData(const_cast<THvbsSkinData*>(&olive.Skin));  // pushed to the panel
    EXPECT_EQ(recue, &olive.Skin);
    EXPECT_EQ(CouleurFond(*panneau), olive.Jeu.CouleurLight);
    // The panel covers x and y from 10 to 59 of the captured window, so pixel (30, 30) lies inside
    // it and shows its light background.
    EXPECT_EQ(Capturer(fenetre).pixelColor(30, 30), CouleurQt(olive.Jeu.CouleurLight));

    // A panel put later into the skinned window takes its skin data when it
    // changes container.
    THvSkinPanel tardif;
    EXPECT_FALSE(tardif.IsInitialized());
    // A panel that is not yet initialised takes the window's skin data when setParent gives it a
    // new container.
    tardif.setParent(&fenetre);
    EXPECT_EQ(tardif.GetHvSkinData(), &olive.Skin);
}

TEST(SkinPanel, NotificationsDeTailleEtDePeinture) {
    THvSkinPanel panneau;
    QStringList suite;
    // OnPreResize already reads the new width of 40, the same as OnPostResize. The paint callback
    // runs only when Capturer renders the panel, after both resize callbacks.
    panneau.OnPreResize = [&] { suite << QStringLiteral("avant") + QString::number(panneau.width()); };
    panneau.OnPostResize = [&] { suite << QStringLiteral("après") + QString::number(panneau.width()); };
    panneau.OnPaint = [&] { suite << QStringLiteral("peint"); };
    panneau.resize(40, 20);
    (void)Capturer(panneau);
    EXPECT_EQ(suite, QStringList({QStringLiteral("avant40"), QStringLiteral("après40"), QStringLiteral("peint")}));

    // What they raise stays on this side of Qt's dispatch.
    QStringList erreurs;
    // The handler collects exceptions thrown from the callbacks, so the throwing OnPaint must
    // reach it once instead of escaping Capturer. The previous handler is kept so it can be put
    // back.
    const TGestionnaireExceptionIhm precedent = DefinirGestionnaireExceptionIhm([&](std::exception_ptr) { erreurs << "x"; });
    panneau.OnPaint = [] { throw std::runtime_error("peinture"); };
    (void)Capturer(panneau);
    // The previous handler is restored before the check, so a handler that captures the local
    // erreurs list is not left installed after the test.
    DefinirGestionnaireExceptionIhm(precedent);
    EXPECT_EQ(erreurs.size(), 1);
}

TEST(SkinPanel, GestionActivation) {
    for (bool gestion : {false, true}) {
        THvSkinPanel panneau;
        panneau.SetGestionActivation(gestion);
        // The child sits two levels under the panel. dejaInactif is disabled on its own before the
        // panel is.
        auto* conteneur = new QWidget(&panneau);
        auto* enfant = new QWidget(conteneur);
        auto* dejaInactif = new QWidget(&panneau);
        dejaInactif->setEnabled(false);
        int activations = 0;
        panneau.SetSurActivation([&](QWidget* emetteur) {
            EXPECT_EQ(emetteur, &panneau);
            ++activations;
        });
        panneau.setEnabled(false);
        // Qt shows every descendant of a disabled widget as disabled. WA_ForceDisabled, checked
        // next, is set only when the state was set on the child itself.
        EXPECT_FALSE(enfant->isEnabled());  // shown disabled either way
        // Only with GestionActivation do the descendants take the state.
        EXPECT_EQ(enfant->testAttribute(Qt::WA_ForceDisabled), gestion) << gestion;
        panneau.setEnabled(true);
        EXPECT_TRUE(enfant->isEnabled());
        // With GestionActivation, enabling the panel also re-enables the widget that was disabled
        // before. Without it, Qt keeps that widget's own disabled state.
        EXPECT_EQ(dejaInactif->isEnabled(), gestion);
        // Over the disable and the enable, the activation callback runs once in total, and only
        // with GestionActivation.
        EXPECT_EQ(activations, gestion ? 1 : 0);
    }
}

TEST(SkinFrame, CouleurEvenementsEtSkinDuConteneur) {
    const TSkinOlivePanneaux olive;
    // fin is declared outside the block, so the count made by OnDestroy can be read after the
    // frame is destroyed at the closing brace.
    int fin = 0;
    {
        THvSkinFrame frame(nullptr, const_cast<THvbsSkinData*>(&olive.Skin));
        EXPECT_TRUE(frame.objectName().isEmpty());
        EXPECT_EQ(CouleurFond(frame), olive.Jeu.CouleurLight);
        frame.OnDestroy = [&] { ++fin; };
        int visibilite = 0, chargee = 0;
        frame.OnShowingChanged = [&] { ++visibilite; };
        frame.OnLoaded = [&] { ++chargee; };
        frame.Loaded();
        frame.show();
        frame.hide();
        // show and hide each count as one change of visibility.
        EXPECT_EQ(visibilite, 2);
        EXPECT_EQ(chargee, 1);
    }
    EXPECT_EQ(fin, 1);

    TPanneauEssai fenetre;
    fenetre.SetHvSkinData(const_cast<THvbsSkinData*>(&olive.Skin));
    // A frame built without a skin is not initialised. It takes its container's skin data and
    // colour when it is given a parent.
    THvSkinFrame frame;
    EXPECT_FALSE(frame.IsInitialized());
    frame.setParent(&fenetre);
    EXPECT_EQ(frame.GetHvSkinData(), &olive.Skin);
    EXPECT_EQ(CouleurFond(frame), olive.Jeu.CouleurLight);
}

TEST(SkinPanelArrondi, CouleursDuSkinAuPremierDessin) {
    const TSkinOlivePanneaux olive;
    TPanneauEssai fenetre;
    fenetre.resize(100, 100);
    fenetre.SetHvSkinData(const_cast<THvbsSkinData*>(&olive.Skin));
    THvSkinPanelArrondi panneau;
    panneau.SetBordure(true);
    // Setting the parent alone does not skin this panel. Capturing the window paints it, and the
    // paint pulls in the skin data and colours.
    panneau.setParent(&fenetre);  // not skinned yet: it takes them when drawn
    panneau.setGeometry(10, 10, 60, 40);
    EXPECT_FALSE(panneau.IsInitialized());
    const QImage image = Capturer(fenetre);
    EXPECT_EQ(panneau.GetHvSkinData(), &olive.Skin);
    EXPECT_EQ(panneau.Color(), olive.Jeu.CouleurLight);
    // The border takes the dark colour of the set for both the active and the inactive state.
    EXPECT_EQ(panneau.GetCouleurBordure().CouleurActive(), olive.Jeu.CouleurFoncee);
    EXPECT_EQ(panneau.GetCouleurBordure().CouleurInactive(), olive.Jeu.CouleurFoncee);
    // The panel covers x from 10 to 69 and y from 10 to 49, so (40, 30) is inside it.
    EXPECT_EQ(image.pixelColor(40, 30), CouleurQt(olive.Jeu.CouleurLight));
}
