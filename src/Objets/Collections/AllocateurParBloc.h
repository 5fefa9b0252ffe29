#pragma once
// Hands out fixed-size elements carved from blocks that grow geometrically
// (3, 5, 8, 13, 20... from a first block of 3) and takes them back on a
// last-in first-out recycle list, so that many small elements cost no call to
// the memory manager. Blocks are only freed all together, by Clear or the
// destructor.
//
// Under AddressSanitizer an element given back, and the part of a block not
// carved yet, are poisoned: a use after give-back is reported even though the
// memory stays in the allocator (the owner slot, when there is one, stays
// readable: it tells handed-out elements from free ones).

#include <sanitizer/asan_interface.h>

#include <QtGlobal>

#include <cstring>

class TAllocateurParBloc {
public:
    // Elements of tailleElement bytes (at least a pointer: a free element holds
    // the recycle link), aligned on alignement (a power of two, at most what
    // malloc guarantees). No memory is taken yet.
    TAllocateurParBloc(qint32 tailleElement, qint32 nbElementsPremierBloc,
                       qint32 alignement = qint32(alignof(void*)));
    virtual ~TAllocateurParBloc();
    TAllocateurParBloc(const TAllocateurParBloc&) = delete;
    TAllocateurParBloc& operator=(const TAllocateurParBloc&) = delete;

    // Enlarges every element by n bytes, before any element is handed out;
    // answers the offset of the added bytes inside an element (aligned on a
    // pointer, never over the recycle link).
    qint32 AjouterTailleElement(qint32 n);

    // An element whose contents are undefined (except the owner slot).
    void* AllouerElement() {
        char* element = FAddrRecyclage;
        if (element) {
            ASAN_UNPOISON_MEMORY_REGION(element, TaillePoisonnable());
            std::memcpy(&FAddrRecyclage, element, sizeof FAddrRecyclage);
        } else {
            if (FNbElemsAvantNouvelleAlloc == 0) NouveauBloc();
            element = FAddrElementLibre;
            FAddrElementLibre += FTailleBloc;
            --FNbElemsAvantNouvelleAlloc;
            ASAN_UNPOISON_MEMORY_REGION(element, FTailleBloc);
        }
        ++FNbElemsAlloues;
        if (FOffsetOwner > 0) EcrireProprietaire(element, this);
        return element;
    }

    // Gives back an element handed out by this allocator; it is the next one
    // handed out.
    void LibererElement(void* element) {
        if (FOffsetOwner > 0) {
            Q_ASSERT_X(Proprietaire(element) == this, "LibererElement", "élément déjà rendu ou étranger");
            EcrireProprietaire(element, nullptr);
        }
        // Written before poisoning: giving back twice writes into a poisoned
        // element, which the sanitizer reports.
        std::memcpy(element, &FAddrRecyclage, sizeof FAddrRecyclage);
        FAddrRecyclage = static_cast<char*>(element);
        --FNbElemsAlloues;
        ASAN_POISON_MEMORY_REGION(element, TaillePoisonnable());
    }

    // Frees every block; elements still handed out are lost with them. The
    // next block again holds the first block's count.
    virtual void Clear();

    qint32 NbElemsAlloues() const { return FNbElemsAlloues; }
    // The distance between two elements of a block.
    qint32 TailleElement() const { return FTailleBloc; }
    qint32 NbElementsProchaineAlloc() const { return FNbElementsProchaineAlloc; }

protected:
    struct TypeBlocMemoire {
        char* Adresse;  // the first element
        qint32 NbElems;
        TypeBlocMemoire* BlocPrecedent;
    };

    // The allocator that handed the element out, nullptr when it is free;
    // only with an owner slot.
    TAllocateurParBloc* Proprietaire(const void* element) const {
        TAllocateurParBloc* proprietaire;
        std::memcpy(&proprietaire, static_cast<const char*>(element) + FOffsetOwner, sizeof proprietaire);
        return proprietaire;
    }
    // Reserves the owner slot (once, before any element is handed out).
    void ReserverSlotProprietaire();

    // Calls action on every element carved out so far, handed out or free,
    // newest block first.
    template <class F>
    void PourChaqueElementDecoupe(F&& action) {
        for (TypeBlocMemoire* bloc = FDernierBloc; bloc; bloc = bloc->BlocPrecedent) {
            const qint32 decoupes = bloc == FDernierBloc ? bloc->NbElems - FNbElemsAvantNouvelleAlloc : bloc->NbElems;
            char* element = bloc->Adresse;
            for (qint32 i = 0; i < decoupes; ++i, element += FTailleBloc) action(element);
        }
    }

    qint32 FOffsetOwner = 0;  // above 0: where an element holds its allocator while handed out

private:
    void NouveauBloc();
    void EcrireProprietaire(void* element, TAllocateurParBloc* proprietaire) {
        std::memcpy(static_cast<char*>(element) + FOffsetOwner, &proprietaire, sizeof proprietaire);
    }
    // What a free element hides from the sanitizer: all but the owner slot.
    qint32 TaillePoisonnable() const { return FOffsetOwner > 0 ? FOffsetOwner : FTailleBloc; }
    qint32 Arrondir(qint32 taille) const;

    TypeBlocMemoire* FDernierBloc = nullptr;
    qint32 FNbElemsAlloues = 0;
    qint32 FTailleBloc;
    qint32 FAlignement;
    qint32 FNbElementsProchaineAlloc;
    qint32 FNbElemsAvantNouvelleAlloc = 0;
    char* FAddrRecyclage = nullptr;
    char* FAddrElementLibre = nullptr;
};
