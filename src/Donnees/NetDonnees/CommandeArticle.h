#pragma once
// What a network table needs of an article modification command to apply
// it: the kind of change, the article's network value and its ident. The
// command itself lives above the tables; a table reaches it through this
// view.

#include "Objets/ParametresInvocation/SerialisateurParametre.h"

struct ICommandeArticle : virtual IInterface {
    ORVO_GUID("{A5E86558-3717-4E26-B04A-0110A4938A37}")
    // 0 creation, 1 modification, 2 deletion.
    virtual qint32 Genre() = 0;
    // The container holding the article's network value; decoding errors
    // of a received command raise here or in Numero, whichever comes first.
    virtual TConteneurParametre& Conteneur() = 0;
    // The article's ident, the same in every copy of the base.
    virtual quint32 Numero() = 0;
};
