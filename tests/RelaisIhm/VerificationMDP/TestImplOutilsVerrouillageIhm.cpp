// The lock's delay menu over a lock on a manual clock, through the window
// toolkit's side declared at initialisation: the six delays in order with
// the mark on the current one only, the mark moved by a choice, the caller's
// own handler, the skin's colours, and nothing without surveillance.

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "Objets/Outils/MinuteursManuels.h"
#include "Relais/Verrouillage/VerrouillageAdmin.h"

#include "galerie/Planche.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

struct MenuDelais : ::testing::Test {
    THorlogeManuelle Horloge;
    TMinuteursManuels Minuteurs{Horloge};
    TMulticastEventsManager Evenements;
    QWidget Proprietaire;
    QPointer<THvPopupMenu> Menu;

    Ref<TVerrouillageAdmin> Verrou(bool surveillance) {
        return CreerRef<TVerrouillageAdmin>(true, surveillance, nullptr, Evenements, Minuteurs, [] { return true; });
    }
    void TearDown() override {
        GetOutilsVerrouillageIhm()->LibererMenu(Menu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each item as "caption=tag", with "*" when it shows the mark.
    QStringList Items() const {
        QStringList items;
        for (const QAction* item : Menu->actions())
            items << item->text() + u'=' + QString::number(item->data().toUInt()) +
                         (TMenuUtilitaires::ImageIndex(*item) == 0 ? QStringLiteral("*") : QString());
        return items;
    }
};

TEST_F(MenuDelais, SixDelaisDansLOrdreEtLaMarqueSurLeCourant) {
    const TEnvironnementPlanches module(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    const Ref<TVerrouillageAdmin> verrou = Verrou(true);
    const struct {
        quint32 Delai;
        int Marque;  // the marked item, -1: none
    } cas[] = {{180, 0}, {600, 2}, {3600, 5}, {240, -1}};
    for (const auto& c : cas) {
        verrou->SetDelai(c.Delai);
        verrou->CreerMenuDelais(&Proprietaire, Menu, {}, nullptr);
        ASSERT_TRUE(Menu);
        EXPECT_EQ(Menu->parent(), &Proprietaire);
        QStringList attendus{QStringLiteral("3 min=180"),   QStringLiteral("5 min=300"),
                             QStringLiteral("10 min=600"),  QStringLiteral("20 min=1200"),
                             QStringLiteral("30 min=1800"), QStringLiteral("60 min=3600")};
        if (c.Marque >= 0) attendus[c.Marque] += u'*';
        EXPECT_EQ(Items(), attendus) << c.Delai;
    }
    // The mark: the module's picture, magenta made transparent.
    ASSERT_EQ(Menu->Parametres().Images.size(), 1);
    const QImage& coche = Menu->Parametres().Images.front();
    EXPECT_EQ(coche.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(coche.pixel(0, 0)), 0);
}

TEST_F(MenuDelais, ChoisirUnDelaiDeplaceLaMarque) {
    const Ref<TVerrouillageAdmin> verrou = Verrou(true);
    verrou->CreerMenuDelais(&Proprietaire, Menu, {}, nullptr);
    Menu->actions().at(3)->trigger();  // 20 min
    EXPECT_EQ(verrou->GetDelai(), 1200u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Menu->actions().size(), 6);
    EXPECT_EQ(Items().filter(QStringLiteral("*")), QStringList{QStringLiteral("20 min=1200*")});

    // The caller's handler takes the choice instead.
    QList<quint32> choisis;
    verrou->CreerMenuDelais(&Proprietaire, Menu, [&](quint32 delai) { choisis << delai; }, nullptr);
    Menu->actions().at(0)->trigger();
    EXPECT_EQ(choisis, QList<quint32>{180});
    EXPECT_EQ(verrou->GetDelai(), 1200u);
}

TEST_F(MenuDelais, CouleursDuSkinEtSansSurveillance) {
    THvbsSkinData skin;
    const TJeuxCouleurs& olive = JeuxCouleursPredefinis()[kJeuOlive];
    skin.SetSkinJeuxCouleurs(olive);
    const Ref<TVerrouillageAdmin> verrou = Verrou(true);
    verrou->CreerMenuDelais(&Proprietaire, Menu, {}, &skin);
    const TParametresMenu& p = Menu->Parametres();
    EXPECT_EQ(p.Color, olive.CouleurLight);
    EXPECT_EQ(p.BarColor, olive.CouleurMoyen1);
    EXPECT_EQ(p.SelectedColor, olive.CouleurMoyen1);
    EXPECT_EQ(p.SelectedBorderColor, olive.CouleurMoyen1);
    EXPECT_EQ(p.EndGradientColor, olive.CouleurMoyen2);
    verrou->LibererMenuDelais(Menu);
    EXPECT_FALSE(Menu);

    const Ref<TVerrouillageAdmin> sansSurveillance = Verrou(false);
    sansSurveillance->CreerMenuDelais(&Proprietaire, Menu, {}, nullptr);
    EXPECT_FALSE(Menu);
    THvPopupMenu menu;
    menu.addAction(QStringLiteral("autre"));
    sansSurveillance->RemplirMenuDelais(&menu, {});
    EXPECT_EQ(menu.actions().size(), 1);  // left as it was
}

}  // namespace
