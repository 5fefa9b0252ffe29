#pragma once
// The local date and time as the guards of access keep and show them
// (displays, reports, journals, the end of a black-listing told to a peer).

#include "Plateforme/TypeInfo/DateTime.h"

#include <QDateTime>
#include <QString>

// A local date and time as the platform's date-time.
TDateTime DateHeureLocale(const QDateTime& moment);
// "hh:mm:ss", the long time format.
QString HeureEnChaine(TDateTime ADate);
// "dd/mm/yyyy hh:mm:ss", the short date and long time formats.
QString DateHeureEnChaineCourte(TDateTime ADate);

// A duration in days, as the platform's date-time counts them.
inline constexpr double kMillisecondesParJour = 86400000.0;
