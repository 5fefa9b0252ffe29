#pragma once
// The article: one record of a table, held with its number and its state in
// the table's transactions, in one element of the table's article allocator.
// The article descriptor is what the untyped table knows of the record type.

#include "Objets/Collections/AllocateurRawObjects.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <cstddef>
#include <type_traits>

// The head of every article; the record follows (TArticle<T>).
struct TArticleXi_ {
    // 0 for an ordinary live article; the mark of a transaction level
    // (created or saved in it, see InfosTransaction.h); EtatLibere for an
    // article created and deleted in the level still open;
    // EtatCreeValide for an article created in a level committed with no
    // enclosing level.
    qint32 FEtat;
    quint32 FNumero;

    static constexpr qint32 EtatLibere = -1;
    static constexpr qint32 EtatCreeValide = -2;
};

template <class T>
struct TArticle {
    TArticleXi_ FEntete;  // first: an article's address is its head's
    T FDonnees;
};

struct TDescripteurArticle {
    PTypeInfo TypeInfo = nullptr;  // of the record
    bool Gere = false;  // the record holds managed fields (strings, lists, references)
    qint32 PositionDonnees = 0;  // of the record inside the article
    qint32 TailleDonnees = 0;
    // Assignment of a whole record: deep for managed fields.
    void (*Copier)(const void* source, void* destination) = nullptr;
    // Gives a record the value of a new record (every field zero).
    void (*Effacer)(void* donnees) = nullptr;
    TClasseAllouee ClasseArticle{};  // articles and their saved copies
    TClasseAllouee ClasseDonnees{};  // scratch records
};

template <class T>
TDescripteurArticle DescripteurArticle() {
    static_assert(std::is_standard_layout_v<TArticle<T>>, "the record is reached at a fixed offset");
    TDescripteurArticle descripteur;
    descripteur.TypeInfo = ::TypeInfo<T>();
    descripteur.Gere = !std::is_trivially_copyable_v<T>;
    descripteur.PositionDonnees = qint32(offsetof(TArticle<T>, FDonnees));
    descripteur.TailleDonnees = qint32(sizeof(T));
    descripteur.Copier = [](const void* source, void* destination) {
        *static_cast<T*>(destination) = *static_cast<const T*>(source);
    };
    descripteur.Effacer = [](void* donnees) { *static_cast<T*>(donnees) = T(); };
    descripteur.ClasseArticle = ClasseAllouee<TArticle<T>>;
    descripteur.ClasseDonnees = ClasseAllouee<T>;
    return descripteur;
}
