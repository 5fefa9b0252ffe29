#pragma once
// The envelopes of network orders: a request (CM_ENVOYER_OrdreReseau) names
// its destination, the order's class (a short string of 128 UTF-16 units),
// its rights and the party that executes it; a reply
// (CM_REPONDRE_OrdreReseau) names the class only. Each ends with the count n
// and the n bytes of the order in its binary form, which must be exactly
// the rest of the body. CM_REPONDRE_ORDRE_UTIL answers a user order.
// CM_DEBUT_REQUETE and CM_FIN_REQUETE have no body.
//
// The order's bytes are a view: into the body read, or over the bytes to
// write; a view read lives no longer than the body it was read from.

#include "Communication/Messages/CorpsMessage.h"
#include "Objets/Parametres/InfosEchange.h"
#include "Objets/Types/ChainesCourtes.h"

#include <cstddef>

#pragma pack(push, 1)
struct TypeEnteteEnvoyerOrdreReseau {
    quint8 Reserve[2] = {};
    TypeInfosEchange Destination;
    TNonAligne<TypeChaineCourte128> NomClasse;  // misaligned by the packing: reached by copy
    qint32 AutorisationsSpeciales = 0;
    qint32 IdentifiantInterlocuteur = 0;
    quint32 TailleOrdre = 0;
};
struct TypeEnteteRepondreOrdreReseau {
    TNonAligne<TypeChaineCourte128> NomClasse;
    quint32 TailleOrdre = 0;
};
#pragma pack(pop)
static_assert(sizeof(TypeEnteteEnvoyerOrdreReseau) == 277 &&
              offsetof(TypeEnteteEnvoyerOrdreReseau, Destination) == 2 &&
              offsetof(TypeEnteteEnvoyerOrdreReseau, NomClasse) == 7 &&
              offsetof(TypeEnteteEnvoyerOrdreReseau, AutorisationsSpeciales) == 265 &&
              offsetof(TypeEnteteEnvoyerOrdreReseau, IdentifiantInterlocuteur) == 269 &&
              offsetof(TypeEnteteEnvoyerOrdreReseau, TailleOrdre) == 273);
ORVO_RECORD(TypeEnteteEnvoyerOrdreReseau, ORVO_CHAMP(Destination), ORVO_CHAMP(NomClasse),
            ORVO_CHAMP(AutorisationsSpeciales), ORVO_CHAMP(IdentifiantInterlocuteur), ORVO_CHAMP(TailleOrdre))
static_assert(sizeof(TypeEnteteRepondreOrdreReseau) == 262 &&
              offsetof(TypeEnteteRepondreOrdreReseau, TailleOrdre) == 258);
ORVO_RECORD(TypeEnteteRepondreOrdreReseau, ORVO_CHAMP(NomClasse), ORVO_CHAMP(TailleOrdre))

// An order on its way, the one value its road carries from the transport
// that reads it to the one that sends it on.
struct TypeCorpsEnvoyerOrdreReseau : TTaillesOrdre<CM_ENVOYER_OrdreReseau> {
    // Received, the transport puts there the frame head's destination as it
    // admitted it (for a server, the sending connection's ident): the body's
    // own is read but never trusted.
    TypeInfosEchange Destination;
    QString NomClasse;  // cut to 128 units when written
    qint32 AutorisationsSpeciales = 0;
    qint32 IdentifiantInterlocuteur = 0;
    QByteArrayView Ordre;  // the request form

    QByteArray Ecrire() const;
    static TypeCorpsEnvoyerOrdreReseau Lire(QByteArrayView corps);
    // The first bytes of a body of that size: its head checked as Lire
    // checks it, Ordre the order's bytes among them. A body passed on as a
    // stream is read so, and its head written again by EcrireEntete
    // (Ecrire's first bytes, for an order of that size).
    static TypeCorpsEnvoyerOrdreReseau LireDebut(QByteArrayView debut, qint64 tailleCorps);
    QByteArray EcrireEntete(quint32 tailleOrdre) const;

private:
    TypeEnteteEnvoyerOrdreReseau Entete() const;
};

struct TypeCorpsRepondreOrdreReseau : TTaillesOrdre<CM_REPONDRE_OrdreReseau> {
    QString NomClasse;  // cut to 128 units when written
    QByteArrayView Ordre;  // the reply form

    QByteArray Ecrire() const;
    static TypeCorpsRepondreOrdreReseau Lire(QByteArrayView corps);
    // From the body's first bytes: the head checked against the body's
    // size, and the reply's bytes among those given.
    static TypeCorpsRepondreOrdreReseau LireDebut(QByteArrayView debut, qint64 tailleCorps);
};

// The smallest body of each is its head, carrying an empty order.
static_assert(TypeCorpsEnvoyerOrdreReseau::TailleMin() == sizeof(TypeEnteteEnvoyerOrdreReseau));
static_assert(TypeCorpsRepondreOrdreReseau::TailleMin() == sizeof(TypeEnteteRepondreOrdreReseau));

#pragma pack(push, 1)
struct TypeCorpsRepondreOrdreUtil : TCorpsFixe<TypeCorpsRepondreOrdreUtil> {
    quint8 Code = 0;
    quint32 Valeur = 0;
};
#pragma pack(pop)
static_assert(sizeof(TypeCorpsRepondreOrdreUtil) == 5 && offsetof(TypeCorpsRepondreOrdreUtil, Valeur) == 1);
ORVO_RECORD(TypeCorpsRepondreOrdreUtil, ORVO_CHAMP(Code), ORVO_CHAMP(Valeur))
static_assert(CorpsDeOrdre<TypeCorpsRepondreOrdreUtil>(CM_REPONDRE_ORDRE_UTIL));
