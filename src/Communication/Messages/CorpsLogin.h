#pragma once
// The bodies of the login: the request (CM_DEMANDER_LOGIN) names the server
// profile and the status asked for; the answer (CM_REPONDRE_LOGIN) the status
// granted and the outcome. CM_ANNULER_LOGIN has no body.

#include "Communication/Messages/CorpsMessage.h"
#include "Communication/Messages/GenresMessages.h"

#include <cstddef>

struct TypeCorpsDemanderLogin : TCorpsFixe<TypeCorpsDemanderLogin> {
    quint32 IdentProfilServeur = 0;
    TypeStatutConnection Statut = NonAutorise;  // then 3 reserved bytes
};
static_assert(sizeof(TypeCorpsDemanderLogin) == 8 && offsetof(TypeCorpsDemanderLogin, Statut) == 4);
ORVO_RECORD(TypeCorpsDemanderLogin, ORVO_CHAMP(IdentProfilServeur), ORVO_CHAMP(Statut))
static_assert(CorpsDeOrdre<TypeCorpsDemanderLogin>(CM_DEMANDER_LOGIN));

struct TypeCorpsRepondreLogin : TCorpsFixe<TypeCorpsRepondreLogin> {
    TypeStatutConnection Statut = NonAutorise;
    TypeResultatReponseLogin Resultat = LoginOk;
};
static_assert(sizeof(TypeCorpsRepondreLogin) == 2 && offsetof(TypeCorpsRepondreLogin, Resultat) == 1);
ORVO_RECORD(TypeCorpsRepondreLogin, ORVO_CHAMP(Statut), ORVO_CHAMP(Resultat))
static_assert(CorpsDeOrdre<TypeCorpsRepondreLogin>(CM_REPONDRE_LOGIN));
