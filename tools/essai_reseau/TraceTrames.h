#pragma once
// One line on the output for each frame a component's transports decode or
// refuse as malformed:
//   trame tcp #3 CM_ENVOYER_OrdreReseau(0x...) 312 octets [chiffrée]
//   malformée tcp #3 : <raison>
// and, through TracerOrdre, one for each order a component receives:
//   ordre #3 TORDREECHO
// A component among several names itself by a prefix before each line.

#include "Communication/ClientServeur/ClientServeur.h"

void BrancherTraceTrames(THvClientServeur& composant, const QString& prefixe = {});
void TracerOrdre(qint32 ident, const QString& nomClasse);
// A line on the output, flushed at once (the tests read it as it comes).
void EcrireLigne(const QString& ligne);
