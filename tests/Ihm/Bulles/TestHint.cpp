// Hints: which events hide them, the balloon's size, placement against its
// control, and region.

#include "Ihm/Bulles/Hint.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <thread>

TEST(Hint, ReponseHorsFilPrincipal) {
    const THvHint hint;
    EXPECT_TRUE(hint.ShouldHideHint());
    bool ailleurs = true;
    std::thread fil([&] { ailleurs = hint.ShouldHideHint(); });
    fil.join();
    EXPECT_FALSE(ailleurs);
}

TEST(Hint, MessagesQuiMasquent) {
    THvHint hint;
    const QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, {});
    const QMouseEvent clic(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
    const QMouseEvent mouvement(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, {});
    const QEvent desactivation(QEvent::WindowDeactivate);
    EXPECT_TRUE(hint.IsHintMsg(touche));
    EXPECT_TRUE(hint.IsHintMsg(clic));
    EXPECT_FALSE(hint.IsHintMsg(mouvement));
    EXPECT_TRUE(hint.IsHintMsg(desactivation));

    // Properties that are not sensitive to the keyboard keep the hint
    // through keys, not through clicks.
    THvHintProprietes insensible;
    insensible.FSensibleClavier = false;
    auto donnees = std::make_unique<THvHintData>();
    donnees->FProprietes = &insensible;
    hint.ActivateHintData(QRect(10, 10, 60, 20), QStringLiteral("<b>texte</b>"), std::move(donnees));
    EXPECT_EQ(hint.Proprietes(), &insensible);
    EXPECT_FALSE(hint.IsHintMsg(touche));
    EXPECT_TRUE(hint.IsHintMsg(clic));
    EXPECT_TRUE(hint.isVisible());
    QWidget ailleurs;
    QMouseEvent clicAilleurs(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                             {});
    QApplication::sendEvent(&ailleurs, &clicAilleurs);
    EXPECT_FALSE(hint.isVisible());
}

TEST(HintBulle, RayonEtTaille) {
    // Text 40 pixels high: radius 8; 10 pixels high: radius 5.
    EXPECT_EQ(THvHintBulle::Rayon(QRect(0, 0, 120, 40)), 8);
    EXPECT_EQ(THvHintBulle::Rayon(QRect(0, 0, 120, 10)), 5);
    EXPECT_EQ(THvHintBulle::Rayon(QRect(0, 0, 6, 40)), 3);
    EXPECT_EQ(THvHintBulle::AgrandirMesure(QRect(0, 0, 120, 10), 5), QRect(0, 0, 140, 20));

    const THvHintBulle bulle;
    const QString texte = QStringLiteral("Un texte assez long pour passer à la ligne dans la bulle d'aide");
    const QRect mesure = bulle.CalcHintRect(1000, texte);
    // Wrapped at 200 whatever is asked: 2r + 10 wider than the text.
    EXPECT_LE(mesure.width(), 200 + 6 + 2 * 8 + 10);
    EXPECT_EQ(bulle.RayonCourbure(), 8);
}

TEST(HintBulle, PlacementEtQueue) {
    const QRect moniteur(0, 0, 1280, 1024);
    struct Cas {
        QRect rectangle;
        QPoint p1, p2;
        QRect attendu;
        TPositionQueue queue;
    };
    const Cas cas[] = {
        // Below the control, starting inside it: lower balloon, left tail.
        {QRect(150, 130, 80, 30), {100, 100}, {200, 120}, QRect(150, 120, 80, 30), TPositionQueue::BasGauche},
        // Past the screen's right edge: shifted back, still left tail.
        {QRect(1250, 130, 80, 30), {100, 100}, {1260, 120}, QRect(1200, 120, 80, 30), TPositionQueue::BasGauche},
        // Starting left of a narrow control and passing it: centred, its
        // right edge at the control's middle, right tail.
        {QRect(80, 120, 100, 30), {100, 100}, {150, 120}, QRect(25, 120, 100, 30), TPositionQueue::BasDroite},
        // Past the screen's bottom over a control near it: upper balloon,
        // its bottom at the control's middle.
        {QRect(150, 1000, 80, 30), {100, 1000}, {200, 1020}, QRect(150, 980, 80, 30), TPositionQueue::HautGauche},
        // Above the control entirely: moved down to end at its top.
        {QRect(50, 10, 80, 30), {100, 100}, {200, 120}, QRect(50, 70, 80, 30), TPositionQueue::HautDroite},
    };
    for (const Cas& c : cas) {
        const TPlacementBulle p = THvHintBulle::Placer(c.rectangle, c.p1, c.p2, moniteur);
        EXPECT_EQ(p.Rectangle, c.attendu) << c.rectangle.x() << "," << c.rectangle.y();
        EXPECT_EQ(p.Queue, c.queue) << c.rectangle.x() << "," << c.rectangle.y();
    }
}

TEST(HintBulle, RegionAvecQueue) {
    const QSize taille(100, 40);
    struct Cas {
        TPositionQueue queue;
        QPoint pointe, coinOppose;
    };
    const Cas cas[] = {{TPositionQueue::BasGauche, {4, 4}, {99, 39}},
                       {TPositionQueue::BasDroite, {95, 5}, {0, 39}},
                       {TPositionQueue::HautGauche, {4, 35}, {99, 0}},
                       {TPositionQueue::HautDroite, {95, 35}, {0, 0}}};
    for (const Cas& c : cas) {
        const QRegion region = THvHintBulle::Region(taille, 5, c.queue);
        EXPECT_TRUE(region.contains(c.pointe)) << int(c.queue);
        // The corner across from the tail is rounded off.
        EXPECT_FALSE(region.contains(c.coinOppose)) << int(c.queue);
        EXPECT_TRUE(QRect(QPoint(0, 0), taille).contains(region.boundingRect())) << int(c.queue);
    }
}
