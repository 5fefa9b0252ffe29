#pragma once
// The bodies of the handshake: identification, then authentication. Each
// carries an enciphered envelope, as its bytes: enciphering and checking
// envelopes is the encipherment's work, and their contents are what its
// callers make of them (the 16 positions, the challenge, the scattered block,
// the session key text).

#include "Communication/Messages/CorpsMessage.h"
#include "Donnees/Utilisateurs/TypesUtilisateurs.h"
#include "Objets/Cryptographie/Cryptage.h"
#include "Objets/Types/ChainesCourtes.h"

#include <cstddef>

// CM_DEMANDER_IDENTIFICATION: the login mode, then the envelope of 16 positions
// under the two-part key text (72 bytes as this system writes it).
struct TypeCorpsDemanderIdentification : TTaillesOrdre<CM_DEMANDER_IDENTIFICATION> {
    quint8 ModeLogin = 0;
    QByteArray Enveloppe;

    QByteArray Ecrire() const;
    static TypeCorpsDemanderIdentification Lire(QByteArrayView corps);
};

#pragma pack(push, 1)
// The fixed head of CM_REPONDRE_IDENTIFICATION; the bytes it does not name
// are not read.
struct TypeEnteteRepondreIdentification {
    TypeGenreUtilisateur GenreUtilisateur = GU_SuperUtilisateur;
    quint8 NonLu1[3] = {};
    quint32 IdentUtilisateur = 0;
    TypeLoginCrypte Login;
    quint32 IdentEtendu = 0;
    quint8 Resultat = 0;  // 0: identified
    quint8 NonLu2 = 0;
};
#pragma pack(pop)
static_assert(sizeof(TypeEnteteRepondreIdentification) == 82 &&
              offsetof(TypeEnteteRepondreIdentification, IdentUtilisateur) == 4 &&
              offsetof(TypeEnteteRepondreIdentification, Login) == 8 &&
              offsetof(TypeEnteteRepondreIdentification, IdentEtendu) == 76 &&
              offsetof(TypeEnteteRepondreIdentification, Resultat) == 80);
ORVO_RECORD(TypeEnteteRepondreIdentification, ORVO_CHAMP(GenreUtilisateur), ORVO_CHAMP(IdentUtilisateur),
            ORVO_CHAMP(Login), ORVO_CHAMP(IdentEtendu), ORVO_CHAMP(Resultat))

// CM_REPONDRE_IDENTIFICATION, made by the data server: who was identified,
// then the envelope of a 16-byte challenge under the four-part key text (154
// bytes in all with a 72-byte envelope).
struct TypeCorpsRepondreIdentification : TTaillesOrdre<CM_REPONDRE_IDENTIFICATION> {
    TypeEnteteRepondreIdentification Entete;
    QByteArray Enveloppe;

    QByteArray Ecrire() const;
    static TypeCorpsRepondreIdentification Lire(QByteArrayView corps);
};

// CM_DEMANDER_AUTHENTIFICATION: the envelope of the scattered challenge and 16
// fresh random bytes under the four-part key text (104 bytes as this system
// writes it).
struct TypeCorpsDemanderAuthentification : TTaillesOrdre<CM_DEMANDER_AUTHENTIFICATION> {
    QByteArray Enveloppe;

    QByteArray Ecrire() const;
    static TypeCorpsDemanderAuthentification Lire(QByteArrayView corps);
};

#pragma pack(push, 1)
// The fixed head of CM_REPONDRE_AUTHENTIFICATION. The session key travels
// twice: in clear at CleSession (which the relay replaces before passing the
// answer to a client connected directly) and enciphered in the envelope that
// follows the head, whose size is TailleEnveloppe.
struct TypeEnteteRepondreAuthentification {
    quint8 Resultat = 0;  // 0: authenticated
    TypeGenreUtilisateur GenreUtilisateur = GU_SuperUtilisateur;
    quint8 NonLu1[2] = {};
    quint32 IdentUtilisateur = 0;
    quint32 IdentEtendu = 0;
    quint8 Transmis[32] = {};  // passed on unchanged
    TNonAligne<TypeChaineCourte60> CleSession;  // misaligned by the packing: reached by copy
    quint8 NonLu2[2] = {};
    quint32 TailleEnveloppe = 0;
};
#pragma pack(pop)
static_assert(sizeof(TypeEnteteRepondreAuthentification) == 172 &&
              offsetof(TypeEnteteRepondreAuthentification, GenreUtilisateur) == 1 &&
              offsetof(TypeEnteteRepondreAuthentification, IdentUtilisateur) == 4 &&
              offsetof(TypeEnteteRepondreAuthentification, IdentEtendu) == 8 &&
              offsetof(TypeEnteteRepondreAuthentification, Transmis) == 12 &&
              offsetof(TypeEnteteRepondreAuthentification, CleSession) == 44 &&
              offsetof(TypeEnteteRepondreAuthentification, TailleEnveloppe) == 168);
ORVO_RECORD(TypeEnteteRepondreAuthentification, ORVO_CHAMP(Resultat), ORVO_CHAMP(GenreUtilisateur),
            ORVO_CHAMP(IdentUtilisateur), ORVO_CHAMP(IdentEtendu), ORVO_CHAMP(Transmis), ORVO_CHAMP(CleSession),
            ORVO_CHAMP(TailleEnveloppe))

// CM_REPONDRE_AUTHENTIFICATION, made by the data server (340 bytes for a
// 60-character session key). Its envelope's size is written from Enveloppe
// (the head's TailleEnveloppe is ignored on writing); on reading it must
// announce exactly the bytes that follow the head.
struct TypeCorpsRepondreAuthentification : TTaillesOrdre<CM_REPONDRE_AUTHENTIFICATION> {
    TypeEnteteRepondreAuthentification Entete;
    QByteArray Enveloppe;

    QByteArray Ecrire() const;
    static TypeCorpsRepondreAuthentification Lire(QByteArrayView corps);
};
