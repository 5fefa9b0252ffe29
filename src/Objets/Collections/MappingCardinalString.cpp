/*
 * Steps the association iterator: reads the entry at the current rank in the chosen order, raising
 * ERangeError past either end.
 */
#include "Objets/Collections/MappingCardinalString.h"

#include "Plateforme/Rtl/Exceptions.h"

std::pair<quint32, QString> TIterateurMapping::Next() {
    std::pair<quint32, QString> association;
    if (!FMapping.EntreeAuRang(FRang, FOrdreValeurs, association.first, association.second))
        throw ERangeError(MessagesRtl::ErreurEtendue());
    // The rank moves by ±1 only after a successful read.
    FRang += FPas;
    return association;
}
