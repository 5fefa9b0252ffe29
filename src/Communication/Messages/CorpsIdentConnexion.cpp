/*
 * Encodes and decodes the CM_DEMANDER_IDENT_CONNEXION body in its two wire forms. The form is
 * chosen by AvecAdresse on write and by the body's exact size on read. It also converts between
 * the travelling socket address and sockaddr_in.
 */
#include "Communication/Messages/CorpsIdentConnexion.h"

#include <cstring>

namespace {

// Wire layouts for the two forms, each field encoded through its ORVO_RECORD description.
struct TypeDemandeIdentConnexionCourte {
    qint32 IdentClient = 0;
};
struct TypeDemandeIdentConnexionAvecAdresse {
    qint32 IdentClient = 0;
    TypeAdresseSocket Adresse;
};
static_assert(sizeof(TypeDemandeIdentConnexionCourte) == 4);
static_assert(sizeof(TypeDemandeIdentConnexionAvecAdresse) == 20 &&
              offsetof(TypeDemandeIdentConnexionAvecAdresse, Adresse) == 4);
// The two forms are the order's smallest and largest bodies.
static_assert(sizeof(TypeDemandeIdentConnexionCourte) == TypeCorpsDemanderIdentConnexion::TailleMin() &&
              sizeof(TypeDemandeIdentConnexionAvecAdresse) == TypeCorpsDemanderIdentConnexion::TailleMax());

}  // namespace

ORVO_RECORD(TypeDemandeIdentConnexionCourte, ORVO_CHAMP(IdentClient))
ORVO_RECORD(TypeDemandeIdentConnexionAvecAdresse, ORVO_CHAMP(IdentClient), ORVO_CHAMP(Adresse))

// Port and address are in network order on both sides: their bytes move as they are.
TypeAdresseSocket TypeAdresseSocket::Depuis(const sockaddr_in& adresse) {
    TypeAdresseSocket resultat;
    // The family is narrowed to 16 bits; the Zero bytes keep their default of zero.
    resultat.Famille = quint16(adresse.sin_family);
    std::memcpy(resultat.Port, &adresse.sin_port, sizeof resultat.Port);
    std::memcpy(resultat.Adresse, &adresse.sin_addr.s_addr, sizeof resultat.Adresse);
    return resultat;
}

sockaddr_in TypeAdresseSocket::EnSockAddrIn() const {
    sockaddr_in adresse;
    // Zeroed first so that sin_zero and any other bytes not copied are zero.
    std::memset(&adresse, 0, sizeof adresse);
    adresse.sin_family = sa_family_t(Famille);
    std::memcpy(&adresse.sin_port, Port, sizeof Port);
    std::memcpy(&adresse.sin_addr.s_addr, Adresse, sizeof Adresse);
    return adresse;
}

QByteArray TypeCorpsDemanderIdentConnexion::Ecrire() const {
    // Without an address only the 4-byte form is written, even when Adresse holds a value.
    if (!AvecAdresse) return EncoderEnregistrement(TypeDemandeIdentConnexionCourte{IdentClient});
    return EncoderEnregistrement(TypeDemandeIdentConnexionAvecAdresse{IdentClient, Adresse});
}

TypeCorpsDemanderIdentConnexion TypeCorpsDemanderIdentConnexion::Lire(QByteArrayView corps) {
    TypeCorpsDemanderIdentConnexion demande;
    // Only the exact sizes are accepted: 20 bytes reads the ident and address, 4 bytes reads the
    // ident and leaves AvecAdresse false and Adresse all zero.
    if (corps.size() == qsizetype(sizeof(TypeDemandeIdentConnexionAvecAdresse))) {
        const auto forme = CorpsMessage::Decoder<TypeDemandeIdentConnexionAvecAdresse>(corps);
        demande.IdentClient = forme.IdentClient;
        demande.AvecAdresse = true;
        demande.Adresse = forme.Adresse;
    } else if (corps.size() == qsizetype(sizeof(TypeDemandeIdentConnexionCourte))) {
        demande.IdentClient = CorpsMessage::Decoder<TypeDemandeIdentConnexionCourte>(corps).IdentClient;
    } else {
        // Any other size, such as 12 bytes, is refused; if RefuserForme returns, the default
        // request is returned.
        CorpsMessage::RefuserForme(QStringLiteral("CM_DEMANDER_IDENT_CONNEXION"), corps.size());
    }
    return demande;
}
