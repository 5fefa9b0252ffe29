// The platform every window test stands on: set up by the harness in main.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

TEST(InitialisationIhm, PlateformeHorsEcranA96Dpi) {
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const QScreen* ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    EXPECT_EQ(QGuiApplication::screens().size(), 1);
    EXPECT_EQ(ecran->geometry(), QRect(0, 0, 1280, 1024));
    EXPECT_EQ(ecran->logicalDotsPerInch(), 96);
    EXPECT_EQ(ecran->devicePixelRatio(), 1);
}

TEST(InitialisationIhm, SeulesLesPolicesDEssai) {
    // Besides the generic names Qt lists itself.
    QStringList familles = QFontDatabase::families();
    for (const char* generique : {"Monospace", "Sans Serif", "Serif"}) familles.removeOne(QString::fromLatin1(generique));
    EXPECT_EQ(familles, QStringList({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}));
    const struct {
        const char* demandee;
        const char* obtenue;
    } cas[] = {
        {"Arial", "Liberation Sans"},          {"Liberation Sans", "Liberation Sans"},
        {"Verdana", "DejaVu Sans"},            {"Tahoma", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},      {"Courier New", "DejaVu Sans"},
        {"Sans Serif", "DejaVu Sans"},         {"Monospace", "DejaVu Sans"},
    };
    for (const auto& c : cas) {
        const QFontInfo info(QFont(QString::fromLatin1(c.demandee)));
        EXPECT_EQ(info.family(), QString::fromLatin1(c.obtenue)) << c.demandee;
    }
}

TEST(InitialisationIhm, PointsA96Dpi) {
    // A font asked in points is drawn at 96 dpi: 12 pt is 16 pixels.
    QFont police(QStringLiteral("Arial"));
    police.setPointSize(12);
    EXPECT_EQ(QFontInfo(police).pixelSize(), 16);
}
