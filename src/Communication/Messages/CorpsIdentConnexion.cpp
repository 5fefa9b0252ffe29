#include "Communication/Messages/CorpsIdentConnexion.h"

namespace {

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

}  // namespace

ORVO_RECORD(TypeDemandeIdentConnexionCourte, ORVO_CHAMP(IdentClient))
ORVO_RECORD(TypeDemandeIdentConnexionAvecAdresse, ORVO_CHAMP(IdentClient), ORVO_CHAMP(Adresse))

QByteArray TypeCorpsDemanderIdentConnexion::Ecrire() const {
    if (!AvecAdresse) return EncoderEnregistrement(TypeDemandeIdentConnexionCourte{IdentClient});
    return EncoderEnregistrement(TypeDemandeIdentConnexionAvecAdresse{IdentClient, Adresse});
}

TypeCorpsDemanderIdentConnexion TypeCorpsDemanderIdentConnexion::Lire(QByteArrayView corps) {
    TypeCorpsDemanderIdentConnexion demande;
    if (corps.size() == qsizetype(sizeof(TypeDemandeIdentConnexionAvecAdresse))) {
        const auto forme = CorpsMessage::Decoder<TypeDemandeIdentConnexionAvecAdresse>(corps);
        demande.IdentClient = forme.IdentClient;
        demande.AvecAdresse = true;
        demande.Adresse = forme.Adresse;
    } else if (corps.size() == qsizetype(sizeof(TypeDemandeIdentConnexionCourte))) {
        demande.IdentClient = CorpsMessage::Decoder<TypeDemandeIdentConnexionCourte>(corps).IdentClient;
    } else {
        CorpsMessage::RefuserForme(QStringLiteral("CM_DEMANDER_IDENT_CONNEXION"), corps.size());
    }
    return demande;
}
