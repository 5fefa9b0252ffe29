/*
 * The untyped half of the transactional arrays: reallocation and growth helpers for the template,
 * and emptying, which inside a transaction gives the whole array to the journal.
 */
#include "Objets/Collections/CollectionTransactionnelle.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace DetailCollections {

void* Reallouer(void* items, qint32 capacite, qint32 taille) {
    if (capacite == 0) {
        std::free(items);
        return nullptr;
    }
    void* nouveau = std::realloc(items, size_t(capacite) * size_t(taille));
    if (!nouveau) throw std::bad_alloc();
    return nouveau;
}

qint32 CapaciteSuivante(qint32 capacite) {
    // Computed in 64 bits: 20 gives 31, then 47; a result past the qint32 range raises bad_alloc.
    const qint64 suivante = qint64(capacite) + capacite / 2 + 1;
    if (suivante > std::numeric_limits<qint32>::max()) throw std::bad_alloc();
    return qint32(suivante);
}

void ErreurIndice(qint64 index) { throw EListError(MessagesRtl::IndiceHorsLimites(index)); }

}  // namespace DetailCollections

TCollection_Transactionnelle_::~TCollection_Transactionnelle_() { std::free(FItems); }

void TCollection_Transactionnelle_::RestaurerSauvegarde(void* tableau, qint32 count) {
    std::free(FItems);
    FItems = tableau;
    FCount = count;
    FCapacity = count;
}

void TCollection_Transactionnelle_::Clear() {
    if (FJournal) {
        FJournal->AjouterSauvegardeComplete(FCount, FItems);
        // The journal now owns the array (or has freed it), so the next insertion allocates a
        // fresh one of 20.
        FItems = nullptr;
        FCapacity = 0;
    }
    FCount = 0;
}
