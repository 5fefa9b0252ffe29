#pragma once
// The root of the class model: every class that the system names, creates by
// name or tests with "inherits from" derives from TObject and declares its
// class reference with ORVO_CLASSE. The class name is an explicit constant of
// the source: it is the name that goes on the wire (upper-cased).

#include <QString>
#include <memory>

struct TClasse;
using TClass = const TClasse*;  // a class reference

struct TClasse {
    const char* Nom;        // the class name as declared
    TClass Parent;          // nullptr for TObject
    QString NomClasse() const { return QString::fromLatin1(Nom); }
    bool HeriteDe(TClass autre) const {
        for (TClass c = this; c; c = c->Parent)
            if (c == autre) return true;
        return false;
    }
};

#define ORVO_CLASSE(Nom, ParentClasse)                                       \
public:                                                                      \
    using ClasseParenteOrvo = ParentClasse; /* the parent, for descriptors */ \
    static TClass ClasseStatique() {                                         \
        static const TClasse classe{#Nom, ParentClasse::ClasseStatique()};   \
        return &classe;                                                      \
    }                                                                        \
    TClass ClassType() const override { return ClasseStatique(); }          \
                                                                             \
private:

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    static TClass ClasseStatique() {
        static const TClasse classe{"TObject", nullptr};
        return &classe;
    }
    virtual TClass ClassType() const { return ClasseStatique(); }
    QString ClassName() const { return ClassType()->NomClasse(); }
    bool InheritsFrom(TClass classe) const { return ClassType()->HeriteDe(classe); }

    // Frees an object owned by its creator. Interfaced objects override it to
    // wait for their last reference (see TObjetInterfacable).
    virtual void Free() { delete this; }
};

// Null-safe Free, and the owner pointer that frees through it.
inline void Liberer(TObject* objet) {
    if (objet) objet->Free();
}
struct Liberateur {
    void operator()(TObject* objet) const { Liberer(objet); }
};
template <class T>
using Possede = std::unique_ptr<T, Liberateur>;
