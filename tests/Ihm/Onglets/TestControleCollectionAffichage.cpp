// The tab control: layout with full or short captions, clicks with the
// query that may refuse, the shared hover timer on manual timers (menu after
// 1500 ms, at once just after a menu closed, closed directly when the
// pointer leaves), the disabled control, and owner events that raise.

#include "Ihm/Affichages/Affichage.h"
#include "Ihm/Affichages/Affichages.h"
#include "Ihm/Affichages/GroupeDeTravail.h"
#include "Ihm/Affichages/Onglet.h"
#include "Ihm/Affichages/Onglets.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Onglets/ControleCollectionAffichage.h"
#include "Ihm/Onglets/GraphicTab.h"
#include "Ihm/Onglets/HintTexte.h"
#include "Ihm/Onglets/UTabTimer.h"
#include "Objets/Outils/MinuteursManuels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include <stdexcept>

namespace {

// Three tabs of two displays each, shown in a control in an active window
// (the offscreen platform moves its cursor and sends the pointer's events);
// the hover timer runs on manual timers.
struct TOngletsEssai : ::testing::Test {
    THorlogeManuelle Horloge;
    TMinuteursManuels Minuteurs{Horloge};
    Possede<TGroupeDeTravail> Groupe{Creer<TGroupeDeTravail>(QStringLiteral("G"))};
    QWidget Fenetre;
    THvControleCollectionAffichage* Controle = new THvControleCollectionAffichage(&Fenetre);
    QStringList Journal;

    void SetUp() override {
        TUTabTimer::DefinirFabriqueMinuteurs(&Minuteurs);
        Pointer(QPoint(1200, 1000));
        for (const char* id : {"Un", "Deux", "Trois"}) {
            auto* onglet = Creer<TOnglet>(Groupe->Onglets(), QString::fromLatin1(id));
            onglet->SetLibelle(QStringLiteral("Onglet ") + QString::fromLatin1(id));
            onglet->SetLibelleCourt(QString::fromLatin1(id).left(1));
            for (int i = 1; i <= 2; ++i) Creer<TAffichage>(onglet->Affichages(), onglet->ID() + QString::number(i));
        }
        Fenetre.setGeometry(100, 100, 500, 60);
        Controle->setGeometry(0, 0, 500, 23);
        Controle->OnPageActivate = [this](QWidget*, TObjetAffichage& o) { Journal << "activer " + o.ID(); };
        Controle->OnPageEnter = [this](QWidget*, TObjetAffichage& o) { Journal << "entrer " + o.ID(); };
        Controle->OnPageLeave = [this](QWidget*, TObjetAffichage& o) { Journal << "quitter " + o.ID(); };
        Fenetre.show();
        Fenetre.activateWindow();
        // The timer does nothing while the application is inactive.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenetre));
    }
    void TearDown() override {
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->close();
        TUTabTimer::DefinirFabriqueMinuteurs(nullptr);
    }

    TOnglets& Onglets() { return Groupe->Onglets(); }
    TGraphicTab& Onglet(int i) { return *Controle->Onglets()[size_t(i)]; }
    void Pointer(const QPoint& ecran) {
        QCursor::setPos(ecran);
        QCoreApplication::processEvents();
    }
    // The pointer moves onto a tab.
    void Survoler(int i) {
        TGraphicTab& onglet = Onglet(i);
        Pointer(onglet.mapToGlobal(QPoint(onglet.width() / 3, onglet.height() / 2)));
    }
    QMenu* MenuOuvert() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // The offscreen platform leaves no window active once a popup closed, as
    // a desktop would: the window is activated again.
    void FermerMenu(QMenu* menu) {
        menu->close();
        Fenetre.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenetre));
    }
};

}  // namespace

TEST_F(TOngletsEssai, LaDispositionPasseAuxLibellesCourtsTousEnsemble) {
    Controle->SetCollection(&Onglets());
    ASSERT_EQ(Controle->Onglets().size(), 3u);
    EXPECT_EQ(Controle->height(), 23);
    EXPECT_EQ(Controle->ModeLibelle(), 0);
    // From x = 8, each overlapping the previous one by 5.
    EXPECT_EQ(Onglet(0).x(), 8);
    EXPECT_EQ(Onglet(1).x(), 8 + Onglet(0).width() - 5);
    EXPECT_EQ(Onglet(0).y(), 3);
    const QFontMetrics normale(Controle->font());
    EXPECT_EQ(Onglet(1).width(), normale.horizontalAdvance(QStringLiteral("Onglet Deux")) + 10 + 13);

    // Too narrow for the full captions: every tab takes its short one, and
    // none is narrower than 40 pixels.
    Controle->setGeometry(0, 0, 200, 23);
    EXPECT_EQ(Controle->ModeLibelle(), 1);
    for (TGraphicTab* onglet : Controle->Onglets()) {
        EXPECT_EQ(onglet->width(), 40);
        EXPECT_EQ(onglet->Libelle().size(), 1);
    }
    // Right alignment: the last tab ends 8 pixels from the right edge.
    Controle->Alignement = TLeftRight::Right;
    Controle->Disposer();
    EXPECT_EQ(Onglet(2).geometry().right() + 1, 200 - 8);
    EXPECT_EQ(Onglet(1).x(), Onglet(2).x() - 40 + 5);
}

TEST_F(TOngletsEssai, AfficherUneCollectionChoisitUnCourantEtCacheLesInvisibles) {
    TSetupObjetAffichage::SetVisible(*Onglets().Objet(1), false);
    Controle->SetCollection(&Onglets());
    ASSERT_EQ(Controle->Onglets().size(), 2u);
    // No current node: the last visible one becomes current, and activated.
    EXPECT_TRUE(Onglets().Objet(2)->EstCourant());
    EXPECT_EQ(Journal, QStringList{"activer Trois"});

    // The model changes: the update matches the tabs to the visible nodes.
    TSetupObjetAffichage::SetVisible(*Onglets().Objet(1), true);
    TSetupObjetAffichage::SetActif(*Onglets().Objet(0), false);
    Controle->MettreAJour(false);
    ASSERT_EQ(Controle->Onglets().size(), 3u);
    EXPECT_EQ(&Onglet(1).Objet(), Onglets().Objet(1));
    EXPECT_FALSE(Onglet(0).isEnabled());
}

TEST_F(TOngletsEssai, UnClicActiveSaufRefusDuProprietaire) {
    Controle->SetCollection(&Onglets());
    Journal.clear();
    bool accepter = false;
    Controle->OnQueryPageActivate = [&](QWidget*, TObjetAffichage& o, bool& accepte) {
        Journal << "demander " + o.ID();
        accepte = accepter;
    };
    const QPoint milieu(15, 10);
    QTest::mouseClick(&Onglet(0), Qt::LeftButton, {}, milieu);
    EXPECT_EQ(Journal, QStringList{"demander Un"});
    EXPECT_TRUE(Onglets().Objet(2)->EstCourant());

    accepter = true;
    Journal.clear();
    QTest::mouseClick(&Onglet(0), Qt::LeftButton, {}, milieu);
    EXPECT_EQ(Journal, (QStringList{"demander Un", "activer Un"}));
    EXPECT_TRUE(Onglets().Objet(0)->EstCourant());
    // A click on the current tab does nothing.
    Journal.clear();
    QTest::mouseClick(&Onglet(0), Qt::LeftButton, {}, milieu);
    EXPECT_TRUE(Journal.isEmpty());
    // A press outside the shape (the corner cut by the rounded end) does not count.
    TGraphicTab& deux = Onglet(1);
    QTest::mouseClick(&deux, Qt::LeftButton, {}, QPoint(deux.width() - 1, deux.height() - 1));
    EXPECT_TRUE(Onglets().Objet(0)->EstCourant());
}

TEST_F(TOngletsEssai, LeMenuSOuvreApres1500msPuisAussitotSurLOngletSuivant) {
    Controle->SetCollection(&Onglets());
    Journal.clear();
    Survoler(0);
    EXPECT_EQ(Journal, QStringList{"entrer Un"});
    EXPECT_TRUE(Onglet(0).Survole());
    Minuteurs.Avancer(1400);
    EXPECT_EQ(MenuOuvert(), nullptr);
    Minuteurs.Avancer(100);
    QMenu* menu = MenuOuvert();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("Un"));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Un1 Oubli de la description !"));

    // Closed within the tab: still hovered. The next tab, reached 1 s later,
    // opens its menu at the first tick.
    FermerMenu(menu);
    EXPECT_EQ(MenuOuvert(), nullptr);
    EXPECT_TRUE(Onglet(0).Survole());
    Horloge.Avancer(900);
    Survoler(1);
    EXPECT_FALSE(Onglet(0).Survole());
    Minuteurs.Avancer(100);
    ASSERT_NE(MenuOuvert(), nullptr);
    EXPECT_EQ(MenuOuvert()->objectName(), QStringLiteral("Deux"));
    FermerMenu(MenuOuvert());

    // Past 1500 ms since that close, the full delay again.
    Horloge.Avancer(1500);
    Survoler(2);
    Minuteurs.Avancer(1400);
    EXPECT_EQ(MenuOuvert(), nullptr);
    Minuteurs.Avancer(100);
    EXPECT_NE(MenuOuvert(), nullptr);
}

TEST_F(TOngletsEssai, QuitterLOngletMenuOuvertFermeLeMenuSansToucheSimulee) {
    Controle->SetCollection(&Onglets());
    auto* saisie = new QLineEdit(&Fenetre);
    saisie->setGeometry(0, 30, 100, 20);
    saisie->show();
    saisie->setFocus();
    int touches = 0;
    struct TCompteur : QObject {
        int& N;
        explicit TCompteur(int& n) : N(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) ++N;
            return false;
        }
    } compteur(touches);
    saisie->installEventFilter(&compteur);

    Survoler(0);
    Minuteurs.Avancer(1500);
    ASSERT_NE(MenuOuvert(), nullptr);
    // On the tab, or on its menu: it stays open.
    Minuteurs.Avancer(300);
    EXPECT_NE(MenuOuvert(), nullptr);
    // Elsewhere: the menu closes and the tab is left.
    Pointer(Fenetre.mapToGlobal(QPoint(400, 45)));
    Journal.clear();
    Minuteurs.Avancer(100);
    EXPECT_EQ(MenuOuvert(), nullptr);
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(Onglet(0).Survole());
    EXPECT_EQ(Journal, QStringList{"quitter Un"});
    // Once its menu closed, the timer stopped.
    EXPECT_FALSE(TUTabTimer::Instance().EstActif());
}

TEST_F(TOngletsEssai, ChoisirUnAffichageDansLeMenuLActiveAvecSesAncetres) {
    Controle->CocheSurMenuObjetCourant = true;
    Controle->SetCollection(&Onglets());
    auto& deux = static_cast<TOnglet&>(*Onglets().Objet(1));
    deux.Affichages().SetAffichageCourant(deux.Affichages().Affichage(0));
    Survoler(1);
    Minuteurs.Avancer(1500);
    QMenu* menu = MenuOuvert();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    EXPECT_FALSE(menu->actions()[1]->isChecked());
    Journal.clear();
    menu->actions()[1]->trigger();
    EXPECT_TRUE(deux.EstCourant());
    EXPECT_TRUE(deux.Affichages().Affichage(1)->EstCourant());
    EXPECT_EQ(Journal, QStringList{"activer Deux"});
}

TEST_F(TOngletsEssai, UnControleDesactiveNAPlusDeCourant) {
    Controle->SetCollection(&Onglets());
    ASSERT_NE(Onglets().ObjetAffichageCourant(), nullptr);
    Controle->setEnabled(false);
    EXPECT_EQ(Onglets().ObjetAffichageCourant(), nullptr);
    const QImage image = Onglet(2).grab().toImage();
    EXPECT_EQ(image.pixelColor(4, 4), QColor(0xC0, 0xC0, 0xC0));
    Survoler(0);
    EXPECT_FALSE(Onglet(0).Survole());
    Controle->setEnabled(true);
    EXPECT_EQ(Onglets().ObjetAffichageCourant(), Onglets().Objet(2));
}

TEST_F(TOngletsEssai, UnEvenementQuiLeveNeTraversePasQt) {
    QStringList recus;
    const TGestionnaireExceptionIhm precedent = DefinirGestionnaireExceptionIhm([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            recus << QString::fromUtf8(x.what());
        }
    });
    Controle->OnPageEnter = [](QWidget*, TObjetAffichage&) { throw std::runtime_error("entrer"); };
    Controle->OnQueryPageActivate = [](QWidget*, TObjetAffichage&, bool&) { throw std::runtime_error("demander"); };
    Controle->SetCollection(&Onglets());
    Survoler(0);
    QTest::mouseClick(&Onglet(0), Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(recus, (QStringList{"entrer", "demander"}));
    EXPECT_TRUE(Onglets().Objet(2)->EstCourant());  // a query that raised refuses
    DefinirGestionnaireExceptionIhm(precedent);
}

// A button's hint shows on one line, whatever markup it looks like.
TEST(HintTexte, UneLigneEnTexteBrut) {
    QWidget controle;
    controle.resize(40, 20);
    controle.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&controle));
    for (const QString& hint : {QStringLiteral("Dans l'établissement"), QStringLiteral("<b>Lycée</b> annexe")}) {
        SCOPED_TRACE(hint.toStdString());
        QHelpEvent aide(QEvent::ToolTip, QPoint(5, 5), controle.mapToGlobal(QPoint(5, 5)));
        ASSERT_TRUE(MontrerHintTexte(&aide, &controle, hint));
        QLabel* bulle = nullptr;
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            if (fenetre->inherits("QTipLabel") && fenetre->isVisible()) bulle = qobject_cast<QLabel*>(fenetre);
        ASSERT_NE(bulle, nullptr);
        const QFontMetrics mesure(bulle->font());
        EXPECT_LT(bulle->sizeHint().height(), 2 * mesure.height());
        EXPECT_GE(bulle->sizeHint().width(), mesure.horizontalAdvance(hint));
        QToolTip::hideText();
    }
}
