#pragma once
// Published properties of classes, and the run-time link from a class
// reference to its descriptor.
//
// A class publishes its properties inside its declaration, each with its
// index specifier, name, type, stored flag and accessors:
//     ORVO_PROPRIETES(TCommandeEssai,
//         ORVO_PROPRIETE(1, Numero, qint32, true, GetNumero, SetNumero),
//         ORVO_PROPRIETE(2, Nom, QString, true, GetNom, SetNom))
// Its descriptor, TypeInfo<TCommandeEssai*>(), then holds them in Proprietes.
// It declares only its own: every class descriptor chains to its parent's
// (TypeParent, from the parent that ORVO_CLASSE names), and
// ToutesProprietes() gives the ancestors' properties first. A class that
// publishes nothing declares nothing.
//
// Accessors are member functions, private ones included: a getter returning
// the value and a setter taking it, or the same taking the property's index
// first (a getter and a setter shared by several indexed properties). Their
// values convert to and from the property's type.
//
// A class descriptor, once built, is what its class reference leads to
// (DescripteurClasse). Each is built on first use: code that needs the link
// for a class it knows only at run time makes sure that the class's
// descriptor has been asked for before (serialisable classes do it when they
// declare their meta-information).

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <functional>
#include <initializer_list>
#include <type_traits>

// The descriptor that the class reference leads to; nullptr when the
// class's descriptor has not been built yet.
PTypeInfo DescripteurClasse(TClass classe);

namespace orvo::typeinfo {

template <class C>
C& ObjetDeClasse(TObject* objet) {
    auto* c = dynamic_cast<C*>(objet);
    if (!c) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    return *c;
}

// One property of C, its accessors called on an object of C (another object
// raises EInvalidCast).
template <class C, class T, qint32 Index, auto Lecture, auto Ecriture>
TInfoPropriete Propriete(const char* nom, bool stockee) {
    TInfoPropriete propriete;
    propriete.Index = Index;
    propriete.Nom = QString::fromLatin1(nom);
    propriete.Type = TypeInfo<T>();
    propriete.Stockee = stockee;
    propriete.Lire = [](const TObject* objet, void* valeur) {
        C& c = ObjetDeClasse<C>(const_cast<TObject*>(objet));
        if constexpr (std::is_invocable_v<decltype(Lecture), C&, qint32>)
            *static_cast<T*>(valeur) = std::invoke(Lecture, c, Index);
        else
            *static_cast<T*>(valeur) = std::invoke(Lecture, c);
    };
    propriete.Ecrire = [](TObject* objet, const void* valeur) {
        C& c = ObjetDeClasse<C>(objet);
        const T& v = *static_cast<const T*>(valeur);
        if constexpr (std::is_invocable_v<decltype(Ecriture), C&, qint32, const T&>)
            std::invoke(Ecriture, c, Index, v);
        else
            std::invoke(Ecriture, c, v);
    };
    return propriete;
}

template <class C>
TTypeInfo ClasseAvecProprietes(std::initializer_list<TInfoPropriete> proprietes) {
    TTypeInfo info = Classe<C>();
    info.Proprietes = QList<TInfoPropriete>(proprietes);
    return info;
}

}  // namespace orvo::typeinfo

// Inside the class's declaration (a friend found through TypeInfo<C*>()).
#define ORVO_PROPRIETES(Classe_, ...)                                                                     \
    friend PTypeInfo DescripteurTypeOrvo(TTag<Classe_*>) {                                                \
        using OrvoClasseEnCours_ = Classe_;                                                               \
        static const TTypeInfo orvo_info_ = orvo::typeinfo::ClasseAvecProprietes<Classe_>({__VA_ARGS__}); \
        static const PTypeInfo orvo_lie_ = orvo::typeinfo::LierClasse(orvo_info_);                        \
        return orvo_lie_;                                                                                 \
    }

// A type whose name holds a comma needs an alias.
#define ORVO_PROPRIETE(Index, Nom, Type, Stockee, Lecture, Ecriture)                           \
    orvo::typeinfo::Propriete<OrvoClasseEnCours_, Type, (Index), &OrvoClasseEnCours_::Lecture, \
                              &OrvoClasseEnCours_::Ecriture>(#Nom, (Stockee))
