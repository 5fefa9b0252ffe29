// The skinned scroll bar: its range, the user's moves by button, page and
// thumb through the mouse, the permission asked first, and its disabled
// body drawn from the skin's disabled area.

#include "Ihm/ControlesSkin/SkinScrollBar.h"

#include "Ihm/ControlesSkin/SkinGenere.h"
#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTest>

#include <stdexcept>

// SetParams takes the minimum, maximum, page size and position, and brings each one into range.
TEST(SkinScrollBar, PositionDansLEtendue) {
    THvbsSkinScrollBar barre;
    int changements = 0;
    barre.OnChange = [&] { ++changements; };
    barre.SetParams(0, 11, 11, 5);  // 11 lines, 10 shown: first line 0 or 1
    EXPECT_EQ(barre.PositionMax(), 1);
    // Position 5 is beyond PositionMax and is clamped to 1, which counts as one change.
    EXPECT_EQ(barre.Position(), 1);
    EXPECT_EQ(changements, 1);
    barre.SetParams(0, 11, 11, 1);
    // Setting the same clamped position again fires no change.
    EXPECT_EQ(changements, 1);
    // The maximum 2 below the minimum is raised to 5, the page size −3 becomes 0, and position 0
    // is raised to the minimum 5.
    barre.SetParams(5, 2, -3, 0);
    EXPECT_EQ(barre.Min(), 5);
    EXPECT_EQ(barre.Max(), 5);
    EXPECT_EQ(barre.PageSize(), 0);
    EXPECT_EQ(barre.Position(), 5);
    barre.SetParams(0, 0, 0, 0);
    EXPECT_EQ(barre.Position(), 0);
}

namespace {

// A bar 116 pixels high over 0–100 with page 10 at position 50, shown so that test mouse events
// reach it. Button and page callbacks write their names to journal, so a test can tell which kind
// of move a click made.
struct TBarreAffichee {
    THvbsSkinScrollBar barre;
    QStringList journal;
    TBarreAffichee() {
        barre.resize(16, 116);  // buttons of 16, a track of 84
        barre.SetParams(0, 100, 10, 50);
        barre.OnUpButtonClick = [this] { journal << QStringLiteral("haut"); };
        barre.OnDownButtonClick = [this] { journal << QStringLiteral("bas"); };
        barre.OnPageUp = [this] { journal << QStringLiteral("page haut"); };
        barre.OnPageDown = [this] { journal << QStringLiteral("page bas"); };
        barre.show();
    }
};

}  // namespace

TEST(SkinScrollBar, BoutonsEtPagesALaSouris) {
    TBarreAffichee b;
    // y = 4 is in the top button (0–15) and moves 1 up; y = 110 is in the bottom button (100–115)
    // and moves 1 down.
    QTest::mouseClick(&b.barre, Qt::LeftButton, {}, QPoint(8, 4));
    EXPECT_EQ(b.barre.Position(), 49);
    QTest::mouseClick(&b.barre, Qt::LeftButton, {}, QPoint(8, 110));
    EXPECT_EQ(b.barre.Position(), 50);
    const QRect curseur = b.barre.Curseur();
    ASSERT_FALSE(curseur.isEmpty());
    // Two pixels off the thumb lands on the track, which pages by the page size 10: 50 becomes 40,
    // then back to 50.
    QTest::mouseClick(&b.barre, Qt::LeftButton, {}, QPoint(8, curseur.top() - 2));
    EXPECT_EQ(b.barre.Position(), 40);
    QTest::mouseClick(&b.barre, Qt::LeftButton, {}, QPoint(8, b.barre.Curseur().bottom() + 2));
    EXPECT_EQ(b.barre.Position(), 50);
    EXPECT_EQ(b.journal, (QStringList{"haut", "bas", "page haut", "page bas"}));
    // The right button moves nothing.
    QTest::mouseClick(&b.barre, Qt::RightButton, {}, QPoint(8, 4));
    EXPECT_EQ(b.barre.Position(), 50);
}

// Dragging the thumb follows the mouse, clamped to the range. After release the mouse no longer
// moves it, and a drag fires none of the button or page callbacks.
TEST(SkinScrollBar, GlisserLeCurseur) {
    TBarreAffichee b;
    const QRect piste = b.barre.Piste();
    const QPoint prise = b.barre.Curseur().center();
    QTest::mousePress(&b.barre, Qt::LeftButton, {}, prise);
    QTest::mouseMove(&b.barre, QPoint(prise.x(), piste.bottom() + 40));
    // Going 40 pixels past the end of the track stops at PositionMax and does not overshoot.
    EXPECT_EQ(b.barre.Position(), b.barre.PositionMax());
    QTest::mouseMove(&b.barre, QPoint(prise.x(), -40));
    EXPECT_EQ(b.barre.Position(), 0);
    QTest::mouseRelease(&b.barre, Qt::LeftButton, {}, QPoint(prise.x(), -40));
    QTest::mouseMove(&b.barre, QPoint(prise.x(), 100));
    EXPECT_EQ(b.barre.Position(), 0);  // released
    EXPECT_TRUE(b.journal.isEmpty());
}

TEST(SkinScrollBar, PermissionEtEvenementsQuiLevent) {
    TBarreAffichee b;
    // OnPeutDefiler receives the proposed position and can refuse it: 49 is refused so the bar
    // stays at 50, while 51 is accepted.
    b.barre.OnPeutDefiler = [](int nouvelle) { return nouvelle > 50; };
    QTest::mouseClick(&b.barre, Qt::LeftButton, {}, QPoint(8, 4));
    EXPECT_EQ(b.barre.Position(), 50);
    QTest::mouseClick(&b.barre, Qt::LeftButton, {}, QPoint(8, 110));
    EXPECT_EQ(b.barre.Position(), 51);

    int erreurs = 0;
    // An exception thrown by OnChange goes to the installed GUI exception handler, which here
    // counts it, while the move itself stands at 52.
    const auto precedent = DefinirGestionnaireExceptionIhm([&](std::exception_ptr) { ++erreurs; });
    b.barre.OnChange = [] { throw std::runtime_error("propriétaire"); };
    QTest::mouseClick(&b.barre, Qt::LeftButton, {}, QPoint(8, 110));
    // The previous handler comes back before the test ends, because the counting lambda refers to
    // the local erreurs.
    DefinirGestionnaireExceptionIhm(precedent);
    EXPECT_EQ(erreurs, 1);
    EXPECT_EQ(b.barre.Position(), 52);
}

TEST(SkinScrollBar, DesactiveeSonCorpsVientDeLaZoneDesactivee) {
    const auto skin = SkinGenere();
    TBarreAffichee b;
    b.barre.SetHvSkinData(skin.get());
    const TElementSkin* element = b.barre.Element();
    ASSERT_NE(element, nullptr);
    const QImage& image = skin->Images()[element->Image];
    const QPoint milieu = b.barre.Piste().center();

    const QImage active = Capturer(b.barre);
    // With the bar enabled, its track shows the centre colour of the skin's "piste" zone 2 pixels
    // below the track top.
    EXPECT_EQ(active.pixel(milieu.x(), b.barre.Piste().top() + 2),
              image.pixel(element->Zone(QStringLiteral("piste")).center()));
    b.barre.setEnabled(false);
    // A disabled bar has no thumb.
    EXPECT_TRUE(b.barre.Curseur().isEmpty());
    const QImage desactivee = Capturer(b.barre);
    // The body's middle column is made of the disabled area's colours.
    const auto couleurs = [&](const QRect& zone) {
        QSet<QRgb> c;
        for (int y = zone.top(); y <= zone.bottom(); ++y) c.insert(image.pixel(zone.center().x(), y));
        return c;
    };
    const QSet<QRgb> zoneDesactivee = couleurs(element->Zone(QStringLiteral("desactive")));
    for (int y = b.barre.Piste().top(); y <= b.barre.Piste().bottom(); ++y)
        ASSERT_TRUE(zoneDesactivee.contains(desactivee.pixel(milieu.x(), y))) << y;
    EXPECT_TRUE(ComparerAReference(desactivee, QStringLiteral("ControlesSkin/barre_desactivee"), TComparaison::Exacte));
    b.barre.setEnabled(true);
    // After being enabled again, the bar must match its enabled reference exactly, so turning it
    // off and back on leaves no trace.
    EXPECT_TRUE(ComparerAReference(Capturer(b.barre), QStringLiteral("ControlesSkin/barre_active"), TComparaison::Exacte));
}
