// The window mode's idle pass: the panels the main window let go are freed
// before the start-up machine takes its step, and the machine steps with or
// without a main window.

#include "RelaisIhm/ApplicationFenetres/PiloteDemarrageFenetres.h"
#include "RelaisIhm/EcranPrincipal/HotePanneaux.h"

#include "Ihm/PanneauxSkin/SkinFrame.h"

#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(PiloteDemarrageFenetres, ThePanelsLetGoAreFreedBeforeTheMachineSteps) {
    QWidget place;
    new QVBoxLayout(&place);
    THotePanneaux panneaux(&place);
    panneaux.SetPlace(&place);
    panneaux.SetFabrique(PP_UtilisateursConnectes,
                         [](QWidget* parent, const TContextePanneau&) { return new THvSkinFrame(parent); });
    ASSERT_TRUE(panneaux.Choisir(PP_UtilisateursConnectes));
    ASSERT_TRUE(panneaux.Creer({}));
    QPointer<QWidget> panneau = panneaux.Panneau();
    panneaux.Liberer();
    ASSERT_TRUE(panneau) << "freed later, not at once";

    THotePanneaux* fenetre = &panneaux;
    QStringList journal;
    TPiloteDemarrageFenetres pilote(
        [&](bool& fait) {
            journal << (panneau ? QStringLiteral("etape, panneau vivant") : QStringLiteral("etape"));
            fait = false;
        },
        [&] { return fenetre; });
    bool fait = true;
    pilote.Etape(fait);
    EXPECT_FALSE(panneau);
    EXPECT_FALSE(fait) << "the machine's answer is the pass's";
    // The main window gone, the machine still steps.
    fenetre = nullptr;
    fait = true;
    pilote.Etape(fait);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("etape"), QStringLiteral("etape")}));
}
