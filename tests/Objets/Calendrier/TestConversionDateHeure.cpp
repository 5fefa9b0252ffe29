#include "Objets/Calendrier/ConversionDateHeure.h"

#include <gtest/gtest.h>

// Both ways between the platform's date-time and Qt's, and the texts shown.
TEST(ConversionDateHeure, BothWaysAndTexts) {
    const struct {
        double Valeur;
        QDateTime Moment;
        const char* Texte;
    } cas[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "30/12/1899 00:00:00"},
        {41024.5, QDateTime(QDate(2012, 4, 25), QTime(12, 0)), "25/04/2012 12:00:00"},
        {41024.0 + (10 * 3600 + 64) / 86400.0, QDateTime(QDate(2012, 4, 25), QTime(10, 1, 4)), "25/04/2012 10:01:04"},
        // Before 30/12/1899 the fraction is still the time of day.
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0)), "29/12/1899 06:00:00"},
        {-700.75, QDateTime(QDate(1898, 1, 29), QTime(18, 0)), "29/01/1898 18:00:00"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte);
        EXPECT_DOUBLE_EQ(double(DateHeureLocale(c.Moment)), c.Valeur);
        EXPECT_EQ(DateTimeVersQDateTime(TDateTime(c.Valeur)), c.Moment);
        EXPECT_EQ(DateHeureEnChaineCourte(TDateTime(c.Valeur)), QString::fromLatin1(c.Texte));
        EXPECT_EQ(HeureEnChaine(TDateTime(c.Valeur)), QString::fromLatin1(c.Texte).mid(11));
    }
}

TEST(ConversionDateHeure, MillisecondsKept) {
    const QDateTime moment(QDate(2026, 12, 13), QTime(23, 59, 59, 999));
    EXPECT_EQ(DateTimeVersQDateTime(DateHeureLocale(moment)), moment);
    // A fraction that rounds up to a whole day stays on its own day.
    const TDateTime presqueMinuit(41024.0 + (kMillisecondesParJour - 0.1) / kMillisecondesParJour);
    EXPECT_EQ(DateTimeVersQDateTime(presqueMinuit), QDateTime(QDate(2012, 4, 25), QTime(23, 59, 59, 999)));
    EXPECT_EQ(DateHeureEnChaineCourte(presqueMinuit), QStringLiteral("25/04/2012 23:59:59"));
}
