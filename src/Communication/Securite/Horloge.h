#pragma once
// The clock of the guards of access. Delays are measured on a monotonic
// clock, which neither daylight saving nor a change of the machine's time
// moves; the local date and time only dates what is shown (displays, reports,
// journals, the end of a black-listing told to a peer). Tests give their own
// clock, so that no test of a delay sleeps.

#include "Plateforme/TypeInfo/DateTime.h"

#include <QDateTime>
#include <QString>

class IHorloge {
public:
    virtual ~IHorloge() = default;
    // The local date and time.
    virtual TDateTime Maintenant() const = 0;
    // Milliseconds since an origin of the clock's own; never goes back.
    virtual qint64 Monotone() const = 0;
};

// The machine's clock.
const IHorloge& HorlogeSysteme();

// A local date and time as the platform's date-time.
TDateTime DateHeureLocale(const QDateTime& moment);
// "hh:mm:ss", the long time format.
QString HeureEnChaine(TDateTime ADate);
// "dd/mm/yyyy hh:mm:ss", the short date and long time formats.
QString DateHeureEnChaineCourte(TDateTime ADate);

// A duration in days, as the platform's date-time counts them.
inline constexpr double kMillisecondesParJour = 86400000.0;
