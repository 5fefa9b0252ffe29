#pragma once
// The relay's security level (1 to 4, 4 the strictest) applied to its
// server half's black-listing and presence limiter, by address only, as the
// relay's security parameters apply it.

#include "Communication/Securite/BlackListageClientServeur.h"
#include "Communication/Securite/LimitationDemandeDePresence.h"

void AppliquerNiveauSecurite(int niveau, TClassBlackListageClientServeur& blackListage,
                             TClassLimitationDemandeDePresence& limiteur);
