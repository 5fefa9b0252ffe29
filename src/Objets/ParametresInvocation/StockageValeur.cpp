/*
 * Allocates and releases the block of a TStockageValeur. Allouer builds each value in place with
 * the type's Construire, and Liberer destroys them in reverse order before resetting to empty.
 */
#include "Objets/ParametresInvocation/StockageValeur.h"

void TStockageValeur::Allouer(PTypeInfo type, qint32 tailleSansType, qint32 nombre) {
    Liberer();
    const qint32 taille = type ? type->Taille : tailleSansType;
    // A negative count becomes 0, and the block always has at least one byte, e.g. taille 0 and
    // nombre 0 give 1 byte, so FOctets is never null after Allouer.
    const qint32 n = qMax(nombre, 0);
    // Zeroed: raw values start at 0, and so does what a type builds in place.
    FOctets.reset(new std::byte[size_t(qMax(taille, 1)) * size_t(qMax(n, 1))]());
    FType = type;
    FTaille = taille;
    FNombre = n;
    if (FType && FType->Operations.Construire)
        for (qint32 i = 0; i < FNombre; ++i) FType->Operations.Construire(Adresse(i));
}

void TStockageValeur::Liberer() {
    if (FType && FType->Operations.Detruire)
        for (qint32 i = FNombre - 1; i >= 0; --i) FType->Operations.Detruire(Adresse(i));
    FOctets.reset();
    FType = nullptr;
    FTaille = 0;
    FNombre = 0;
}
