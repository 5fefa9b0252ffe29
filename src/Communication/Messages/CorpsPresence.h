#pragma once
// The body of CM_DEMANDER_PRESENCE, the UDP request by which a program looks
// for servers: its kind and its name cut to 10 characters. The answer,
// CM_SIGNALER_PRESENCE, has no body.

#include "Communication/Messages/CorpsMessage.h"
#include "Communication/Messages/GenresMessages.h"
#include "Objets/Types/ChainesCourtes.h"

#include <cstddef>

using TypeChaineCourte10Ansi = TypeChaineCourteAnsi<10>;
ORVO_RECORD_SANS_INFO(TypeChaineCourte10Ansi, ORVO_CHAMP(FLongueur), ORVO_CHAMP(FCaracteres))

struct TypeCorpsDemanderPresence : TCorpsFixe<TypeCorpsDemanderPresence> {
    // A TypeGenreProcess as sent; a kind this system does not know is read.
    quint8 GenreApplication = GP_Inconnu;
    TypeChaineCourte10Ansi NomApplication;

    void Verifier() const {
        CorpsMessage::VerifierLongueur(QStringLiteral("CM_DEMANDER_PRESENCE"), QStringLiteral("NomApplication"),
                                       NomApplication.FLongueur, NomApplication.Capacite);
    }
};
static_assert(sizeof(TypeCorpsDemanderPresence) == 12 && offsetof(TypeCorpsDemanderPresence, NomApplication) == 1);
ORVO_RECORD(TypeCorpsDemanderPresence, ORVO_CHAMP(GenreApplication), ORVO_CHAMP(NomApplication))
static_assert(CorpsDeOrdre<TypeCorpsDemanderPresence>(CM_DEMANDER_PRESENCE));
