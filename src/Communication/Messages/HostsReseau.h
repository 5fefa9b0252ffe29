#pragma once
// Host records: what a program says of itself when a link opens (the body of
// CM_ENVOYER_HOST). A client-side program sends TypeEnvoiHostClient; a
// server-side program TypeEnvoiHostServeur. Older peers send shorter forms,
// which are still read: every form of a server's record is brought to the
// 402-byte record by ConvertirHostServeur, fields absent from a form being
// zero or empty.

#include "Communication/Messages/CorpsMessage.h"
#include "Communication/Messages/GenresMessages.h"
#include "Objets/Types/ChainesCourtes.h"

#include <cstddef>

#pragma pack(push, 1)

// The host record of a client-side program, 305 bytes. The packing
// misaligns the version records, which are therefore reached by copy
// (Valeur(), Definir()).
struct TypeEnvoiHostClient {
    // A TypeGenreProcess as sent: a kind this system does not know is read,
    // and refused by the privilege check of the program kinds.
    quint8 Genre = GP_Inconnu;
    TypeChaineCourte31Ansi Host;
    TNonAligne<TypeNetVersion> Version;
};

// The host record of a server-side program, 402 bytes.
struct TypeEnvoiHostServeur {
    TypeChaineCourte50Ansi NomFichier;
    TypeChaineCourte31Ansi Host;  // the sender's machine name
    quint16 PortTCP = 0;
    TNonAligne<TypeNetVersion> VersionBase;
    quint32 IdentProfilServeur = 0;
    TypeChaineCourte40Ansi IdentifiantBase;
};

#pragma pack(pop)

static_assert(sizeof(TypeEnvoiHostClient) == 305 && offsetof(TypeEnvoiHostClient, Host) == 1 &&
              offsetof(TypeEnvoiHostClient, Version) == 33);
ORVO_RECORD(TypeEnvoiHostClient, ORVO_CHAMP(Genre), ORVO_CHAMP(Host), ORVO_CHAMP(Version))

static_assert(sizeof(TypeEnvoiHostServeur) == 402 && offsetof(TypeEnvoiHostServeur, Host) == 51 &&
              offsetof(TypeEnvoiHostServeur, PortTCP) == 83 && offsetof(TypeEnvoiHostServeur, VersionBase) == 85 &&
              offsetof(TypeEnvoiHostServeur, IdentProfilServeur) == 357 &&
              offsetof(TypeEnvoiHostServeur, IdentifiantBase) == 361);
ORVO_RECORD(TypeEnvoiHostServeur, ORVO_CHAMP(NomFichier), ORVO_CHAMP(Host), ORVO_CHAMP(PortTCP),
            ORVO_CHAMP(VersionBase), ORVO_CHAMP(IdentProfilServeur), ORVO_CHAMP(IdentifiantBase))

// The body of CM_ENVOYER_HOST.
struct CorpsEnvoyerHost : TTaillesOrdre<CM_ENVOYER_HOST> {
    // The forms written: the client's record (305 bytes), the server's (402
    // bytes) and the server's answer to a client that sent the older 53-byte
    // form (109 bytes: the version's name does not travel).
    static QByteArray EcrireClient(const TypeEnvoiHostClient& host);
    static QByteArray EcrireServeur(const TypeEnvoiHostServeur& host);
    static QByteArray EcrireServeurAncien(const TypeEnvoiHostServeur& host);

    // A client's record of 305 or 53 bytes (the latter with an unnamed
    // version); any other size is malformed.
    static bool EstFormeClient(qsizetype taille);
    // A server's record of 402, 361, 360, 109 or 108 bytes.
    static bool EstFormeServeur(qsizetype taille);
    static TypeEnvoiHostClient LireClient(QByteArrayView corps);
};

// A server's record of 402, 361, 360, 109 or 108 bytes as the 402-byte
// record; any other size gives the empty record. A known form whose short
// strings announce more than their capacity is malformed.
TypeEnvoiHostServeur ConvertirHostServeur(QByteArrayView corps);
