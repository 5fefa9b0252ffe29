/*
 * Converts between the platform's date-time and Qt's local date and time, and builds the time and
 * date-time texts. Both texts go through DateTimeVersQDateTime.
 */
#include "Objets/Calendrier/ConversionDateHeure.h"

#include "Objets/Calendrier/Calendrier.h"

#include <cmath>

namespace {
constexpr qint64 kMsParJour = qint64(kMillisecondesParJour);
}

TDateTime DateHeureLocale(const QDateTime& moment) {
    const double jours = double(QDateVersDate(moment.date()));
    const double fraction = double(moment.time().msecsSinceStartOfDay()) / kMillisecondesParJour;
    // A negative day count has the fraction taken away, so the fraction stays the time of day. Day
    // -2 at 06:00 gives -2.25, and trunc and fabs in DateTimeVersQDateTime read that back as day
    // -2, 06:00.
    return jours < 0 ? jours - fraction : jours + fraction;
}

QDateTime DateTimeVersQDateTime(TDateTime valeur) {
    const double jours = std::trunc(double(valeur));
    // A fraction that rounds up to a whole day stays on its own day.
    qint64 millisecondes = std::llround(std::fabs(double(valeur) - jours) * kMillisecondesParJour);
    if (millisecondes >= kMsParJour) millisecondes = kMsParJour - 1;
    return QDateTime(DateVersQDate(TDateTime(jours)), QTime::fromMSecsSinceStartOfDay(int(millisecondes)));
}

QString HeureEnChaine(TDateTime ADate) {
    return DateTimeVersQDateTime(ADate).time().toString(QStringLiteral("hh:mm:ss"));
}

QString DateHeureEnChaineCourte(TDateTime ADate) { return DateEnChaine(ADate) + u' ' + HeureEnChaine(ADate); }
