#pragma once
// Calendar operations for school years cut into numbered weeks.
//
// Two numberings of weeks: school weeks counted from a first date (week 1
// starts on it) and calendar weeks (ISO 8601 week of the year). Day-of-week
// numbers are the platform's: 1 = Sunday, 2 = Monday, ... 7 = Saturday.
// Dates are the platform's date-time values: days since 30/12/1899, the
// fraction being the time of day.
//
// Date texts follow fixed French settings (dd/mm/yyyy, French day and month
// names), never the environment's locale.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QDate>
#include <QString>

ORVO_CHAINE_RESSOURCE(Calendrier, DateInvalide_S, u"La valeur %s n'est pas une date valide")
ORVO_CHAINE_RESSOURCE(Calendrier, MoisIncorrect_S, u"'%s' n'est pas un numéro de mois correct")
ORVO_CHAINE_RESSOURCE(Calendrier, JourIncorrect_D, u"%d n'est pas un numéro de jour de la semaine correct")
ORVO_CHAINE_RESSOURCE(Calendrier, NumeroMoisIncorrect_D, u"%d n'est pas un numéro de mois correct")

// ---------------------------------------------------------------------------
// The platform's date routines, with the fixed French settings.

// The whole days of a date (truncated towards zero). A value that is no date
// of the years 1 to 9999 (NaN and the infinities included) raises EConvertError.
qint32 JourDate(TDateTime ADate);
QDate DateVersQDate(TDateTime ADate);
TDateTime QDateVersDate(const QDate& ADate);
// 1 = Sunday ... 7 = Saturday.
qint32 JourDeLaSemaine(TDateTime ADate);
// The Monday of ISO week ASemaine of ISO year AAnnee; false when that week
// does not exist.
bool TryLundiSemaineIso(qint32 AAnnee, qint32 ASemaine, TDateTime& ALundi);

// The date parts of the platform's date format: d, dd, ddd (short day name),
// dddd (long day name), ddddd (dd/mm/yyyy), dddddd (long date), m, mm, mmm,
// mmmm, yy, yyyy (any case), quoted literals; anything else is copied.
QString FormaterDate(const QString& AFormat, TDateTime ADate);
// dd/mm/yyyy.
QString DateEnChaine(TDateTime ADate);

// ---------------------------------------------------------------------------

class TMethodesCalendrier : public TClasseNonInstanciable {
public:
    // Days of the month, leap years counted; a month outside 1..12 raises ERangeError.
    static qint32 NombreJours(qint32 AAnnee, qint32 AMois);
    // Calendar: the ISO week of ADate. School: week 1 starts on APremiereDate;
    // the days before it give 0, then negative weeks.
    static qint32 NumeroSemaine(TDateTime ADate, TDateTime APremiereDate, bool ACalendaire);
    // The school week and the day in it (0 to 6).
    static void DateEnSemaineEtJour(TDateTime ADate, TDateTime APremiereDate, qint32& ASemaine, qint32& AJour);
    // The date of a text d/m/y (d/m: this year; a year of one or two digits
    // within 50 years of this one); -1 when the text is not a date.
    static TDateTime ChaineEnDate(const QString& AChaine);
    // Friday to Sunday go forward, Tuesday to Thursday back.
    static TDateTime LundiLePlusProche(TDateTime ADate);
    // The nearest day with that day-of-week number.
    static TDateTime PremierJourSemaineLePlusProche(qint32 APremierJourSemaine, TDateTime ADate);
    // The nearest last day of a week that starts on APremierJourSemaine.
    static TDateTime DernierJourSemaineLePlusProche(qint32 APremierJourSemaine, TDateTime ADate);
    // 1 September of the school year of ADate (months after July start one),
    // moved to a Monday: back one or two days, else forward.
    static TDateTime PremierJourAnneeScolaireParDefaut(TDateTime ADate);
    // "2011-2012" for a date of 2011.
    static QString StrAnneeScolaire(TDateTime ADate);
    static QString NumeroSemaineEnChaine(qint32 ANumeroSemaine, TDateTime APremiereDate, bool ACalendaire);
    static QString PlusXSemainesEnChaine(TDateTime ADate, qint32 ANombreSemaines);
    // The month number (1..12) of the ARangMois-th month, rank 1 being
    // APremiereDate's month.
    static qint32 NumeroDuMoisDeRang(TDateTime APremiereDate, qint32 ARangMois);
    // The first day of that month; with AChercherLundi, the Monday on or before it.
    static TDateTime PremierJourDuMois(TDateTime APremiereDate, qint32 ARangMois, bool AChercherLundi);
    // The day AJourSemaine (day-of-week number) of school week ANumeroSemaine.
    static TDateTime Date(qint32 ANumeroSemaine, qint32 AJourSemaine, TDateTime APremiereDate);
    // "dimanche" or "dim."; a number outside 1..7 raises ERangeError.
    static QString JourDelphiToStr(qint32 AJourDelphi, bool NomLong);
    // "septembre" or "sept."; a number outside 1..12 raises ERangeError.
    static QString StrNumeroMoisEnFrancais(qint32 ANumeroDuMois, bool AvecMoisLong, bool APremiereLettreMajuscule);
    // Replaces the month number (2 characters after the first blank) by the
    // month's name; anything else there raises EConvertError.
    static void ConvertirLeMoisEnFrancais(QString& AChaineDate, bool AvecMoisLong, bool APremiereLettreMajuscule);
    // The school weeks of the first (at least 1) and last days of the
    // AMois-th month; the last limited to 52 with ACorrigerHorsAnnee.
    static void CalculerSemainesDuMoisNumero(qint32 AMois, TDateTime APremiereDate, qint32& ADebut, qint32& AFin,
                                             bool ACorrigerHorsAnnee);
    // The month a school week belongs to (the one holding most of its
    // working days), and that month's weeks without the weeks it shares
    // mostly with its neighbours.
    static void CalculerSemainesEtMoisPourLaSemaineNumero(qint32 ANumeroSemaine, TDateTime APremiereDate,
                                                          qint32& ADebut, qint32& AFin, qint32& AMois,
                                                          qint32& ANumeroMois);
    // The year and month of the AMoisRelatif-th month; its first day
    // (APremiereDate's for rank 1, else 1) and last day (the month's length,
    // or the day before APremiereDate's day for rank 13).
    static void AnalyserMois(qint32 AMoisRelatif, TDateTime APremiereDate, qint32& AAnnee, qint32& AMois,
                             qint32& APremierJour, qint32& ADernierJour);
    static void AnalyserMois(qint32 AMoisRelatif, TDateTime APremiereDate, qint32& AAnnee, qint32& AMois);
    static qint32 GetNumeroMoisAbsolu(qint32 AMoisRelatif, TDateTime APremiereDate);
};
