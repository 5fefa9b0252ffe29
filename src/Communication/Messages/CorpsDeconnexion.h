#pragma once
// The body of CM_DECONNEXION: why the link ends and, for a black-listed
// address, when the black-listing ends (0 otherwise). CM_RECONNEXION has no body.

#include "Communication/Messages/CorpsMessage.h"
#include "Communication/Messages/GenresMessages.h"

#include <cstddef>

struct TypeCorpsDeconnexion : TCorpsFixe<TypeCorpsDeconnexion> {
    TypeModeDeconnexionApplicatif Cause = MDA_Aucun;  // then 7 reserved bytes
    TDateTime FinBlacklistage;

    void Verifier() const {
        CorpsMessage::VerifierDate(QStringLiteral("CM_DECONNEXION"), QStringLiteral("FinBlacklistage"),
                                   FinBlacklistage);
    }
};
static_assert(sizeof(TypeCorpsDeconnexion) == 16 && offsetof(TypeCorpsDeconnexion, FinBlacklistage) == 8);
ORVO_RECORD(TypeCorpsDeconnexion, ORVO_CHAMP(Cause), ORVO_CHAMP(FinBlacklistage))
static_assert(CorpsDeOrdre<TypeCorpsDeconnexion>(CM_DECONNEXION));
