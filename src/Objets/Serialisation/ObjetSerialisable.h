#pragma once
// Serialisable objects, and the one mechanism that lets a class (object,
// result or exception) be written by name and created again on reading.
//
// A serialisable class declares itself next to its class:
//     class TErreur : public TErreur_ {
//         ORVO_SERIALISABLE(TErreur, TErreur_)
//     ...
// (ORVO_EXCEPTION_SERIALISABLE for exceptions). This gives it, besides its
// class reference:
// - CreerVirtuel(...): its virtual constructor, i.e. its constructor of the
//   root's creation signature, the result marked constructed (Creer<T>);
// - DeclarerMetaInfoClasse(): its class meta-information, with its factories
//   attached on the first call only;
// - IAvecMetaInfoClasse::GetMetaInfoClasse(): the meta-information under
//   which an instance is written (MetaInfoClasseObjet).
// Its unit calls DeclarerMetaInfoClasse() in its Declarer...() function, so
// that a process can read the class before it has written any.
// Factories are templates bound to the class; a class that wants other
// factories hides its root's static DeclarerInstanciateurs<T>.

#include "Objets/Serialisation/Formatter.h"
#include "Objets/Noyau/Instanciateur.h"
#include "Objets/Noyau/MetaInfo.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <type_traits>
#include <typeinfo>
#include <utility>

ORVO_CHAINE_RESSOURCE(ObjetSerialisable, ClasseSansDeclarationPropre_SS,
                      u"La classe %s n'a pas de déclaration sérialisable propre : elle serait écrite sous le nom de son ancêtre %s.")
ORVO_CHAINE_RESSOURCE(ObjetSerialisable, ClasseNonDeclaree_S,
                      u"La classe %s est écrite sans avoir été déclarée par son unité : un processus qui n'en a écrit aucune ne saurait pas la lire.")

// The class meta-information of T, its factories attached once (under the
// meta-information lock, so that two first writes cannot both attach them).
template <class T>
Ref<IMetaInfoClasse> DeclarerMetaInfoClasseSerialisable() {
    TypeInfo<T*>();  // its descriptor, which its class reference then leads to
    TVerrouMetaInfo verrou;
    Ref<IMetaInfoClasse> metaInfo = TSingletonMetaInfo::GetMetaInfoClasse(T::ClasseStatique());
    if (!Supports<IInstanciateur>(metaInfo)) T::template DeclarerInstanciateurs<T>(metaInfo.get());
    return metaInfo;
}

// Raise the errors of MetaInfoClasseObjet, naming the class.
[[noreturn]] void RefuserClasseSansDeclarationPropre(const std::type_info& classe, TClass ancetre);
[[noreturn]] void RefuserClasseNonDeclaree(TClass classe);

// The class meta-information under which an object declared as T is written.
// An instance of a descendant that lacks its own declaration would go under
// T's name and come back as a T: refused. In checking builds a class that its
// unit did not declare is refused too, since a round trip would hide that a
// fresh process cannot read it; otherwise its first write declares it.
// Callers that write hold the meta-information lock.
template <class T>
Ref<IMetaInfoClasse> MetaInfoClasseObjet(const T& objet) {
    if (typeid(objet) != typeid(T)) RefuserClasseSansDeclarationPropre(typeid(objet), T::ClasseStatique());
    if (Ref<IMetaInfoClasse> metaInfo = TSingletonMetaInfo::GetMetaInfoClasseDeclaree(T::ClasseStatique()))
        return metaInfo;
#ifdef ORVO_VERIFICATIONS
    RefuserClasseNonDeclaree(T::ClasseStatique());
#else
    return T::DeclarerMetaInfoClasse();
#endif
}

#define ORVO_OPERATIONS_SERIALISABLES(Nom)                                                    \
public:                                                                                       \
    template <class... A>                                                                     \
    static Nom* CreerVirtuel(A&&... arguments) {                                              \
        return Creer<Nom>(std::forward<A>(arguments)...);                                     \
    }                                                                                         \
    static Ref<IMetaInfoClasse> DeclarerMetaInfoClasse() {                                    \
        return DeclarerMetaInfoClasseSerialisable<Nom>();                                     \
    }                                                                                         \
    Ref<IMetaInfoClasse> GetMetaInfoClasse() override { return MetaInfoClasseObjet<Nom>(*this); } \
                                                                                              \
private:

#define ORVO_SERIALISABLE(Nom, ParentClasse) \
    ORVO_CLASSE(Nom, ParentClasse)           \
    ORVO_OPERATIONS_SERIALISABLES(Nom)

class TObjetSerialisable;

struct IInstanciateurObjetSerialisable : virtual IInterface {
    ORVO_GUID("{A664AAF8-770B-407F-A93F-BDA33DEF5137}")
    // A new instance, freed at zero or owned by the caller as asked (a class
    // may force the choice: results always free at zero).
    virtual TObjetSerialisable* CreerObjetSerialisable(bool libererAZero) = 0;
};

// Root of the interfaced objects that are written whole (IFSComplet) under
// their class name. Its own content is empty.
class TObjetSerialisable : public TObjetInterfacable,
                           public virtual IFSComplet,
                           public virtual IAvecMetaInfoClasse {
    ORVO_SERIALISABLE(TObjetSerialisable, TObjetInterfacable)

public:
    // The virtual constructor's signature for every descendant.
    explicit TObjetSerialisable(bool libererAZero) : TObjetInterfacable(libererAZero) {}

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

    // Attaches the factories of T to its meta-information: one under
    // IInstanciateur, one under IInstanciateurObjetSerialisable.
    template <class T>
    static void DeclarerInstanciateurs(IMetaInfo* metaInfo);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // The leading marker (one Boolean False) that some descendants write
    // before their content; reading ignores its value.
    static qint32 SerialiserBase(IFormatter* formatter);
    static qint32 DeserialiserBase(IFormatter* formatter);
};

// Factory of a serialisable class T: its virtual constructor, not freed at
// zero for CreerInstance. An abstract class has no instances.
template <class T>
class TInstanciateurObjetSerialisable : public TCustomInstanciateur, public virtual IInstanciateurObjetSerialisable {
public:
    TInstanciateurObjetSerialisable() : TCustomInstanciateur(T::ClasseStatique()) {}

    TObject* CreerInstance() override { return CreerObjetSerialisable(false); }
    TInstanceEtInterface CreerInstanceEtInterface() override {
        return InstanceEtInterface(CreerObjetSerialisable(false));
    }
    TObjetSerialisable* CreerObjetSerialisable(bool libererAZero) override {
        if constexpr (std::is_abstract_v<T>)
            return nullptr;
        else
            return T::CreerVirtuel(libererAZero);
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInstanciateurObjetSerialisable>(this, iid, obj) ||
               TCustomInstanciateur::ChercherInterface(iid, obj);
    }
};

template <class T>
void TObjetSerialisable::DeclarerInstanciateurs(IMetaInfo* metaInfo) {
    // An extension has one container: each GUID gets its own factory.
    metaInfo->AjouterExtension(IInstanciateur::IID, Creer<TInstanciateurObjetSerialisable<T>>());
    metaInfo->AjouterExtension(IInstanciateurObjetSerialisable::IID, Creer<TInstanciateurObjetSerialisable<T>>());
}

// Declares the root class, which has instances of its own.
void DeclarerObjetSerialisable();
