#pragma once
// A text message between users or from the server (the body of
// CM_ENVOYER_MESSAGE), 424 bytes. Laid out as its senders' compiler aligns
// it: the gaps are reserved bytes, written as zero.

#include "Communication/Messages/CorpsMessage.h"
#include "Communication/Messages/GenresMessages.h"
#include "Objets/Cryptographie/Cryptage.h"
#include "Objets/Types/ChainesCourtes.h"

#include <cstddef>

struct TypeMessageStr : TCorpsFixe<TypeMessageStr> {
    TypeGenreMessage Genre = GM_Libre;
    qint32 Emetteur = 0;
    qint32 Destinataire = 0;
    TypeLoginCrypte UtilisateurEmet;
    TypeLoginCrypte UtilisateurDest;
    TDateTime Heure;
    TypeChaineCourte255Ansi Msg;
    quint32 PrmCard1 = 0;

    void Verifier() const {
        CorpsMessage::VerifierDate(QStringLiteral("CM_ENVOYER_MESSAGE"), QStringLiteral("Heure"), Heure);
    }
};
static_assert(sizeof(TypeMessageStr) == 424 && offsetof(TypeMessageStr, Emetteur) == 4 &&
              offsetof(TypeMessageStr, Destinataire) == 8 && offsetof(TypeMessageStr, UtilisateurEmet) == 12 &&
              offsetof(TypeMessageStr, UtilisateurDest) == 80 && offsetof(TypeMessageStr, Heure) == 152 &&
              offsetof(TypeMessageStr, Msg) == 160 && offsetof(TypeMessageStr, PrmCard1) == 416);
ORVO_RECORD(TypeMessageStr, ORVO_CHAMP(Genre), ORVO_CHAMP(Emetteur), ORVO_CHAMP(Destinataire),
            ORVO_CHAMP(UtilisateurEmet), ORVO_CHAMP(UtilisateurDest), ORVO_CHAMP(Heure), ORVO_CHAMP(Msg),
            ORVO_CHAMP(PrmCard1))
static_assert(CorpsDeOrdre<TypeMessageStr>(CM_ENVOYER_MESSAGE));
