// The integer edit: what it reads as a number, the length rule of its
// limits, typing with and without sign and limits, and the changes it
// puts back.

#include "Ihm/Editeurs/EditEntier.h"

#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

TEST(EditEntier, LectureEtLongueur) {
    const struct {
        const char* texte;
        std::optional<qint32> nombre;
    } lectures[] = {{"0", 0},         {"-50", -50},   {"007", 7},        {"", std::nullopt},
                    {"-", std::nullopt}, {"5-", std::nullopt}, {"--5", std::nullopt}, {"1 2", std::nullopt},
                    {"+3", std::nullopt}, {"2147483647", 2147483647}, {"2147483648", std::nullopt}};
    for (const auto& l : lectures) EXPECT_EQ(LireEntierSaisi(QString::fromUtf8(l.texte)), l.nombre) << l.texte;

    const struct {
        const char* texte;
        qint32 min, max;
        bool permise;
    } longueurs[] = {
        {"-50", -50, 100, true},   {"-500", -50, 100, false}, {"100", -50, 100, true},  {"1000", -50, 100, false},
        {"99999", 1, 99999, true}, {"123456", 1, 99999, false}, {"1234567", 0, 0, true},  {"-5", -9, -1, true},
        {"-55", -9, -1, false},    {"abc", 1, 9, true},         {"12", -5, 0, true},     {"123", -5, 0, false},
    };
    for (const auto& l : longueurs)
        EXPECT_EQ(LongueurEntierPermise(QString::fromUtf8(l.texte), l.min, l.max), l.permise)
            << l.texte << " " << l.min << ".." << l.max;
}

TEST(EditEntier, LimitesEtSigne) {
    const struct {
        bool signe;
        qint32 min, max;
        bool signePermis, avecLimites;
    } cas[] = {{true, -5, 5, true, true},
               {true, 0, 10, false, true},
               {true, 0, 0, true, false},
               {false, -5, 5, false, true}};
    for (const auto& c : cas) {
        THvEditEntier edition;
        edition.SetLimites(c.signe, c.min, c.max);
        EXPECT_EQ(edition.Signe(), c.signePermis) << c.min << ".." << c.max;
        EXPECT_EQ(edition.AvecLimites(), c.avecLimites);
    }
    THvEditEntier edition;
    edition.SetLimites(true, -50, 100);
    for (const qint32 valeur : {-50, 0, 100}) {
        edition.SetValeur(valeur);
        EXPECT_TRUE(edition.DansLimites()) << valeur;
    }
    for (const qint32 valeur : {-51, 101}) {
        edition.SetValeur(valeur);
        EXPECT_FALSE(edition.DansLimites()) << valeur;
    }
}

TEST(EditEntier, Frappe) {
    // Typed over the whole text selected, as an input starts.
    const struct {
        bool signe;
        qint32 min, max;
        const char* frappe;
        const char* texte;
        qint32 valeur;
    } cas[] = {
        {true, -50, 100, "-50", "-50", -50},
        {true, -50, 100, "-500", "-50", -50},  // a third digit is refused
        {true, -50, 100, "-5-", "-5", -5},     // a second sign too
        {true, -50, 100, "1000", "100", 100},
        {false, 0, 0, "1234567", "1234567", 1234567},  // no limits: any length
        {false, 0, 0, "-12", "12", 12},                // no sign unless allowed
        {true, 0, 0, "-12", "-12", -12},
        {false, 1, 99999, "123456", "12345", 12345},
        {false, 1, 99999, "4a2", "42", 42},
        {true, 0, 100, "-7", "7", 7},  // no sign with a minimum of 0
    };
    for (const auto& c : cas) {
        THvEditEntier edition;
        edition.SetLimites(c.signe, c.min, c.max);
        edition.SetValeur(0);
        edition.selectAll();
        QTest::keyClicks(&edition, QString::fromUtf8(c.frappe));
        EXPECT_EQ(edition.text(), QString::fromUtf8(c.texte)) << c.frappe << " " << c.min << ".." << c.max;
        EXPECT_EQ(edition.Valeur(), c.valeur) << c.frappe;
    }
}

TEST(EditEntier, ChangementsRemisEnPlace) {
    THvEditEntier edition;
    edition.SetLimites(false, 1, 99999);
    edition.SetValeur(42);
    // Text that is no number in the limits (a paste) puts the value back.
    for (const char* colle : {"abc", "123456", "1-2"}) {
        edition.setText(QString::fromUtf8(colle));
        EXPECT_EQ(edition.text(), QStringLiteral("42")) << colle;
        EXPECT_EQ(edition.Valeur(), 42);
    }
    edition.setText(QString());
    EXPECT_EQ(edition.text(), QStringLiteral("42"));
    // An empty text reads 0 when allowed.
    edition.SetVideAutorise(true);
    edition.setText(QString());
    EXPECT_EQ(edition.text(), QString());
    EXPECT_EQ(edition.Valeur(), 0);
    EXPECT_TRUE(edition.EstVide());
}

TEST(EditEntier, TexteParDefaut) {
    THvEditEntier edition;
    edition.SetValeur(12);
    edition.AfficherTexteParDefaut();
    EXPECT_EQ(edition.text(), QStringLiteral("XXX"));
    EXPECT_EQ(edition.Valeur(), 0);
    EXPECT_TRUE(edition.EstTexteParDefaut());
    edition.AfficherTexteParDefaut(QStringLiteral("Aucun"));
    EXPECT_EQ(edition.text(), QStringLiteral("Aucun"));

    // Leaving the edit writes the value back, unless the placeholder shows.
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    edition.SetValeur(0);
    edition.setText(QStringLiteral("007"));
    QApplication::sendEvent(&edition, &sortie);
    EXPECT_EQ(edition.text(), QStringLiteral("7"));
    edition.AfficherTexteParDefaut();
    QApplication::sendEvent(&edition, &sortie);
    EXPECT_EQ(edition.text(), QStringLiteral("Aucun"));
}
