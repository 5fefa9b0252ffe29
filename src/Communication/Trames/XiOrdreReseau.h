#pragma once
// The table of the orders a transport receives: per order its code, name,
// accepted body sizes and handler, unique and sorted by code (unsigned).
// Sizes are capped at kTailleMaxTrame, so "no limit" (all ones) becomes it.

#include "Communication/Trames/ContexteReception.h"
#include "Communication/Trames/OrdresReseau.h"
#include "Donnees/Interlocuteurs/InfosEchange.h"
#include "Donnees/TablesTypees/XiTypee.h"

#include <QByteArrayView>
#include <QString>

// A handler: a function of an object (code and object), given the link's
// reception context, the message's addressing (its ident admitted), the
// order code and the body. Its answer
// true lets the receiver go on with the next frame already received; false
// stops the processing of the connection's bytes until more arrive.
struct TypeTraitementOrdre {
    using TCode = bool (*)(void* objet, const TypeContexteReception& contexte, const TypeInfosEchange& infosEchange,
                           quint32 ordreId, QByteArrayView parametre);
    void* Objet = nullptr;
    TCode Code = nullptr;

    explicit operator bool() const { return Code != nullptr; }
    bool operator()(const TypeContexteReception& contexte, const TypeInfosEchange& infosEchange, quint32 ordreId,
                    QByteArrayView parametre) const {
        return Code(Objet, contexte, infosEchange, ordreId, parametre);
    }

    // The method M of `objet`, which stays borrowed:
    //     TypeTraitementOrdre::De<&TTransport::TraiterHostRecu>(this)
    template <auto M, class C>
    static TypeTraitementOrdre De(C* objet) {
        return {objet, [](void* o, const TypeContexteReception& contexte, const TypeInfosEchange& infos, quint32 id,
                          QByteArrayView parametre) { return (static_cast<C*>(o)->*M)(contexte, infos, id, parametre); }};
    }
};
ORVO_TYPE_SANS_INFO(TypeTraitementOrdre)

struct TypeOrdreReseau {
    quint32 OrdreID = 0;
    QString Nom;
    quint32 TailleMin = 0;
    quint32 TailleMax = 0;
    TypeTraitementOrdre TraitementOrdre;
};
ORVO_RECORD(TypeOrdreReseau, ORVO_CHAMP(OrdreID), ORVO_CHAMP(Nom), ORVO_CHAMP(TailleMin), ORVO_CHAMP(TailleMax),
            ORVO_CHAMP(TraitementOrdre))

class TXiOrdreReseau : public TXi<TypeOrdreReseau> {
    ORVO_CLASSE(TXiOrdreReseau, TXi<TypeOrdreReseau>)
public:
    TXiOrdreReseau();

    // False when the code is already registered (the table keeps the first).
    bool Enregistrer(quint32 ordreId, const QString& nom, quint32 tailleMin, quint32 tailleMax,
                     TypeTraitementOrdre traitement);
    bool Chercher(quint32 ordreId, TypeOrdreReseau& ordre);
    // The stored entry, valid until the table changes; nullptr when none.
    const TypeOrdreReseau* Trouver(quint32 ordreId);
    // The registered name, or the code in hexadecimal ("%x").
    QString NomOrdre(quint32 ordreId);

private:
    TIndexComparaison_* FParCode;  // owned by the table
};
