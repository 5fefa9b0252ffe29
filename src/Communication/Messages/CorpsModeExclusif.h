#pragma once
// The bodies of the exclusive mode. The relay passes requests and answers
// through and the data server decides, so the values of the requests and
// answers are carried as they come.

#include "Communication/Messages/CorpsMessage.h"
#include "Communication/Messages/GenresMessages.h"

#include <cstddef>

// CM_DEMANDER_MODE_EXCLUSIF (the value asked for), CM_REPONDRE_DEM_MODE_EXCLUSIF
// and CM_REPONDRE_LIB_MODE_EXCLUSIF (the answer).
struct TypeCorpsValeurModeExclusif : TCorpsFixe<TypeCorpsValeurModeExclusif> {
    quint8 Valeur = 0;
};
static_assert(sizeof(TypeCorpsValeurModeExclusif) == 1);
ORVO_RECORD(TypeCorpsValeurModeExclusif, ORVO_CHAMP(Valeur))
static_assert(CorpsDeOrdre<TypeCorpsValeurModeExclusif>(CM_DEMANDER_MODE_EXCLUSIF));
static_assert(CorpsDeOrdre<TypeCorpsValeurModeExclusif>(CM_REPONDRE_DEM_MODE_EXCLUSIF));
static_assert(CorpsDeOrdre<TypeCorpsValeurModeExclusif>(CM_REPONDRE_LIB_MODE_EXCLUSIF));

// CM_QUITTER_MODE_EXCLUSIF: two values, passed on in their order.
struct TypeCorpsQuitterModeExclusif : TCorpsFixe<TypeCorpsQuitterModeExclusif> {
    quint8 Valeur = 0;
    quint8 SecondeValeur = 0;
};
static_assert(sizeof(TypeCorpsQuitterModeExclusif) == 2 && offsetof(TypeCorpsQuitterModeExclusif, SecondeValeur) == 1);
ORVO_RECORD(TypeCorpsQuitterModeExclusif, ORVO_CHAMP(Valeur), ORVO_CHAMP(SecondeValeur))
static_assert(CorpsDeOrdre<TypeCorpsQuitterModeExclusif>(CM_QUITTER_MODE_EXCLUSIF));

// CM_MODE_EXCLUSIF_MODIFIE: whose mode changed (GP_Serveur: the server's,
// GP_Client: one client's), to what, and on whose request.
struct TypeCorpsModeExclusifModifie : TCorpsFixe<TypeCorpsModeExclusifModifie> {
    TypeGenreProcess Genre = GP_Inconnu;
    bool Valeur = false;
    bool Validation = false;
    TypeActionExclusive Action = AE_ChangementManuelMode;
    qint32 IdentDemandeur = 0;
};
static_assert(sizeof(TypeCorpsModeExclusifModifie) == 8 && offsetof(TypeCorpsModeExclusifModifie, Validation) == 2 &&
              offsetof(TypeCorpsModeExclusifModifie, Action) == 3 &&
              offsetof(TypeCorpsModeExclusifModifie, IdentDemandeur) == 4);
ORVO_RECORD(TypeCorpsModeExclusifModifie, ORVO_CHAMP(Genre), ORVO_CHAMP(Valeur), ORVO_CHAMP(Validation),
            ORVO_CHAMP(Action), ORVO_CHAMP(IdentDemandeur))
static_assert(CorpsDeOrdre<TypeCorpsModeExclusifModifie>(CM_MODE_EXCLUSIF_MODIFIE));

// CM_VERROU_MODE_EXCLUSIF_MODIFIE: whose lock changed, and to what.
struct TypeCorpsVerrouModeExclusifModifie : TCorpsFixe<TypeCorpsVerrouModeExclusifModifie> {
    TypeGenreProcess Genre = GP_Inconnu;
    bool Valeur = false;
};
static_assert(sizeof(TypeCorpsVerrouModeExclusifModifie) == 2 &&
              offsetof(TypeCorpsVerrouModeExclusifModifie, Valeur) == 1);
ORVO_RECORD(TypeCorpsVerrouModeExclusifModifie, ORVO_CHAMP(Genre), ORVO_CHAMP(Valeur))
static_assert(CorpsDeOrdre<TypeCorpsVerrouModeExclusifModifie>(CM_VERROU_MODE_EXCLUSIF_MODIFIE));
