// Check boxes and radio buttons: the state cycles, the radio groups and
// their Tab order, keys, measuring, painting when disabled and the skin's
// colours and fonts.

#include "Ihm/BoutonsImage/BandeEssai.h"
#include "Ihm/Regions/PanneauEssai.h"

#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/ValeurInactiveLisible.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using enum TCheckBoxState;

TEST(CaseACocher, CyclesAuClic) {
    struct Cas {
        bool grise;
        std::vector<TCheckBoxState> suite;
    };
    const Cas cas[] = {{true, {cbGrayed, cbChecked, cbUnchecked}}, {false, {cbChecked, cbUnchecked, cbChecked}}};
    for (const Cas& c : cas) {
        THvCustomCheckBox caseACocher;
        caseACocher.SetAllowGrayed(c.grise);
        int clics = 0;
        caseACocher.OnClick = [&](QWidget*) { ++clics; };
        for (const TCheckBoxState attendu : c.suite) {
            QTest::mouseClick(&caseACocher, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(caseACocher.State(), attendu) << c.grise;
            EXPECT_EQ(caseACocher.Checked(), attendu == cbChecked);
        }
        EXPECT_EQ(clics, 3);
    }
}

TEST(CaseACocher, CocheeFauxSurGriseEtTouches) {
    THvCustomCheckBox caseACocher;
    int clics = 0;
    caseACocher.OnClick = [&](QWidget*) {
        ++clics;
        throw std::runtime_error("proprietaire");
    };
    const TExceptionsRecues recues;
    EXPECT_THROW(caseACocher.SetState(cbGrayed), std::runtime_error);
    EXPECT_THROW(caseACocher.SetChecked(false), std::runtime_error);
    EXPECT_EQ(caseACocher.State(), cbUnchecked);
    EXPECT_EQ(clics, 2);
    // Unchanged and not grayed: nothing.
    caseACocher.SetChecked(false);
    EXPECT_EQ(clics, 2);

    // Space and Enter released click it; what the event raises stays inside.
    QTest::keyRelease(&caseACocher, Qt::Key_Space);
    EXPECT_TRUE(caseACocher.Checked());
    QTest::keyRelease(&caseACocher, Qt::Key_Return);
    EXPECT_FALSE(caseACocher.Checked());
    EXPECT_EQ(recues.Messages.size(), 2);
    // Disabled: the click changes nothing.
    caseACocher.setEnabled(false);
    caseACocher.Click();
    EXPECT_FALSE(caseACocher.Checked());
}

TEST(CaseACocher, GroupesDeBoutonsRadio) {
    QWidget parent;
    THvCustomRadioButton* groupe[3];
    for (auto*& bouton : groupe) {
        bouton = new THvCustomRadioButton(&parent);
        bouton->SetGroupeIndex(1);
        bouton->SetChecked(true);
    }
    auto* autre = new THvCustomRadioButton(&parent);
    autre->SetGroupeIndex(2);
    autre->SetChecked(true);
    // The last one checked won.
    EXPECT_TRUE(groupe[2]->Checked());

    int clics = 0;
    groupe[0]->OnClick = [&](QWidget*) { ++clics; };
    QTest::mouseClick(groupe[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(groupe[0]->Checked());
    EXPECT_TRUE(groupe[0]->TabStop());
    for (THvCustomRadioButton* b : {groupe[1], groupe[2]}) {
        EXPECT_FALSE(b->Checked());
        EXPECT_FALSE(b->TabStop());
    }
    EXPECT_TRUE(autre->Checked());
    EXPECT_TRUE(autre->TabStop());
    EXPECT_EQ(clics, 1);

    // A checked radio button clicked again stays checked and fires nothing;
    // it ignores Space.
    QTest::mouseClick(groupe[0], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyRelease(groupe[1], Qt::Key_Space);
    EXPECT_TRUE(groupe[0]->Checked());
    EXPECT_FALSE(groupe[1]->Checked());
    EXPECT_EQ(clics, 1);
}

TEST(CaseACocher, Mesure) {
    THvCustomCheckBox caseACocher;
    THvCustomRadioButton radio;
    const int hauteurW = QFontMetrics(caseACocher.font()).height();
    // Empty caption: 0 + 11 - 12 + 14.
    EXPECT_EQ(caseACocher.TailleMesuree(), QSize(13, std::max(11, hauteurW + 2) + 4));
    EXPECT_EQ(radio.TailleMesuree().width(), 23);
    caseACocher.SetCaption(QStringLiteral("Valider"));
    const int largeur = QFontMetrics(caseACocher.font()).horizontalAdvance(QStringLiteral("Valider"));
    EXPECT_EQ(caseACocher.size(), QSize(largeur + 25, std::max(11, hauteurW + 2) + 4));
    // The accelerator's mark takes no room.
    caseACocher.SetCaption(QStringLiteral("&Valider"));
    EXPECT_EQ(caseACocher.width(), largeur + 25);

    // Word wrap keeps the width and grows the height.
    caseACocher.SetAutoSize(false);
    caseACocher.resize(60, 17);
    caseACocher.SetCaption(QStringLiteral("Une légende bien trop longue pour une ligne"));
    caseACocher.SetWordWrap(true);
    EXPECT_EQ(caseACocher.size(), QSize(60, 17));
    caseACocher.SetAutoSize(true);
    EXPECT_EQ(caseACocher.width(), 60);
    EXPECT_GT(caseACocher.height(), 2 * hauteurW);
}

TEST(CaseACocher, DesactiveeSansRemplissage) {
    THvCustomCheckBox caseACocher;
    caseACocher.SetColor(0x00112233);
    caseACocher.SetChecked(true);
    const int a = (QFontMetrics(caseACocher.font()).height() + 6 - 11) / 2;
    auto pixel = [&](int x, int y) {
        QImage image(caseACocher.size(), QImage::Format_RGB32);
        caseACocher.render(&image);
        return CouleurDeQt(QColor(image.pixel(x, y)));
    };
    EXPECT_EQ(pixel(2, a + 1), 0x00FFFFFFu);
    EXPECT_EQ(pixel(5, a + 4), THvCustomCBRB::kCouleurCocheDefaut);
    caseACocher.setEnabled(false);
    EXPECT_EQ(pixel(2, a + 1), 0x00112233u);
    EXPECT_EQ(pixel(1, a), THvCustomCBRB::kCouleurDesactive);
    EXPECT_EQ(pixel(5, a + 4), THvCustomCBRB::kCouleurDesactive);
}

// A setting in force, its control disabled: the caption keeps its colour,
// the frame and mark stay greyed; a label keeps its enabled text colour.
// Given back, both grey again, the label as its parent has it.
TEST(CaseACocher, ReglageEnVigueurLisibleDesactive) {
    QWidget parent;
    auto* caseACocher = new THvCustomCheckBox(&parent);
    caseACocher->SetCaption(QStringLiteral("Filtrage"));
    caseACocher->SetCouleurPolice(0x00102030);
    auto* libelle = new QLabel(QStringLiteral("Niveau moyen"), &parent);
    parent.setEnabled(false);
    const QColor griseParent = parent.palette().color(QPalette::Disabled, QPalette::WindowText);
    const int a = (QFontMetrics(caseACocher->font()).height() + 6 - 11) / 2;
    for (const bool garder : {true, false, true}) {
        GarderValeurLisibleInactive(*caseACocher, garder);
        GarderValeurLisibleInactive(*libelle, garder);
        EXPECT_EQ(ValeurLisibleInactive(*caseACocher), garder);
        EXPECT_EQ(caseACocher->CouleurLegende(), garder ? 0x00102030u : THvCustomCBRB::kCouleurDesactive) << garder;
        QImage image(caseACocher->size(), QImage::Format_RGB32);
        caseACocher->render(&image);
        EXPECT_EQ(CouleurDeQt(QColor(image.pixel(1, a))), THvCustomCBRB::kCouleurDesactive) << garder;
        EXPECT_EQ(libelle->palette().color(QPalette::Disabled, QPalette::WindowText),
                  garder ? libelle->palette().color(QPalette::Active, QPalette::WindowText) : griseParent)
            << garder;
    }
    EXPECT_NE(griseParent, libelle->palette().color(QPalette::Active, QPalette::WindowText));
}

TEST(CaseACocher, CouleursEtPoliceDuSkin) {
    THvbsSkinData skin;
    const TJeuxCouleurs jeu = JeuEssaiBandeaux();
    skin.SetSkinJeuxCouleurs(jeu);
    skin.GetPolice(1).Police = QFont(QStringLiteral("Verdana"));
    skin.GetPolice(1).Police.setPixelSize(15);
    skin.GetPolice(1).Police.setBold(true);
    skin.GetPolice(1).Couleur = 0x000000FF;

    TPanneauEssai conteneur;
    auto* caseACocher = new THvSkinCheckBox(&conteneur);
    auto* radio = new THvSkinRadioButton(&conteneur);
    radio->SetColor(0x00123456);
    conteneur.SetHvSkinData(&skin);
    EXPECT_EQ(caseACocher->CouleurCoche(), jeu.CouleurFoncee);
    EXPECT_EQ(caseACocher->CouleurFondEnfonce(), jeu.CouleurMoyen1);
    EXPECT_TRUE(caseACocher->ParentColor());
    EXPECT_EQ(caseACocher->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(caseACocher->font().pixelSize(), 15);
    EXPECT_TRUE(caseACocher->font().bold());
    EXPECT_EQ(caseACocher->CouleurPolice(), 0x000000FFu);
    // The radio button keeps its pressed colour, takes font 0 and, as it
    // does not follow its parent, the set's lightest colour.
    EXPECT_EQ(radio->CouleurCoche(), jeu.CouleurFoncee);
    EXPECT_EQ(radio->CouleurFondEnfonce(), THvCustomCBRB::kCouleurFondEnfonceDefaut);
    EXPECT_EQ(radio->Color(), jeu.CouleurLight);
    EXPECT_NE(radio->font().family(), QStringLiteral("Verdana"));

    // A check box put into the skinned container later takes its skin data
    // the first time it paints.
    auto* tardive = new THvSkinCheckBox;
    tardive->setParent(&conteneur);
    EXPECT_EQ(tardive->GetHvSkinData(), &skin);
    EXPECT_EQ(tardive->CouleurCoche(), jeu.CouleurFoncee);
}

// Focus moving from a radio button of the plain class checks the one that
// receives it; from a derived class it does not.
TEST(CaseACocher, FocusVenantDUnBoutonRadio) {
    QWidget fenetre;
    auto* premier = new THvCustomRadioButton(&fenetre);
    auto* second = new THvCustomRadioButton(&fenetre);
    auto* skinne = new THvSkinRadioButton(&fenetre);
    auto* troisieme = new THvCustomRadioButton(&fenetre);
    troisieme->SetGroupeIndex(2);
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    premier->setFocus();
    EXPECT_FALSE(premier->Checked());
    second->setFocus();
    EXPECT_TRUE(second->Checked());
    skinne->setFocus();
    troisieme->setFocus();
    EXPECT_FALSE(troisieme->Checked());
}
