/*
 * Converts between the platform's day-count date-time and QDateTime to the millisecond; the time
 * of day comes from the fraction's absolute value.
 */
#include "Cadre/Formateurs/DateHeure.h"

#include "Objets/Calendrier/Calendrier.h"

#include <cmath>

namespace {
constexpr qint64 kMillisecondesParJour = 86400000;
}

QDateTime DateTimeVersQDateTime(TDateTime valeur) {
    const double jours = std::trunc(double(valeur));
    qint64 millisecondes = std::llround(std::fabs(double(valeur) - jours) * double(kMillisecondesParJour));
    // Rounding a fraction near 1 could give 86400000 ms, which is not a time of day; it is clamped
    // to 23:59:59.999.
    if (millisecondes >= kMillisecondesParJour) millisecondes = kMillisecondesParJour - 1;
    return QDateTime(DateVersQDate(TDateTime(jours)), QTime::fromMSecsSinceStartOfDay(int(millisecondes)));
}

TDateTime QDateTimeVersDateTime(const QDateTime& valeur) {
    const double jours = double(QDateVersDate(valeur.date()));
    const double fraction = double(valeur.time().msecsSinceStartOfDay()) / double(kMillisecondesParJour);
    // Negative days subtract the fraction, so -1.25 maps to day -1 at 06:00 and back.
    return jours < 0 ? jours - fraction : jours + fraction;
}
