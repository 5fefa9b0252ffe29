/*
 * Converts between the platform's day-numbered date values and QDate by way of Julian days, and
 * builds the date routines and calendar methods on that conversion. Dates are read through
 * JourDate, which rejects non-finite values and days outside years 1 to 9999, and most results
 * leave through DepuisJour or QDateVersDate, which check the same range. Week and weekday
 * arithmetic uses floor division and a non-negative modulo, so days before the origin or before a
 * school year's first date still land in the right week. Texts come from the fixed French name
 * tables.
 */
#include "Objets/Calendrier/Calendrier.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <algorithm>
#include <cmath>

namespace {

// 01/01/0001 and 31/12/9999, the platform's range of dates.
constexpr double kPremierJour = -693593;
// Both bounds are day numbers counted from 30/12/1899, so the earliest is negative; JourDate and
// DepuisJour compare against them.
constexpr double kDernierJour = 2958465;

// Julian day of 30/12/1899, day 0 of the platform's dates. A number, not a
// QDate object, so that dates built during static initialisation elsewhere
// never see it unconstructed.
constexpr qint64 kJulienOrigine = 2415019;

// Day 0 gives Julian day 2415019, that is 30/12/1899; day 1 gives the next day.
QDate DuJour(qint64 jour) { return QDate::fromJulianDay(kJulienOrigine + jour); }
qint64 VersJour(const QDate& date) { return date.toJulianDay() - kJulienOrigine; }

// French names, fixed: the environment's locale must not change texts.
constexpr const char16_t* kJoursLongs[7] = {u"dimanche", u"lundi",    u"mardi", u"mercredi",
                                            u"jeudi",    u"vendredi", u"samedi"};
// Both day tables are indexed by the platform's day-of-week number minus 1, so Sunday comes first.
constexpr const char16_t* kJoursCourts[7] = {u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."};
// Both month tables are indexed by the month number minus 1.
constexpr const char16_t* kMoisLongs[12] = {u"janvier", u"février", u"mars",      u"avril",   u"mai",      u"juin",
                                            u"juillet", u"août",    u"septembre", u"octobre", u"novembre", u"décembre"};
constexpr const char16_t* kMoisCourts[12] = {u"janv.", u"févr.", u"mars", u"avr.", u"mai",  u"juin",
                                             u"juil.", u"août",  u"sept.", u"oct.", u"nov.", u"déc."};

// Used by DateEnChaine and by the ddddd and dddddd codes of FormaterDate; m here always means the
// month.
constexpr const char16_t* kFormatDateCourt = u"dd/mm/yyyy";
constexpr const char16_t* kFormatDateLong = u"dddd d mmmm yyyy";

// Floor division: the truncated quotient is lowered by one when there is a remainder and the signs
// differ, so DivEntiere(-1, 7) gives -1 where -1 / 7 gives 0.
constexpr qint64 DivEntiere(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// Takes the sign of b: Modulo(-1, 7) gives 6, so with b = 7 the result lies in 0..6.
constexpr qint64 Modulo(qint64 a, qint64 b) { return a - DivEntiere(a, b) * b; }

[[noreturn]] void DateInvalide(double valeur) {
    throw EConvertError(Format(Calendrier_RS_DateInvalide_S.Texte(), {QString::number(valeur, 'g', 15)}));
}

// The date of a day number, checked.
TDateTime DepuisJour(qint64 jour) {
    // Day numbers reach here from week arithmetic that can step past either bound.
    if (jour < kPremierJour || jour > kDernierJour) DateInvalide(double(jour));
    return TDateTime(double(jour));
}

TDateTime EncoderDate(qint64 annee, qint64 mois, qint64 jour) {
    // Out-of-range parts become values QDate rejects (year 0, month 0 or 13, day 0 or 32) before
    // the narrowing int casts, so a huge qint64 cannot wrap into a valid part.
    const QDate date(annee >= 1 && annee <= 9999 ? int(annee) : 0, int(std::clamp<qint64>(mois, 0, 13)),
                     int(std::clamp<qint64>(jour, 0, 32)));
    // The message shows the parts as given, before clamping.
    if (!date.isValid())
        throw EConvertError(Format(Calendrier_RS_DateInvalide_S.Texte(),
                                   {QStringLiteral("%1/%2/%3").arg(jour).arg(mois).arg(annee)}));
    return QDateVersDate(date);
}

// 1 = Monday ... 7 = Sunday.
qint32 JourIso(qint64 jour) { return qint32(Modulo(jour + 5, 7)) + 1; }

// The week of the Thursday of the date's week is the date's ISO week.
qint32 SemaineIso(qint64 jour) {
    // Moves to the Thursday of the same Monday-to-Sunday week: day 0, Saturday 30/12/1899 (JourIso
    // 6), gives day -2, Thursday 28/12/1899.
    const QDate jeudi = DuJour(jour + 4 - JourIso(jour));
    // The Thursday's year is the ISO year and its day of year gives the week: day 362 gives 361 /
    // 7 + 1 = 52.
    return (jeudi.dayOfYear() - 1) / 7 + 1;
}

// Day 0 is a Saturday: Modulo(6, 7) + 1 = 7; day 1 gives 1, Sunday.
qint32 JourSemaineDuJour(qint64 jour) { return qint32(Modulo(jour + 6, 7)) + 1; }

// 1 to 4 digits.
bool LireNombreDate(const QString& texte, qint32& valeur, qint32& chiffres) {
    // Surrounding blanks are allowed; inner ones fail the digit test.
    const QString t = texte.trimmed();
    // At most 4 digits, which also keeps valeur far inside qint32.
    if (t.isEmpty() || t.size() > 4) return false;
    valeur = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9') return false;
        valeur = valeur * 10 + (c.unicode() - u'0');
    }
    // The digit count of the trimmed text, which ChaineEnDate uses to spot a one- or two-digit
    // year.
    chiffres = qint32(t.size());
    return true;
}

QString NomMois(qint32 mois, bool longs) {
    // Checked before indexing the 12-entry tables.
    if (mois < 1 || mois > 12) throw ERangeError(Format(Calendrier_RS_NumeroMoisIncorrect_D.Texte(), {mois}));
    return QString::fromUtf16(longs ? kMoisLongs[mois - 1] : kMoisCourts[mois - 1]);
}

}  // namespace

// ---------------------------------------------------------------------------

qint32 JourDate(TDateTime ADate) {
    const double valeur = ADate;
    // NaN passes both range comparisons below, so it must be rejected here.
    if (!std::isfinite(valeur)) DateInvalide(valeur);
    // Towards zero: -1.25 gives -1 and -0.5 gives 0, the origin day; the fraction is the time of
    // day.
    const double jour = std::trunc(valeur);
    if (jour < kPremierJour || jour > kDernierJour) DateInvalide(valeur);
    return qint32(jour);
}

QDate DateVersQDate(TDateTime ADate) { return DuJour(JourDate(ADate)); }

TDateTime QDateVersDate(const QDate& ADate) {
    if (!ADate.isValid()) throw EConvertError(Format(Calendrier_RS_DateInvalide_S.Texte(), {QStringLiteral("?")}));
    // DepuisJour then refuses valid QDates outside years 1 to 9999.
    return DepuisJour(VersJour(ADate));
}

qint32 JourDeLaSemaine(TDateTime ADate) { return JourSemaineDuJour(JourDate(ADate)); }

bool TryLundiSemaineIso(qint32 AAnnee, qint32 ASemaine, TDateTime& ALundi) {
    // Years outside the platform's range are refused before any QDate is built.
    if (AAnnee < 1 || AAnnee > 9999 || ASemaine < 1) return false;
    // 4 January is always in week 1, 28 December in the last week.
    const qint64 quatreJanvier = VersJour(QDate(AAnnee, 1, 4));
    // The year's week count is the ISO week of 28 December, 52 or 53.
    if (ASemaine > SemaineIso(VersJour(QDate(AAnnee, 12, 28)))) return false;
    // Back from 4 January to its Monday, then forward whole weeks: in 2020, 4 January is a
    // Saturday (JourIso 6), so week 1 starts 5 days earlier, on Monday 30/12/2019.
    const qint64 lundi = quatreJanvier - (JourIso(quatreJanvier) - 1) + 7 * qint64(ASemaine - 1);
    // Week 1's Monday can lie in the previous year, so the result is checked against the
    // platform's range too.
    if (lundi < kPremierJour || lundi > kDernierJour) return false;
    ALundi = TDateTime(double(lundi));
    return true;
}

QString FormaterDate(const QString& AFormat, TDateTime ADate) {
    // Both are computed up front, so a value that is no valid date raises even when the format
    // holds no date code.
    const QDate date = DateVersQDate(ADate);
    const qint32 jourSemaine = JourDeLaSemaine(ADate);
    QString texte;
    qsizetype i = 0;
    // E.g. "dddd d mmmm yyyy" on 14/07/2021 gives "mercredi 14 juillet 2021".
    while (i < AFormat.size()) {
        const QChar c = AFormat[i];
        // Either quote starts a literal that the same quote ends; an unclosed literal runs to the
        // end of the format, and the quotes themselves are dropped.
        if (c == u'"' || c == u'\'') {
            const qsizetype fin = AFormat.indexOf(c, i + 1);
            const qsizetype finLitteral = fin < 0 ? AFormat.size() : fin;
            texte += AFormat.mid(i + 1, finLitteral - i - 1);
            i = finLitteral + 1;
            continue;
        }
        // Codes are case-insensitive; every other character is copied as it is.
        const char16_t lettre = c.toLower().unicode();
        if (lettre != u'd' && lettre != u'm' && lettre != u'y') {
            texte += c;
            ++i;
            continue;
        }
        // The run length picks the form: "dddd" counts 4, while "dm" is two runs of 1.
        qsizetype n = 1;
        while (i + n < AFormat.size() && AFormat[i + n].toLower() == lettre) ++n;
        i += n;
        switch (lettre) {
        // d: 1 unpadded, 2 padded, 3 and 4 the day names, 5 the short date, 6 or more the long
        // date, both of these by recursion on the fixed formats.
        case u'd':
            if (n == 1) texte += QString::number(date.day());
            else if (n == 2) texte += QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0'));
            else if (n == 3) texte += QString::fromUtf16(kJoursCourts[jourSemaine - 1]);
            else if (n == 4) texte += QString::fromUtf16(kJoursLongs[jourSemaine - 1]);
            else texte += FormaterDate(QString::fromUtf16(n == 5 ? kFormatDateCourt : kFormatDateLong), ADate);
            break;
        // m: 1 or 2 digits, 3 the short name, 4 or more the long name.
        case u'm':
            if (n == 1) texte += QString::number(date.month());
            else if (n == 2) texte += QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0'));
            else texte += NomMois(date.month(), n > 3);
            break;
        // y: one or two letters give the last two digits (year 5 gives 05), three or more the full
        // year padded to 4 digits.
        default:
            if (n <= 2) texte += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QChar(u'0'));
            else texte += QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
            break;
        }
    }
    return texte;
}

QString DateEnChaine(TDateTime ADate) { return FormaterDate(QString::fromUtf16(kFormatDateCourt), ADate); }

// ---------------------------------------------------------------------------

qint32 TMethodesCalendrier::NombreJours(qint32 AAnnee, qint32 AMois) {
    // February is 28 here; a leap year adds the day below.
    static constexpr qint32 kJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (AMois < 1 || AMois > 12) throw ERangeError(Format(Calendrier_RS_NumeroMoisIncorrect_D.Texte(), {AMois}));
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    const bool bissextile = (AAnnee % 4 == 0 && AAnnee % 100 != 0) || AAnnee % 400 == 0;
    return kJours[AMois - 1] + (AMois == 2 && bissextile ? 1 : 0);
}

qint32 TMethodesCalendrier::NumeroSemaine(TDateTime ADate, TDateTime APremiereDate, bool ACalendaire) {
    // The ISO week ignores APremiereDate.
    if (ACalendaire) return SemaineIso(JourDate(ADate));
    // Floor division puts the days before the first date below week 1: with days counted from it,
    // day -1 and day -7 give week 0, day -8 gives week -1.
    return qint32(DivEntiere(qint64(JourDate(ADate)) - JourDate(APremiereDate), 7)) + 1;
}

void TMethodesCalendrier::DateEnSemaineEtJour(TDateTime ADate, TDateTime APremiereDate, qint32& ASemaine,
                                              qint32& AJour) {
    const qint64 jours = qint64(JourDate(ADate)) - JourDate(APremiereDate);
    ASemaine = qint32(DivEntiere(jours, 7)) + 1;
    // Day -1 gives week 0 and day 6, not week 1 and day -1.
    AJour = qint32(Modulo(jours, 7));
}

TDateTime TMethodesCalendrier::ChaineEnDate(const QString& AChaine) {
    const QStringList parties = AChaine.split(u'/');
    // Only d/m or d/m/y; an empty text or d/m/y/z gives -1.
    if (parties.size() != 2 && parties.size() != 3) return -1;
    qint32 jour = 0, mois = 0, annee = QDate::currentDate().year(), chiffres = 0;
    if (!LireNombreDate(parties[0], jour, chiffres) || !LireNombreDate(parties[1], mois, chiffres)) return -1;
    if (parties.size() == 3) {
        if (!LireNombreDate(parties[2], annee, chiffres)) return -1;
        // Only one- or two-digit years move; "123" stays year 123.
        if (chiffres <= 2) {
            // Within 50 years of this one, as the platform places two-digit years.
            const qint32 pivot = QDate::currentDate().year() - 50;
            // In 2024 the pivot is 1974: "80" gives 1980, while "05" gives 1905, below the pivot,
            // then 2005.
            annee += pivot / 100 * 100;
            if (annee < pivot) annee += 100;
        }
    }
    const QDate date(annee, mois, jour);
    // Year 0 and dates such as 31/02 give -1 instead of raising.
    if (annee < 1 || !date.isValid()) return -1;
    return QDateVersDate(date);
}

TDateTime TMethodesCalendrier::LundiLePlusProche(TDateTime ADate) {
    const qint32 jour = JourDate(ADate);
    // With J the platform day, Monday (2) adds 0, Sunday 1, Saturday 2, Friday 3, Tuesday -1,
    // Wednesday -2, Thursday -3.
    return DepuisJour(qint64(jour) + 3 - (JourSemaineDuJour(jour) + 1) % 7);
}

TDateTime TMethodesCalendrier::PremierJourSemaineLePlusProche(qint32 APremierJourSemaine, TDateTime ADate) {
    const qint32 jour = JourDate(ADate);
    // The offset stays within -3..3: for Monday (2) on a Friday (6), 2 - 6 + 10 = 6, minus 3, so
    // forward 3 days; a Thursday goes back 3.
    return DepuisJour(jour + Modulo(qint64(APremierJourSemaine) - JourSemaineDuJour(jour) + 10, 7) - 3);
}

TDateTime TMethodesCalendrier::DernierJourSemaineLePlusProche(qint32 APremierJourSemaine, TDateTime ADate) {
    const qint32 jour = JourDate(ADate);
    // One less than the formula above, so the target is the day before APremierJourSemaine, e.g.
    // Sunday for weeks starting on Monday.
    return DepuisJour(jour + Modulo(qint64(APremierJourSemaine) - JourSemaineDuJour(jour) + 9, 7) - 3);
}

TDateTime TMethodesCalendrier::PremierJourAnneeScolaireParDefaut(TDateTime ADate) {
    const QDate date = DateVersQDate(ADate);
    // August to December start the school year in their own year, January to July in the previous
    // one.
    const qint32 premier = JourDate(EncoderDate(date.month() > 7 ? date.year() : date.year() - 1, 9, 1));
    const qint32 jourSemaine = JourSemaineDuJour(premier);
    // 1 September 2021, a Wednesday (4), goes back 2 days to Monday 30 August.
    if (jourSemaine == 3 || jourSemaine == 4) return DepuisJour(premier - (jourSemaine - 2));  // Tuesday, Wednesday
    // Monday stays; Thursday (5) goes forward Modulo(-3, 7) = 4 days, Sunday 1 day.
    return DepuisJour(premier + Modulo(2 - jourSemaine, 7));
}

QString TMethodesCalendrier::StrAnneeScolaire(TDateTime ADate) {
    // Only the calendar year counts: a date in March 2012 gives "2012-2013".
    const qint32 annee = DateVersQDate(ADate).year();
    return QString::number(annee) + u'-' + QString::number(annee + 1);
}

QString TMethodesCalendrier::NumeroSemaineEnChaine(qint32 ANumeroSemaine, TDateTime APremiereDate,
                                                   bool ACalendaire) {
    if (!ACalendaire) return QString::number(ANumeroSemaine);
    // The ISO week of the school week's first day: with the first date Monday 30/08/2021, week 1
    // gives 35.
    return QString::number(
        NumeroSemaine(double(APremiereDate) + 7.0 * (double(ANumeroSemaine) - 1), APremiereDate, true));
}

QString TMethodesCalendrier::PlusXSemainesEnChaine(TDateTime ADate, qint32 ANombreSemaines) {
    // The value's time fraction is carried but dropped when formatting.
    return DateEnChaine(double(ADate) + 7.0 * ANombreSemaines);
}

qint32 TMethodesCalendrier::NumeroDuMoisDeRang(TDateTime APremiereDate, qint32 ARangMois) {
    qint32 annee = 0, mois = 0;
    // Only the month is kept.
    AnalyserMois(ARangMois, APremiereDate, annee, mois);
    return mois;
}

TDateTime TMethodesCalendrier::PremierJourDuMois(TDateTime APremiereDate, qint32 ARangMois, bool AChercherLundi) {
    qint32 annee = 0, mois = 0;
    AnalyserMois(ARangMois, APremiereDate, annee, mois);
    const qint32 premier = JourDate(EncoderDate(annee, mois, 1));
    if (!AChercherLundi) return premier;
    // Sunday (1) goes back 6 days, Monday stays, Tuesday goes back 1.
    return DepuisJour(premier - Modulo(JourSemaineDuJour(premier) - 2, 7));
}

TDateTime TMethodesCalendrier::Date(qint32 ANumeroSemaine, qint32 AJourSemaine, TDateTime APremiereDate) {
    const qint32 jourPremiere = JourDeLaSemaine(APremiereDate);
    // The time fraction of APremiereDate is kept in the result.
    double date = double(APremiereDate) + 7.0 * (double(ANumeroSemaine) - 1) + (AJourSemaine - jourPremiere);
    // Days earlier in the week than the first date fall after it: with the first date a Wednesday
    // (4), Monday (2) gives -2 + 7 = 5 days later.
    if (AJourSemaine < jourPremiere) date += 7;
    return date;
}

QString TMethodesCalendrier::JourDelphiToStr(qint32 AJourDelphi, bool NomLong) {
    if (AJourDelphi < 1 || AJourDelphi > 7)
        throw ERangeError(Format(Calendrier_RS_JourIncorrect_D.Texte(), {AJourDelphi}));
    return QString::fromUtf16(NomLong ? kJoursLongs[AJourDelphi - 1] : kJoursCourts[AJourDelphi - 1]);
}

QString TMethodesCalendrier::StrNumeroMoisEnFrancais(qint32 ANumeroDuMois, bool AvecMoisLong,
                                                     bool APremiereLettreMajuscule) {
    QString nom = NomMois(ANumeroDuMois, AvecMoisLong);
    if (APremiereLettreMajuscule) nom[0] = nom[0].toUpper();
    return nom;
}

void TMethodesCalendrier::ConvertirLeMoisEnFrancais(QString& AChaineDate, bool AvecMoisLong,
                                                    bool APremiereLettreMajuscule) {
    const qsizetype blanc = AChaineDate.indexOf(u' ');
    // The two characters after the first blank; with no blank it stays empty and the check below
    // raises.
    const QString numero = blanc < 0 ? QString() : AChaineDate.mid(blanc + 1, 2);
    qint32 mois = 0, chiffres = 0;
    // The trimmed comparison refuses blanks that LireNombreDate would accept, such as " 7".
    if (numero.size() != 2 || numero.trimmed() != numero || !LireNombreDate(numero, mois, chiffres) || mois < 1 ||
        mois > 12)
        throw EConvertError(Format(Calendrier_RS_MoisIncorrect_S.Texte(), {numero}));
    // E.g. "14 07 2021" becomes "14 juillet 2021".
    AChaineDate.replace(blanc + 1, 2, StrNumeroMoisEnFrancais(mois, AvecMoisLong, APremiereLettreMajuscule));
}

void TMethodesCalendrier::CalculerSemainesDuMoisNumero(qint32 AMois, TDateTime APremiereDate, qint32& ADebut,
                                                       qint32& AFin, bool ACorrigerHorsAnnee) {
    qint32 annee = 0, mois = 0;
    AnalyserMois(AMois, APremiereDate, annee, mois);
    // The month's 1st can precede the first date: with the first date Monday 30/08/2021, 1 August
    // is day -29, week -4, raised to 1.
    ADebut = qMax(1, NumeroSemaine(EncoderDate(annee, mois, 1), APremiereDate, false));
    AFin = NumeroSemaine(EncoderDate(annee, mois, NombreJours(annee, mois)), APremiereDate, false);
    if (ACorrigerHorsAnnee) AFin = qMin(AFin, 52);
}

void TMethodesCalendrier::CalculerSemainesEtMoisPourLaSemaineNumero(qint32 ANumeroSemaine, TDateTime APremiereDate,
                                                                    qint32& ADebut, qint32& AFin, qint32& AMois,
                                                                    qint32& ANumeroMois) {
    const QDate premiere = DateVersQDate(APremiereDate);
    const qint64 debutSemaine = qint64(JourDate(APremiereDate)) + 7 * (qint64(ANumeroSemaine) - 1);
    const QDate debut = DateVersQDate(DepuisJour(debutSemaine));
    const QDate fin = DateVersQDate(DepuisJour(debutSemaine + 6));
    // The month that holds most of the week's working days.
    const bool memeMois = debut.year() == fin.year() && debut.month() == fin.month();
    // A week ending on day 1 to 3 of the next month keeps the earlier month, else takes the later:
    // Monday 27/09 to Sunday 03/10/2021 stays September, 29/11 to 05/12/2021 goes to December.
    const QDate duMois = (memeMois || fin.day() < 4) ? debut : fin;
    qint32 numero = duMois.month();
    // Months of the following year, and week 52 falling in the first date's month a year on, count
    // past 12: with the first date 30/08/2021, week 52 starts 22/08/2022 and gives 20.
    if (duMois.year() > premiere.year() || (ANumeroSemaine == 52 && duMois.month() == premiere.month())) numero += 12;
    // Rank from the first date's month: 20 + 1 - 8 = 13; October 2021 gives 3.
    const qint32 rang = numero + 1 - premiere.month();
    CalculerSemainesDuMoisNumero(rang, APremiereDate, ADebut, AFin, false);

    qint32 annee = 0, mois = 0;
    AnalyserMois(rang, APremiereDate, annee, mois);
    const qint32 jourPremier = JourDeLaSemaine(EncoderDate(annee, mois, 1));
    const qint32 jourDernier = JourDeLaSemaine(EncoderDate(annee, mois, NombreJours(annee, mois)));
    // A month starting Friday to Sunday gives its first week to the previous month, and one ending
    // Monday to Wednesday its last week to the next, which matches the split above for a first
    // date on a Monday; rank 1 keeps its first week, ranks past 12 their last.
    if (rang > 1 && (jourPremier == 6 || jourPremier == 7 || jourPremier == 1)) ++ADebut;  // Friday to Sunday
    if (rang <= 12 && jourDernier >= 2 && jourDernier <= 4) --AFin;  // Monday to Wednesday
    AFin = qMin(AFin, 52);
    // Back to a calendar month: 20 gives 8.
    AMois = qint32(Modulo(numero - 1, 12)) + 1;
    ANumeroMois = rang;
}

void TMethodesCalendrier::AnalyserMois(qint32 AMoisRelatif, TDateTime APremiereDate, qint32& AAnnee, qint32& AMois,
                                       qint32& APremierJour, qint32& ADernierJour) {
    AnalyserMois(AMoisRelatif, APremiereDate, AAnnee, AMois);
    const qint32 jour = DateVersQDate(APremiereDate).day();
    // Rank 1 starts on the first date's day: with 30/08/2021, days 30 to 31.
    APremierJour = AMoisRelatif == 1 ? jour : 1;
    // Rank 13, the same month a year on, stops the day before: days 1 to 29 of August 2022; a
    // first date on the 1st gives 0.
    ADernierJour = AMoisRelatif == 13 ? jour - 1 : NombreJours(AAnnee, AMois);
}

void TMethodesCalendrier::AnalyserMois(qint32 AMoisRelatif, TDateTime APremiereDate, qint32& AAnnee,
                                       qint32& AMois) {
    const QDate premiere = DateVersQDate(APremiereDate);
    // Zero-based months from January of the first date's year: with 30/08/2021, rank 6 gives 7 + 5
    // = 12, January 2022, and rank 0 gives 6, July 2021.
    const qint64 rang = qint64(premiere.month()) - 1 + qint64(AMoisRelatif) - 1;
    // Floor division lets ranks before the first month go back: rank -7 gives -1, December 2020.
    AAnnee = qint32(premiere.year() + DivEntiere(rang, 12));
    AMois = qint32(Modulo(rang, 12)) + 1;
}

qint32 TMethodesCalendrier::GetNumeroMoisAbsolu(qint32 AMoisRelatif, TDateTime APremiereDate) {
    // NumeroDuMoisDeRang with its arguments in the other order.
    return NumeroDuMoisDeRang(APremiereDate, AMoisRelatif);
}
