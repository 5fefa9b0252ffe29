#include "Communication/Messages/CorpsOrdreReseau.h"

namespace {

const QString kEnvoyer = QStringLiteral("CM_ENVOYER_OrdreReseau");
const QString kRepondre = QStringLiteral("CM_REPONDRE_OrdreReseau");

// The head, filled with the order's size, then the order's bytes.
template <class C, class E>
QByteArray AvecOrdre(const QString& corps, E& entete, QByteArrayView ordre) {
    CorpsMessage::VerifierTailleEcrite(corps, qint64(sizeof(E)) + ordre.size(), C::TailleMax());
    entete.TailleOrdre = quint32(ordre.size());
    QByteArray octets = EncoderEnregistrement(entete);
    octets.append(ordre);
    return octets;
}

// The head of a body, its class name and its count checked, and the order's bytes.
template <class C, class E>
E LireEntete(const QString& corps, QByteArrayView octets, QByteArrayView& ordre) {
    CorpsMessage::VerifierTaille(corps, octets.size(), C::TailleMin(), C::TailleMax());
    const E entete = CorpsMessage::Decoder<E>(octets);
    CorpsMessage::VerifierLongueur(corps, QStringLiteral("NomClasse"), entete.NomClasse.Valeur().FLongueur,
                                   TypeChaineCourte128::Capacite);
    ordre = octets.sliced(sizeof(E));
    CorpsMessage::VerifierCompte(corps, QStringLiteral("TailleOrdre"), entete.TailleOrdre, ordre.size());
    return entete;
}

}  // namespace

QByteArray TypeCorpsEnvoyerOrdreReseau::Ecrire() const {
    TypeEnteteEnvoyerOrdreReseau entete;
    entete.Destination = Destination;
    entete.NomClasse.Definir(TypeChaineCourte128(NomClasse));
    entete.AutorisationsSpeciales = AutorisationsSpeciales;
    entete.IdentifiantInterlocuteur = IdentifiantInterlocuteur;
    return AvecOrdre<TypeCorpsEnvoyerOrdreReseau>(kEnvoyer, entete, Ordre);
}

TypeCorpsEnvoyerOrdreReseau TypeCorpsEnvoyerOrdreReseau::Lire(QByteArrayView corps) {
    TypeCorpsEnvoyerOrdreReseau envoi;
    const auto entete = LireEntete<TypeCorpsEnvoyerOrdreReseau, TypeEnteteEnvoyerOrdreReseau>(kEnvoyer, corps, envoi.Ordre);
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
    TypeCorpsRepondreOrdreReseau reponse;
    const auto entete = LireEntete<TypeCorpsRepondreOrdreReseau, TypeEnteteRepondreOrdreReseau>(kRepondre, corps, reponse.Ordre);
    reponse.NomClasse = entete.NomClasse.Valeur().ToString();
    return reponse;
}
