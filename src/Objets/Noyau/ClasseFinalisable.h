#pragma once
// Static classes: used through class operations and class-level state only.
// A class that keeps process-wide state registers its finalisation when it
// creates that state; FinaliserTout, run at the end of main, releases every
// state last-registered-first.

#include <QList>
#include <memory>

class TClasseNonInstanciable {
public:
    TClasseNonInstanciable() = delete;
};

// A static class, as the finalisation list knows it: its Finaliser.
using TypeClasseFinalisable = void (*)();

class TClasseFinalisable : public TClasseNonInstanciable {
public:
    // Appends the class; called once per creation of its process-wide state.
    static void Enregistrer(TypeClasseFinalisable classe);
    // Finalises every registered class, last first, then empties the list.
    // A finaliser that raises is skipped; one that keeps registering again
    // is given up after 100 growths of the list.
    static void FinaliserTout();
    // The registered classes, in order (for tests).
    static const QList<TypeClasseFinalisable>& Classes();
};

// The process-wide state of a static class: created on first use, which
// registers the class's finaliser; the finaliser calls Liberer.
template <class T>
class TEtatProcessus {
public:
    T& Obtenir(TypeClasseFinalisable finaliser) {
        if (!FEtat) {
            FEtat = std::make_unique<T>();
            TClasseFinalisable::Enregistrer(finaliser);
        }
        return *FEtat;
    }
    // Forgets the state before freeing it: whatever the freeing releases and
    // asks for the state again gets a new one.
    void Liberer() { std::unique_ptr<T> ancien = std::move(FEtat); }

private:
    std::unique_ptr<T> FEtat;
};
