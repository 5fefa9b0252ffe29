/*
 * Builds and frees the blocks behind TAllocateurParBloc, while handing out and giving back
 * elements stay inline in the class. The constructor fixes the element stride, which
 * AjouterTailleElement can widen only before the first block is carved. NouveauBloc allocates a
 * header and its elements in one malloc, pushes the block on a newest-first chain and resets the
 * carving position; Clear walks that chain back and frees it.
 */
#include "Objets/Collections/AllocateurParBloc.h"

#include "Objets/Collections/PreparationPages.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

TAllocateurParBloc::TAllocateurParBloc(qint32 tailleElement, qint32 nbElementsPremierBloc, qint32 alignement)
    : FAlignement(std::max(alignement, qint32(alignof(void*)))),
      FNbElementsProchaineAlloc(std::max(nbElementsPremierBloc, 1)) {
    Q_ASSERT((alignement & (alignement - 1)) == 0 && alignement <= qint32(alignof(std::max_align_t)));
    FTailleBloc = Arrondir(tailleElement);
}

TAllocateurParBloc::~TAllocateurParBloc() { TAllocateurParBloc::Clear(); }

qint32 TAllocateurParBloc::Arrondir(qint32 taille) const {
    taille = std::max(taille, qint32(sizeof(void*)));
    // Rounds up to the alignment, a power of two: 12 bytes on an alignment of 8 give (12 + 7) & ~7
    // = 16.
    return (taille + FAlignement - 1) & ~(FAlignement - 1);
}

qint32 TAllocateurParBloc::AjouterTailleElement(qint32 n) {
    Q_ASSERT_X(!FDernierBloc, "AjouterTailleElement", "éléments déjà découpés");
    const qint32 offset = FTailleBloc;  // a multiple of a pointer's alignment, past the recycle link
    FTailleBloc = Arrondir(offset + n);
    return offset;
}

void TAllocateurParBloc::ReserverSlotProprietaire() {
    if (FOffsetOwner == 0) FOffsetOwner = AjouterTailleElement(qint32(sizeof(TAllocateurParBloc*)));
}

void TAllocateurParBloc::NouveauBloc() {
    // Elements start after the header, on malloc's own alignment.
    constexpr qint64 kAlignement = alignof(std::max_align_t);
    // The header size rounded up to that alignment: a 24-byte header with a 16-byte alignment puts
    // the first element at 32.
    constexpr qint64 kDebutElements = (qint64(sizeof(TypeBlocMemoire)) + kAlignement - 1) / kAlignement * kAlignement;
    const qint32 n = FNbElementsProchaineAlloc;
    // Computed in 64 bits so that the count times the stride cannot overflow a qint32.
    const qint64 taille = kDebutElements + qint64(n) * FTailleBloc;
    void* memoire = std::malloc(size_t(taille));
    if (!memoire) throw std::bad_alloc();
    // A large block is about to be filled element after element.
    constexpr qint64 kGrandBloc = 256 * 1024;
    if (taille >= kGrandBloc) PreparerPages(memoire, taille);
    auto* bloc = ::new (memoire) TypeBlocMemoire{static_cast<char*>(memoire) + kDebutElements, n, FDernierBloc};
    ASAN_POISON_MEMORY_REGION(bloc->Adresse, size_t(n) * size_t(FTailleBloc));
    FDernierBloc = bloc;
    FAddrElementLibre = bloc->Adresse;
    FNbElemsAvantNouvelleAlloc = n;
    // Grows by half plus one, 3 → 5 → 8 → 13, capped at the largest qint32.
    FNbElementsProchaineAlloc = qint32(std::min<qint64>(qint64(n) + n / 2 + 1, std::numeric_limits<qint32>::max()));
}

void TAllocateurParBloc::Clear() {
    while (FDernierBloc) {
        TypeBlocMemoire* bloc = FDernierBloc;
        FDernierBloc = bloc->BlocPrecedent;
        // Blocks are freed newest first, so the count kept last is the first block's.
        FNbElementsProchaineAlloc = bloc->NbElems;
        ASAN_UNPOISON_MEMORY_REGION(bloc->Adresse, size_t(bloc->NbElems) * size_t(FTailleBloc));
        std::free(bloc);
    }
    FNbElemsAlloues = 0;
    FNbElemsAvantNouvelleAlloc = 0;
    FAddrRecyclage = nullptr;
    FAddrElementLibre = nullptr;
}
