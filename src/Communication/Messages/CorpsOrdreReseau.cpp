/*
 * Writes and reads the two order envelopes, each a head record followed by the order's bytes.
 * AvecOrdre checks the total size, fills TailleOrdre and appends the order, while EcrireEntete
 * writes the head alone for a body sent as a stream. Both Lire methods go through LireDebut, which
 * cuts the given bytes to the body's size and hands them to LireEntete. LireEntete then points
 * Ordre into those bytes rather than copying them.
 */
#include "Communication/Messages/CorpsOrdreReseau.h"

namespace {

const QString kEnvoyer = QStringLiteral("CM_ENVOYER_OrdreReseau");
const QString kRepondre = QStringLiteral("CM_REPONDRE_OrdreReseau");

// The head, filled with the order's size, then the order's bytes.
template <class C, class E>
QByteArray AvecOrdre(const QString& corps, E& entete, QByteArrayView ordre) {
    // This check runs before the narrowing below. Since TailleMax is a quint32, any order size
    // that passes fits TailleOrdre without loss.
    CorpsMessage::VerifierTailleEcrite(corps, qint64(sizeof(E)) + ordre.size(), C::TailleMax());
    entete.TailleOrdre = quint32(ordre.size());
    QByteArray octets = EncoderEnregistrement(entete);
    octets.append(ordre);
    return octets;
}

// The head of a body of that size, its class name and its count checked,
// and the order's bytes among those given (all of them for a whole body).
template <class C, class E>
E LireEntete(const QString& corps, QByteArrayView octets, qint64 taille, QByteArrayView& ordre) {
    CorpsMessage::VerifierTaille(corps, taille, C::TailleMin(), C::TailleMax());
    // A start shorter than the head fails this second check, because TailleMin equals the head's
    // size. For example, a 100-byte start of a 290-byte body raises here even when the body's own
    // size is accepted.
    if (octets.size() < qsizetype(sizeof(E)))
        CorpsMessage::VerifierTaille(corps, octets.size(), C::TailleMin(), C::TailleMax());
    const E entete = CorpsMessage::Decoder<E>(octets);
    CorpsMessage::VerifierLongueur(corps, QStringLiteral("NomClasse"), entete.NomClasse.Valeur().FLongueur,
                                   TypeChaineCourte128::Capacite);
    ordre = octets.sliced(sizeof(E));
    // The count is checked against the whole body's size, not against the bytes given, so in a
    // stream Ordre may hold fewer bytes than TailleOrdre. For a 290-byte body, TailleOrdre must be
    // 13 however much of it has arrived.
    CorpsMessage::VerifierCompte(corps, QStringLiteral("TailleOrdre"), entete.TailleOrdre, taille - qint64(sizeof(E)));
    return entete;
}

}  // namespace

TypeEnteteEnvoyerOrdreReseau TypeCorpsEnvoyerOrdreReseau::Entete() const {
    TypeEnteteEnvoyerOrdreReseau entete;
    entete.Destination = Destination;
    entete.NomClasse.Definir(TypeChaineCourte128(NomClasse));
    entete.AutorisationsSpeciales = AutorisationsSpeciales;
    entete.IdentifiantInterlocuteur = IdentifiantInterlocuteur;
    return entete;
}

QByteArray TypeCorpsEnvoyerOrdreReseau::Ecrire() const {
    TypeEnteteEnvoyerOrdreReseau entete = Entete();
    return AvecOrdre<TypeCorpsEnvoyerOrdreReseau>(kEnvoyer, entete, Ordre);
}

QByteArray TypeCorpsEnvoyerOrdreReseau::EcrireEntete(quint32 tailleOrdre) const {
    TypeEnteteEnvoyerOrdreReseau entete = Entete();
    // Unlike Ecrire, this makes no size check: the caller's tailleOrdre is written as given.
    entete.TailleOrdre = tailleOrdre;
    return EncoderEnregistrement(entete);
}

TypeCorpsEnvoyerOrdreReseau TypeCorpsEnvoyerOrdreReseau::Lire(QByteArrayView corps) {
    return LireDebut(corps, corps.size());
}

TypeCorpsEnvoyerOrdreReseau TypeCorpsEnvoyerOrdreReseau::LireDebut(QByteArrayView debut, qint64 tailleCorps) {
    TypeCorpsEnvoyerOrdreReseau envoi;
    const auto entete = LireEntete<TypeCorpsEnvoyerOrdreReseau, TypeEnteteEnvoyerOrdreReseau>(
        kEnvoyer, debut.first(qMin<qsizetype>(debut.size(), tailleCorps)), tailleCorps, envoi.Ordre);
    envoi.Destination = entete.Destination;
    envoi.NomClasse = entete.NomClasse.Valeur().ToString();
    envoi.AutorisationsSpeciales = entete.AutorisationsSpeciales;
    envoi.IdentifiantInterlocuteur = entete.IdentifiantInterlocuteur;
    return envoi;
}

QByteArray TypeCorpsRepondreOrdreReseau::Ecrire() const {
    TypeEnteteRepondreOrdreReseau entete;
    entete.NomClasse.Definir(TypeChaineCourte128(NomClasse));
    return AvecOrdre<TypeCorpsRepondreOrdreReseau>(kRepondre, entete, Ordre);
}

TypeCorpsRepondreOrdreReseau TypeCorpsRepondreOrdreReseau::Lire(QByteArrayView corps) {
    return LireDebut(corps, corps.size());
}

TypeCorpsRepondreOrdreReseau TypeCorpsRepondreOrdreReseau::LireDebut(QByteArrayView debut, qint64 tailleCorps) {
    TypeCorpsRepondreOrdreReseau reponse;
    const auto entete = LireEntete<TypeCorpsRepondreOrdreReseau, TypeEnteteRepondreOrdreReseau>(
        kRepondre, debut.first(qMin<qsizetype>(debut.size(), tailleCorps)), tailleCorps, reponse.Ordre);
    reponse.NomClasse = entete.NomClasse.Valeur().ToString();
    return reponse;
}
