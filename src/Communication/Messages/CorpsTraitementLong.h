#pragma once
// The bodies of the long processing: a client starts or ends one
// (CM_ENVOYER_TRAITEMENT_LONG), the server answers with the value granted
// (CM_REPONDRE_TRAITEMENT_LONG, 0 when refused) and announces its global state
// (CM_TRAITEMENT_LONG_MODIFIE, with InfosDemandeur empty).

#include "Communication/Messages/CorpsMessage.h"
#include "Objets/Types/ChainesCourtes.h"

#include <cstddef>

#pragma pack(push, 1)
struct TypeEtatTraitementLong : TCorpsFixe<TypeEtatTraitementLong> {
    bool Active = false;
    TNonAligne<TypeChaineCourte200> InfosDemandeur;  // misaligned by the packing: reached by copy

    void Verifier() const {
        CorpsMessage::VerifierLongueur(QStringLiteral("TypeEtatTraitementLong"), QStringLiteral("InfosDemandeur"),
                                       InfosDemandeur.Valeur().FLongueur, TypeChaineCourte200::Capacite);
    }
};
#pragma pack(pop)
static_assert(sizeof(TypeEtatTraitementLong) == 403 && offsetof(TypeEtatTraitementLong, InfosDemandeur) == 1);
ORVO_RECORD(TypeEtatTraitementLong, ORVO_CHAMP(Active), ORVO_CHAMP(InfosDemandeur))
static_assert(CorpsDeOrdre<TypeEtatTraitementLong>(CM_ENVOYER_TRAITEMENT_LONG));
static_assert(CorpsDeOrdre<TypeEtatTraitementLong>(CM_TRAITEMENT_LONG_MODIFIE));

struct TypeCorpsRepondreTraitementLong : TCorpsFixe<TypeCorpsRepondreTraitementLong> {
    quint8 Accorde = 0;
};
static_assert(sizeof(TypeCorpsRepondreTraitementLong) == 1);
ORVO_RECORD(TypeCorpsRepondreTraitementLong, ORVO_CHAMP(Accorde))
static_assert(CorpsDeOrdre<TypeCorpsRepondreTraitementLong>(CM_REPONDRE_TRAITEMENT_LONG));
