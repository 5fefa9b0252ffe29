/*
 * Turns the four handshake bodies into bytes and back. Each writer checks the whole size against
 * its order's largest size before producing any byte; the two bodies that start with a head record
 * encode it through AvecEnveloppe and append the envelope after it. Each reader checks the body's
 * size first, then takes the head or the mode byte, and keeps every byte after it as the envelope.
 */
#include "Communication/Messages/CorpsIdentification.h"

namespace {

const QString kDemanderIdentification = QStringLiteral("CM_DEMANDER_IDENTIFICATION");
const QString kRepondreIdentification = QStringLiteral("CM_REPONDRE_IDENTIFICATION");
const QString kDemanderAuthentification = QStringLiteral("CM_DEMANDER_AUTHENTIFICATION");
const QString kRepondreAuthentification = QStringLiteral("CM_REPONDRE_AUTHENTIFICATION");

// A head record followed by an envelope, within the body's largest size.
template <class E>
QByteArray AvecEnveloppe(const QString& corps, const E& entete, const QByteArray& enveloppe, qint64 max) {
    CorpsMessage::VerifierTailleEcrite(corps, qint64(sizeof(E)) + enveloppe.size(), max);
    return EncoderEnregistrement(entete) + enveloppe;
}

// Each reader takes its head from a body that its smallest size holds.
static_assert(TypeCorpsDemanderIdentification::TailleMin() >= 1);
// Each Lire checks the size before decoding, so with these asserts an order-table change that
// lowers a minimum below the head's size fails the build. Without them, a reader could decode or
// slice past the body.
static_assert(TypeCorpsRepondreIdentification::TailleMin() >= sizeof(TypeEnteteRepondreIdentification));
static_assert(TypeCorpsRepondreAuthentification::TailleMin() >= sizeof(TypeEnteteRepondreAuthentification));

}  // namespace

QByteArray TypeCorpsDemanderIdentification::Ecrire() const {
    CorpsMessage::VerifierTailleEcrite(kDemanderIdentification, 1 + qint64(Enveloppe.size()), TailleMax());
    return QByteArray(1, char(ModeLogin)) + Enveloppe;
}

TypeCorpsDemanderIdentification TypeCorpsDemanderIdentification::Lire(QByteArrayView corps) {
    CorpsMessage::VerifierTaille(kDemanderIdentification, corps.size(), TailleMin(), TailleMax());
    TypeCorpsDemanderIdentification demande;
    // Index 0 exists because VerifierTaille refused any body below TailleMin, which is at least 1.
    // The envelope after it may be empty.
    demande.ModeLogin = quint8(corps[0]);
    demande.Enveloppe = corps.sliced(1).toByteArray();
    return demande;
}

QByteArray TypeCorpsRepondreIdentification::Ecrire() const {
    return AvecEnveloppe(kRepondreIdentification, Entete, Enveloppe, TailleMax());
}

TypeCorpsRepondreIdentification TypeCorpsRepondreIdentification::Lire(QByteArrayView corps) {
    CorpsMessage::VerifierTaille(kRepondreIdentification, corps.size(), TailleMin(), TailleMax());
    TypeCorpsRepondreIdentification reponse;
    reponse.Entete = CorpsMessage::Decoder<TypeEnteteRepondreIdentification>(corps);
    // This head carries no count, so the envelope is whatever follows its 82 bytes, bounded only
    // by the order's size range.
    reponse.Enveloppe = corps.sliced(sizeof(TypeEnteteRepondreIdentification)).toByteArray();
    return reponse;
}

QByteArray TypeCorpsDemanderAuthentification::Ecrire() const {
    CorpsMessage::VerifierTailleEcrite(kDemanderAuthentification, Enveloppe.size(), TailleMax());
    return Enveloppe;
}

TypeCorpsDemanderAuthentification TypeCorpsDemanderAuthentification::Lire(QByteArrayView corps) {
    CorpsMessage::VerifierTaille(kDemanderAuthentification, corps.size(), TailleMin(), TailleMax());
    TypeCorpsDemanderAuthentification demande;
    demande.Enveloppe = corps.toByteArray();
    return demande;
}

QByteArray TypeCorpsRepondreAuthentification::Ecrire() const {
    TypeEnteteRepondreAuthentification entete = Entete;
    // The count comes from Enveloppe and overrides whatever the caller left in Entete; only this
    // copy changes. The written head therefore always announces exactly the bytes appended after
    // it.
    entete.TailleEnveloppe = quint32(Enveloppe.size());
    return AvecEnveloppe(kRepondreAuthentification, entete, Enveloppe, TailleMax());
}

TypeCorpsRepondreAuthentification TypeCorpsRepondreAuthentification::Lire(QByteArrayView corps) {
    CorpsMessage::VerifierTaille(kRepondreAuthentification, corps.size(), TailleMin(), TailleMax());
    TypeCorpsRepondreAuthentification reponse;
    reponse.Entete = CorpsMessage::Decoder<TypeEnteteRepondreAuthentification>(corps);
    // These are the bytes after the 172-byte head: in a 340-byte body 168 follow, and
    // TailleEnveloppe must be exactly 168 or the body is refused.
    const qint64 suivent = corps.size() - qint64(sizeof(TypeEnteteRepondreAuthentification));
    CorpsMessage::VerifierCompte(kRepondreAuthentification, QStringLiteral("TailleEnveloppe"),
                                 reponse.Entete.TailleEnveloppe, suivent);
    CorpsMessage::VerifierLongueur(kRepondreAuthentification, QStringLiteral("CleSession"),
                                   reponse.Entete.CleSession.Valeur().FLongueur, TypeChaineCourte60::Capacite);
    // The envelope is copied out only after both checks have passed, so a refused body yields
    // nothing.
    reponse.Enveloppe = corps.sliced(sizeof(TypeEnteteRepondreAuthentification)).toByteArray();
    return reponse;
}
