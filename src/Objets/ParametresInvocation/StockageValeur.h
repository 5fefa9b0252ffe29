#pragma once
// Storage of its own for values of a described C++ type: a container's value,
// or the elements of an open array read from a stream. The values are built
// with the type's default and destroyed with the storage; without a type the
// storage is zeroed bytes.

#include "Plateforme/TypeInfo/TypeInfo.h"

#include <cstddef>
#include <memory>

class TStockageValeur {
public:
    TStockageValeur() = default;
    // `nombre` values of the type (of `tailleSansType` bytes each without one).
    TStockageValeur(PTypeInfo type, qint32 tailleSansType = 0, qint32 nombre = 1) {
        Allouer(type, tailleSansType, nombre);
    }
    ~TStockageValeur() { Liberer(); }
    TStockageValeur(const TStockageValeur&) = delete;
    TStockageValeur& operator=(const TStockageValeur&) = delete;

    // Destroys what it held first.
    void Allouer(PTypeInfo type, qint32 tailleSansType, qint32 nombre);
    void Liberer();

    void* Adresse(qint32 indice = 0) const { return FOctets.get() + qsizetype(indice) * FTaille; }
    qint32 Nombre() const { return FNombre; }

private:
    PTypeInfo FType = nullptr;
    qint32 FTaille = 0;
    qint32 FNombre = 0;
    std::unique_ptr<std::byte[]> FOctets;  // aligned for any type (operator new[])
};
