/*
 * Computes the doubling wait after refusals: 5000 ms for the first, capped at 300000 ms.
 */
#include "Relais/ModuleClient/RefusLogin.h"

qint64 TRefusLogin::Attente() const {
    qint64 attente = kPremiereAttenteMs;
    for (qint32 i = 1; i < FRefus && attente < kAttenteMaxMs; ++i) attente *= 2;
    return qMin(attente, kAttenteMaxMs);
}
