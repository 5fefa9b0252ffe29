#pragma once
// Hands out instances of one class from a block allocator. An instance is
// built value-initialised (every field zero for a record without a
// constructor of its own) and, when the class has something to release
// (strings, lists, counted references), finalised when it is given back or
// when the allocator is cleared or destroyed: an instance never leaks what it
// holds, even when its owner forgets to give it back.

#include "Objets/Collections/AllocateurParBloc.h"

#include <new>
#include <type_traits>

// What the allocator knows of the class of its instances.
struct TClasseAllouee {
    qint32 Taille;
    qint32 Alignement;
    void (*Initialiser)(void* instance);  // builds a fresh instance in raw memory
    void (*Finaliser)(void* instance);    // nullptr when there is nothing to release
};

template <class T>
inline constexpr TClasseAllouee ClasseAllouee{
    qint32(sizeof(T)),
    qint32(alignof(T)),
    [](void* instance) { ::new (instance) T(); },
    std::is_trivially_destructible_v<T> ? nullptr
                                        : +[](void* instance) { static_cast<T*>(instance)->~T(); },
};

class TAllocateurRawObjects : public TAllocateurParBloc {
public:
    // tailleBlocInitial: elements of the first block.
    TAllocateurRawObjects(const TClasseAllouee& classe, qint32 tailleBlocInitial);
    ~TAllocateurRawObjects() override;

    void* AllouerObjet() {
        void* instance = AllouerElement();
        try {
            FClass.Initialiser(instance);
        } catch (...) {
            // Not built: never to be finalised.
            LibererElement(instance);
            throw;
        }
        return instance;
    }
    // Finalises and gives back one instance handed out by this allocator.
    void DetruireObjet(void* instance) {
        if (FClass.Finaliser) {
            Q_ASSERT_X(Proprietaire(instance) == this, "DetruireObjet", "instance déjà rendue ou étrangère");
            FClass.Finaliser(instance);
        }
        LibererElement(instance);
    }
    // Finalises and gives back every instance still handed out.
    void DetruireTousLesObjets();
    void Clear() override;

private:
    TClasseAllouee FClass;
};
