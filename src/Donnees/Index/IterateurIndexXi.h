#pragma once
// Walks an index in order, and keeps walking when the table changes under it
// (through TIndexXi::Suivant):
//     TIterateurIndexXi it;
//     it.Initialiser(index);
//     while (it.MoveNext()) ... it.Numero() ...

#include "Donnees/Tables/IndexXi.h"

class TIndexComparaison_;

class TIterateurIndexXi {
public:
    // On rank 1 (number 0 for an empty index).
    void Initialiser(TIndexXi& index);
    // On the first rank whose key is not below the key over its first
    // nbChamps fields (0: all); true when that rank holds an equal key.
    bool InitialiserSurCle(TIndexComparaison_& index, const void* cle, qint32 nbChamps = 0);
    // False once past the end; the first call answers whether the starting
    // article exists.
    bool MoveNext();

    qint32 Rang() const { return FRang; }
    quint32 Numero() const { return FNumero; }

private:
    enum class TypeEtat : quint8 { NonCommence, EnCours, Termine };

    TypeEtat FEtat = TypeEtat::Termine;
    qint32 FRang = 0;
    quint32 FNumero = 0;
    TIndexXi* FIndex = nullptr;
};
