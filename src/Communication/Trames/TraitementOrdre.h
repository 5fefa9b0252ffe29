#pragma once
// An entry of the order table: its code, name, accepted body sizes and
// handler. The codec reads entries; the table that keeps them is a record
// table (XiOrdreReseau.h).

#include "Communication/Trames/ContexteReception.h"
#include "Objets/Parametres/InfosEchange.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QByteArrayView>
#include <QString>
#include <netinet/in.h>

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
