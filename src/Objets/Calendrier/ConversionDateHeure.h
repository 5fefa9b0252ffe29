#pragma once
// The platform's date-time (days since 30/12/1899, the fraction being the
// time of day) and Qt's local date and time, both ways, to the millisecond,
// and the texts the guards of access show (displays, reports, journals, the
// end of a black-listing told to a peer). Dates before 30/12/1899 keep the
// platform's rule: the fraction is the time of day whatever the sign of the
// whole days.

#include "Plateforme/TypeInfo/DateTime.h"

#include <QDateTime>
#include <QString>

// A duration in days, as the platform's date-time counts them.
inline constexpr double kMillisecondesParJour = 86400000.0;

// A local date and time as the platform's date-time.
TDateTime DateHeureLocale(const QDateTime& moment);
QDateTime DateTimeVersQDateTime(TDateTime valeur);

// "hh:mm:ss", the long time format.
QString HeureEnChaine(TDateTime ADate);
// "dd/mm/yyyy hh:mm:ss", the short date and long time formats.
QString DateHeureEnChaineCourte(TDateTime ADate);
