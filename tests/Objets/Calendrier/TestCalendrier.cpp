/*
 * Checks the calendar routines against fixed dates. These are day values counted from 30 December
 * 1899, ISO and school week numbers counted from kRentree (Monday 5 September 2011), month ranks,
 * French day and month names, date formatting and date parsing. Most tests run a table of cases
 * and print the inputs on failure. Two of them sweep every day, or every Monday, over decades and
 * check against Qt's own ISO week. Errors show either as a thrown EConvertError or ERangeError, or
 * as the value -1 for a text that does not parse.
 */
#include "Objets/Calendrier/Calendrier.h"
#include "Objets/Calendrier/DatesEssai.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <utility>

namespace {

using C = TMethodesCalendrier;

// Turns a day value back into a QDate so that failures print readable dates rather than day
// counts.
QDate Q(TDateTime date) { return DateVersQDate(date); }


}  // namespace

// Day 0 is 30 December 1899 and 5 September 2011 is day 40791. The valid range runs from day
// -693593 (1 January of year 1) to just under day 2958466 (31 December 9999).
TEST(Calendrier, DateValuesAndTheirLimits) {
    EXPECT_EQ(double(D(1899, 12, 30)), 0);
    EXPECT_EQ(double(D(2011, 9, 5)), 40791);
    EXPECT_EQ(Q(-693593), QDate(1, 1, 1));
    EXPECT_EQ(Q(2958465.999), QDate(9999, 12, 31));
    EXPECT_EQ(Q(-1.5), QDate(1899, 12, 29));  // the fraction is the time, whatever the sign
    EXPECT_EQ(JourDeLaSemaine(0), 7);  // a Saturday
    // Weekdays are numbered from Sunday 1 to Saturday 7, so the Monday kRentree gives 2, and 1
    // January of year 1 is also a Monday here.
    EXPECT_EQ(JourDeLaSemaine(kRentree), 2);
    EXPECT_EQ(JourDeLaSemaine(-693593), 2);
    // Values outside the day range, NaN and infinity included, throw rather than wrap. Day -693594
    // is one day before year 1, and day 2958466 is 1 January of year 10000.
    for (double pasUneDate : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -693594.0, 2958466.0, 1e300})
        EXPECT_THROW(JourDate(pasUneDate), EConvertError) << pasUneDate;
    // A NaN date also throws once it reaches the week computation.
    EXPECT_THROW(C::NumeroSemaine(std::numeric_limits<double>::quiet_NaN(), kRentree, false), EConvertError);
    EXPECT_THROW(C::PremierJourAnneeScolaireParDefaut(D(1, 3, 1)), EConvertError);  // 1 September of year 0
}

// With the calendar flag set, NumeroSemaine gives the ISO week whatever the start date, 0 in this
// table and kRentree in the sweep. A week belongs to the year that holds its Thursday, so 1
// January 2005 is still week 53 and 29 December 2008 is already week 1.
TEST(Calendrier, IsoWeeksAtYearBoundaries) {
    const struct {
        int Annee, Mois, Jour, Semaine;
    } cas[] = {
        {2004, 12, 31, 53}, {2005, 1, 1, 53},   {2005, 1, 3, 1},    {2008, 12, 29, 1}, {2009, 12, 31, 53},
        {2010, 1, 3, 53},   {2010, 1, 4, 1},    {2012, 1, 1, 52},   {2012, 1, 2, 1},   {2015, 12, 31, 53},
        {2016, 1, 3, 53},   {2016, 1, 4, 1},    {2018, 12, 31, 1},  {2020, 12, 31, 53}, {2021, 1, 3, 53},
        {2021, 1, 4, 1},    {2026, 12, 31, 53}, {2011, 9, 5, 36},   {1, 1, 1, 1},      {9999, 12, 31, 52},
    };
    for (const auto& c : cas)
        EXPECT_EQ(C::NumeroSemaine(D(c.Annee, c.Mois, c.Jour), 0, true), c.Semaine)
            << c.Annee << '-' << c.Mois << '-' << c.Jour;

    // Every day of several years, against Qt's own ISO week.
    for (QDate jour(1999, 12, 1); jour <= QDate(2033, 1, 31); jour = jour.addDays(1))
        ASSERT_EQ(C::NumeroSemaine(QDateVersDate(jour), kRentree, true), jour.weekNumber()) << qPrintable(jour.toString());
}

// TryLundiSemaineIso returns false instead of throwing when the year lacks the week (53 in 2012,
// 0, or a negative week) or when the year lies outside 1..9999.
TEST(Calendrier, MondayOfAnIsoWeek) {
    TDateTime lundi;
    ASSERT_TRUE(TryLundiSemaineIso(2012, 1, lundi));
    EXPECT_EQ(Q(lundi), QDate(2012, 1, 2));
    ASSERT_TRUE(TryLundiSemaineIso(2009, 1, lundi));
    EXPECT_EQ(Q(lundi), QDate(2008, 12, 29));
    ASSERT_TRUE(TryLundiSemaineIso(2015, 53, lundi));
    EXPECT_EQ(Q(lundi), QDate(2015, 12, 28));
    // Walks every Monday from 3 January 2000 and asks for it back by Qt's ISO year and week. Near
    // 1 January that ISO year can differ from the calendar year.
    for (QDate jour(2000, 1, 3); jour.year() < 2030; jour = jour.addDays(7)) {
        int annee = 0;
        const int semaine = jour.weekNumber(&annee);
        ASSERT_TRUE(TryLundiSemaineIso(annee, semaine, lundi));
        ASSERT_EQ(Q(lundi), jour);
    }
    for (auto [annee, semaine] : std::initializer_list<std::pair<int, int>>{{2012, 53}, {2012, 0}, {2012, -1}, {0, 1}, {10000, 1}})
        EXPECT_FALSE(TryLundiSemaineIso(annee, semaine, lundi)) << annee << ' ' << semaine;
}

// Without the calendar flag, weeks count from the start date. Days 0 to 6 after it are week 1 and
// the seven days before it are week 0. Earlier weeks go negative instead of wrapping, so day -8 is
// in week -1. DateEnSemaineEtJour also returns the 0-based day within the week, which is 0 on the
// start date's weekday.
TEST(Calendrier, SchoolWeeks) {
    const struct {
        int Decalage, Semaine, Jour;
    } cas[] = {
        {0, 1, 0}, {6, 1, 6}, {7, 2, 0}, {-1, 0, 6}, {-7, 0, 0}, {-8, -1, 6}, {-14, -1, 0}, {364, 53, 0},
    };
    // Day 364 gives week 53, so the count does not stop at 52.
    for (const auto& c : cas) {
        const TDateTime date = double(kRentree) + c.Decalage + 0.75;  // the time of day plays no part
        EXPECT_EQ(C::NumeroSemaine(date, kRentree, false), c.Semaine) << c.Decalage;
        qint32 semaine = 0, jour = 0;
        C::DateEnSemaineEtJour(date, double(kRentree) + 0.5, semaine, jour);
        EXPECT_EQ(semaine, c.Semaine) << c.Decalage;
        EXPECT_EQ(jour, c.Jour) << c.Decalage;
    }
    // With the flag clear, the text is the school week itself. With the flag set, it is the ISO
    // week: school week 1 from kRentree is ISO week 36, and school week 18 falls in ISO week 1 of
    // 2012.
    EXPECT_EQ(C::NumeroSemaineEnChaine(3, kRentree, false), QStringLiteral("3"));
    EXPECT_EQ(C::NumeroSemaineEnChaine(1, kRentree, true), QStringLiteral("36"));
    EXPECT_EQ(C::NumeroSemaineEnChaine(18, kRentree, true), QStringLiteral("1"));
    // A week so far off that its date leaves the day range throws.
    EXPECT_THROW(C::NumeroSemaineEnChaine(std::numeric_limits<qint32>::max(), kRentree, true), EConvertError);
}

// The table gives the nearest Monday and the nearest Sunday for each day of that week. From
// Thursday the 8th, Monday the 5th is 3 days back and the 12th is 4 days ahead, so the 5th wins.
// With day number 2 (Monday), PremierJourSemaineLePlusProche agrees with LundiLePlusProche.
TEST(Calendrier, NearestDays) {
    // Monday 5 to Sunday 11 September 2011.
    const int lundiLePlusProche[] = {5, 5, 5, 5, 12, 12, 12};
    const int dimancheLePlusProche[] = {4, 4, 4, 11, 11, 11, 11};
    for (int i = 0; i < 7; ++i) {
        // The late time 0.9 shows that only the day decides the rounding.
        const TDateTime date = double(D(2011, 9, 5 + i)) + 0.9;
        EXPECT_EQ(Q(C::LundiLePlusProche(date)), QDate(2011, 9, lundiLePlusProche[i])) << i;
        EXPECT_EQ(Q(C::PremierJourSemaineLePlusProche(2, date)), QDate(2011, 9, lundiLePlusProche[i])) << i;
        EXPECT_EQ(Q(C::DernierJourSemaineLePlusProche(2, date)), QDate(2011, 9, dimancheLePlusProche[i])) << i;
        // With day number 1 (Sunday), the nearest first day always comes out on a Sunday.
        EXPECT_EQ(JourDeLaSemaine(C::PremierJourSemaineLePlusProche(1, date)), 1);
    }
}

// The default start is taken from 1 September of the school year holding the date, and that school
// year runs from 1 August to 31 July. A Monday stays, Tuesday and Wednesday move back to the
// Monday before, and Thursday to Sunday move forward. For example, Thursday 1 September 2011 gives
// Monday 5 September.
TEST(Calendrier, FirstDayOfTheSchoolYear) {
    const struct {
        QDate Date, Attendu;
    } cas[] = {
        {{2012, 3, 15}, {2011, 9, 5}},  // Thursday 1 September: the following Monday
        {{2012, 10, 2}, {2012, 9, 3}},  // Saturday
        {{2012, 8, 1}, {2012, 9, 3}},   // August already belongs to the coming year
        {{2012, 7, 31}, {2011, 9, 5}},
        {{2015, 9, 20}, {2015, 8, 31}},  // Tuesday: back one day
        {{2010, 12, 1}, {2010, 8, 30}},  // Wednesday: back two days
        {{2014, 9, 1}, {2014, 9, 1}},    // Monday
        {{2017, 9, 1}, {2017, 9, 4}},    // Friday
        {{2019, 9, 1}, {2019, 9, 2}},    // Sunday
    };
    for (const auto& c : cas)
        EXPECT_EQ(Q(C::PremierJourAnneeScolaireParDefaut(QDateVersDate(c.Date))), c.Attendu)
            << qPrintable(c.Date.toString());
    // The school year is named by its two calendar years.
    EXPECT_EQ(C::StrAnneeScolaire(D(2011, 9, 5)), QStringLiteral("2011-2012"));
}

// NombreJours follows the Gregorian leap rule, so 1900 is not a leap year and 2000 is. It throws
// ERangeError for a month outside 1..12.
TEST(Calendrier, MonthsCountedFromTheFirstDate) {
    EXPECT_EQ(C::NombreJours(2012, 2), 29);
    EXPECT_EQ(C::NombreJours(2011, 2), 28);
    EXPECT_EQ(C::NombreJours(1900, 2), 28);
    EXPECT_EQ(C::NombreJours(2000, 2), 29);
    EXPECT_EQ(C::NombreJours(2011, 9), 30);
    EXPECT_THROW(C::NombreJours(2011, 13), ERangeError);
    EXPECT_THROW(C::NombreJours(2011, 0), ERangeError);

    const struct {
        int Rang, Annee, Mois, Premier, Dernier;
    } cas[] = {
        {1, 2011, 9, 5, 30}, {4, 2011, 12, 1, 31}, {5, 2012, 1, 1, 31}, {6, 2012, 2, 1, 29},
        {13, 2012, 9, 1, 4}, {0, 2011, 8, 1, 31},  {-11, 2010, 9, 1, 30}, {25, 2013, 9, 1, 30},
    };
    // AnalyserMois takes a month rank counted from the start date's month: rank 1 is September
    // 2011, rank 0 is August and rank 13 is September 2012. It returns the year, the month, and
    // the first and last days. In this table only rank 1 (starting on the 5th) and rank 13 (ending
    // on the 4th) are cut short, while ranks far before or after span the whole month.
    for (const auto& c : cas) {
        qint32 annee = 0, mois = 0, premier = 0, dernier = 0;
        C::AnalyserMois(c.Rang, kRentree, annee, mois, premier, dernier);
        EXPECT_EQ(annee, c.Annee) << c.Rang;
        EXPECT_EQ(mois, c.Mois) << c.Rang;
        EXPECT_EQ(premier, c.Premier) << c.Rang;
        EXPECT_EQ(dernier, c.Dernier) << c.Rang;
        // Both month-number routines agree with AnalyserMois for every rank, the negative ones
        // included.
        EXPECT_EQ(C::NumeroDuMoisDeRang(kRentree, c.Rang), c.Mois);
        EXPECT_EQ(C::GetNumeroMoisAbsolu(c.Rang, kRentree), c.Mois);
    }
    EXPECT_EQ(Q(C::PremierJourDuMois(kRentree, 2, false)), QDate(2011, 10, 1));  // a Saturday
    // With the flag set, the first day moves back to the Monday of the week that holds the 1st.
    // Rank 2 gives 26 September because 1 October 2011 was a Saturday. Rank 1 gives 29 August,
    // before the start date, and rank 12 (August 2012) gives 30 July.
    EXPECT_EQ(Q(C::PremierJourDuMois(kRentree, 2, true)), QDate(2011, 9, 26));
    EXPECT_EQ(Q(C::PremierJourDuMois(kRentree, 1, true)), QDate(2011, 8, 29));
    EXPECT_EQ(Q(C::PremierJourDuMois(kRentree, 12, true)), QDate(2012, 7, 30));

    // The day of a school week, given its day-of-week number.
    EXPECT_EQ(Q(C::Date(1, 2, kRentree)), QDate(2011, 9, 5));
    // The arguments are the school week, then the weekday number (1 Sunday to 7 Saturday), then
    // the start date.
    EXPECT_EQ(Q(C::Date(1, 6, kRentree)), QDate(2011, 9, 9));
    EXPECT_EQ(Q(C::Date(1, 1, kRentree)), QDate(2011, 9, 11));  // Sunday ends the week
    EXPECT_EQ(Q(C::Date(2, 2, kRentree)), QDate(2011, 9, 12));
    // The start date need not be a Monday. From Wednesday 7 September, the Monday of week 1 is the
    // 12th, which lies within the seven days from the start.
    EXPECT_EQ(Q(C::Date(1, 2, D(2011, 9, 7))), QDate(2011, 9, 12));
}

// CalculerSemainesDuMoisNumero gives the first and last school weeks touched by a month rank. With
// the flag set, the last week is held to 52, so rank 13 ends at 52 instead of 56.
TEST(Calendrier, WeeksOfAMonth) {
    const struct {
        int Mois, Debut, Fin, FinCorrigee;
    } cas[] = {{1, 1, 4, 4}, {2, 4, 9, 9}, {5, 17, 22, 22}, {12, 48, 52, 52}, {13, 52, 56, 52}};
    for (const auto& c : cas) {
        qint32 debut = 0, fin = 0;
        C::CalculerSemainesDuMoisNumero(c.Mois, kRentree, debut, fin, false);
        EXPECT_EQ(debut, c.Debut) << c.Mois;
        EXPECT_EQ(fin, c.Fin) << c.Mois;
        C::CalculerSemainesDuMoisNumero(c.Mois, kRentree, debut, fin, true);
        EXPECT_EQ(fin, c.FinCorrigee) << c.Mois;
    }

    const struct {
        int Semaine, Debut, Fin, Mois, Rang;
    } semaines[] = {
        {4, 1, 4, 9, 1},     // 26 September - 2 October: mostly September
        {5, 5, 8, 10, 2},    // October starts on a Saturday and ends on a Monday
        {18, 18, 21, 1, 5},  // 2 - 8 January 2012
        {52, 48, 52, 8, 12}, // 27 August - 2 September 2012
        {1, 1, 4, 9, 1},
    };
    // CalculerSemainesEtMoisPourLaSemaineNumero works the other way round. It assigns a week to
    // the month holding most of its days, and returns that month's week range, calendar number and
    // rank.
    for (const auto& s : semaines) {
        qint32 debut = 0, fin = 0, mois = 0, rang = 0;
        C::CalculerSemainesEtMoisPourLaSemaineNumero(s.Semaine, kRentree, debut, fin, mois, rang);
        EXPECT_EQ(debut, s.Debut) << s.Semaine;
        EXPECT_EQ(fin, s.Fin) << s.Semaine;
        EXPECT_EQ(mois, s.Mois) << s.Semaine;
        EXPECT_EQ(rang, s.Rang) << s.Semaine;
    }
}

// Days are numbered 1 (dimanche) to 7 (samedi) and months 1 to 12, and any other number throws
// ERangeError. The last flag of StrNumeroMoisEnFrancais capitalises the first letter.
TEST(Calendrier, FrenchNamesAreFixed) {
    const char* longs[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
    const char* courts[] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(C::JourDelphiToStr(i, true), QString::fromUtf8(longs[i - 1]));
        EXPECT_EQ(C::JourDelphiToStr(i, false), QString::fromUtf8(courts[i - 1]));
    }
    const char* moisLongs[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                               "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    const char* moisCourts[] = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(C::StrNumeroMoisEnFrancais(i, true, false), QString::fromUtf8(moisLongs[i - 1]));
        EXPECT_EQ(C::StrNumeroMoisEnFrancais(i, false, false), QString::fromUtf8(moisCourts[i - 1]));
    }
    EXPECT_EQ(C::StrNumeroMoisEnFrancais(8, true, true), QStringLiteral("Août"));
    EXPECT_EQ(C::StrNumeroMoisEnFrancais(12, false, true), QStringLiteral("Déc."));
    EXPECT_THROW(C::JourDelphiToStr(0, true), ERangeError);
    EXPECT_THROW(C::JourDelphiToStr(8, false), ERangeError);
    EXPECT_THROW(C::StrNumeroMoisEnFrancais(13, true, false), ERangeError);
    EXPECT_THROW(C::StrNumeroMoisEnFrancais(0, true, false), ERangeError);

    const struct {
        const char* Avant;
        bool Long, Majuscule;
        const char* Apres;
    } conversions[] = {
        {"12 03 2012", true, false, "12 mars 2012"},
        {"12 08 2012", true, true, "12 Août 2012"},
        {"1 12", false, false, "1 déc."},
        {"lundi 02 2012", false, true, "lundi Févr. 2012"},
    };
    // ConvertirLeMoisEnFrancais replaces the two-digit month after the first space with its French
    // name, whatever word or number comes before it.
    for (const auto& c : conversions) {
        QString texte = QString::fromUtf8(c.Avant);
        C::ConvertirLeMoisEnFrancais(texte, c.Long, c.Majuscule);
        EXPECT_EQ(texte, QString::fromUtf8(c.Apres));
    }
    // Each of these throws EConvertError and leaves the text as it was: a one-digit month, another
    // separator, 00, 13, a sign, a missing month, or a second space.
    for (const char* mauvais : {"12 3 2012", "12/03/2012", "12 13 2012", "12 00", "12 0", "12 ", "", "12 +3", "12  3"}) {
        QString texte = QString::fromUtf8(mauvais);
        EXPECT_THROW(C::ConvertirLeMoisEnFrancais(texte, true, false), EConvertError) << mauvais;
        EXPECT_EQ(texte, QString::fromUtf8(mauvais));
    }
}

// FormaterDate reads format codes in either case: d, dd, ddd and dddd for the day, ddddd and
// dddddd for the short and long date, and the matching m and y forms. Text in single or double
// quotes is copied as it stands.
TEST(Calendrier, DateTexts) {
    const TDateTime date = double(D(2012, 1, 2)) + 0.4;  // a Monday
    const struct {
        const char* Format;
        const char* Attendu;
    } cas[] = {
        {"dddd d mmmm yyyy", "lundi 2 janvier 2012"},
        {"ddd dd/mm/yy", "lun. 02/01/12"},
        {"DD/MM/YYYY", "02/01/2012"},
        {"ddddd", "02/01/2012"},
        {"dddddd", "lundi 2 janvier 2012"},
        {"mmm y", "janv. 12"},
        {"'le' d \"de\" mmmm", "le 2 de janvier"},
        {"d-m", "2-1"},
    };
    for (const auto& c : cas) EXPECT_EQ(FormaterDate(QString::fromUtf8(c.Format), date), QString::fromUtf8(c.Attendu));
    EXPECT_EQ(DateEnChaine(date), QStringLiteral("02/01/2012"));
    // Adds a number of weeks, possibly negative, to the date and writes the result day first.
    EXPECT_EQ(C::PlusXSemainesEnChaine(kRentree, 2), QStringLiteral("19/09/2011"));
    EXPECT_EQ(C::PlusXSemainesEnChaine(kRentree, -1), QStringLiteral("29/08/2011"));
}

// ChaineEnDate reads day/month/year separated by slashes, with one or two digits for the day and
// month, and ignores spaces around the text. A missing year means the current year. Every failure
// returns -1 instead of throwing.
TEST(Calendrier, ReadingDates) {
    const int anneeCourante = QDate::currentDate().year();
    const struct {
        const char* Texte;
        QDate Attendu;
    } cas[] = {
        {"05/09/2011", {2011, 9, 5}},
        {"5/9/2011", {2011, 9, 5}},
        {" 5/9/2011 ", {2011, 9, 5}},
        {"29/02/2012", {2012, 2, 29}},
        {"5/9", {anneeCourante, 9, 5}},
        {"1/1/0001", {1, 1, 1}},
        {"31/12/9999", {9999, 12, 31}},
    };
    for (const auto& c : cas) EXPECT_EQ(Q(C::ChaineEnDate(QString::fromUtf8(c.Texte))), c.Attendu) << c.Texte;

    // Two-digit years fall within 50 years of this one.
    const QDate deuxChiffres = Q(C::ChaineEnDate(QStringLiteral("5/9/%1").arg(anneeCourante % 100, 2, 10, QChar(u'0'))));
    EXPECT_EQ(deuxChiffres, QDate(anneeCourante, 9, 5));
    // Sixty years ahead lies more than fifty years away, so those two digits are read as a year in
    // the past.
    const int lointaine = (anneeCourante + 60) % 100;
    EXPECT_LT(Q(C::ChaineEnDate(QStringLiteral("5/9/%1").arg(lointaine, 2, 10, QChar(u'0')))).year(), anneeCourante);

    // Each of these fails: an invalid day such as 29 February 2011 or 31 April, another separator,
    // an extra part, a five-digit year, a trailing time, or a sign.
    for (const char* mauvais : {"", "abc", "29/02/2011", "31/04/2012", "5/13/2012", "0/1/2012", "5-9-2011",
                                "5/9/2011/1", "5/9/20112", "5/9/2011 12:00", "+5/9/2011"})
        EXPECT_EQ(double(C::ChaineEnDate(QString::fromUtf8(mauvais))), -1) << mauvais;
}
