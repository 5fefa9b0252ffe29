#pragma once
// The platform's date-time (days since 30/12/1899, the fraction being the
// time of day) and Qt's, both ways, to the millisecond. Dates before
// 30/12/1899 keep the platform's rule: the fraction is the time of day
// whatever the sign of the whole days.

#include "Plateforme/TypeInfo/DateTime.h"

#include <QDateTime>

QDateTime DateTimeVersQDateTime(TDateTime valeur);
TDateTime QDateTimeVersDateTime(const QDateTime& valeur);
