#pragma once
// Base of every reference-counted class.
//
// Three choices set it apart from a plain counted object:
// - whether it frees itself when its count falls to zero is chosen per object
//   at construction (LibererAZero); objects that do not are owned and freed
//   by their creator with Free();
// - it can be aggregated into a container that from then on carries its count
//   and answers its interface queries (IAvecConteneur);
// - an object freed by its owner while references remain is not destroyed:
//   destruction waits for the last release.
//
// Objects are created with Creer<T>(...), which marks them constructed once
// their constructor (and AfterConstruction) has returned: until then no
// release can free them, so a constructor may hand out and drop references to
// itself.
//
// Destructors never throw. Clean-up that can fail (telling a peer, closing a
// file) goes in AvantDestruction, which every destruction by the object
// model (last release, Free, the container's destruction) runs first, while
// the object is whole; what it raises is swallowed and logged.

#include "Plateforme/Rtl/Interface.h"
#include "Plateforme/Rtl/Objet.h"

#include <type_traits>
#include <utility>

struct IAvecConteneur : virtual IInterface {
    ORVO_GUID("{9F05F894-1D75-4419-9290-49726A62FAA8}")
    // Attaches the object to a container; false when it has one already.
    virtual bool SetConteneur(IInterface* conteneur) = 0;
};

class TObjetInterfacable : public TObject, public virtual IAvecConteneur {
    ORVO_CLASSE(TObjetInterfacable, TObject)

public:
    explicit TObjetInterfacable(bool libererAZero);
    // CreateAvecConteneur: aggregated from the start; the container is not counted.
    TObjetInterfacable(IInterface* conteneur, bool libererAZero);
    ~TObjetInterfacable() override;

    TObjetInterfacable(const TObjetInterfacable&) = delete;
    TObjetInterfacable& operator=(const TObjetInterfacable&) = delete;

    HRESULT QueryInterface(const TGUID& iid, void** obj) final;
    qint32 AddRef() override;
    qint32 Release() override;
    bool SetConteneur(IInterface* conteneur) override;

    // Frees the object now when nothing refers to it, else at its last
    // release; an extension goes with its container.
    void Free() override;

    qint32 RefCount() const { return FRefCount; }
    bool LibererAZero() const { return FLibererAZero; }
    bool Construit() const { return FConstruit; }
    IInterface* Conteneur() const { return FConteneur; }

    // Called by Creer once the most derived constructor has returned.
    void MarquerConstruit() { FConstruit = true; }
    // Called by Creer once the most derived constructor has returned, before
    // the object is marked constructed: the work that needs the object's
    // own class. Raising there destroys the object and Creer raises.
    virtual void AfterConstruction() {}

protected:
    // Looks the GUID up among the interfaces the object's class implements.
    // Overrides list their own interfaces, then ask their parent:
    //     return ChercherParmi<IX, IY>(this, iid, obj) || TParent::ChercherInterface(iid, obj);
    virtual bool ChercherInterface(const TGUID& iid, void** obj);

    // Answers a counted pointer to the object as the interface the GUID names.
    template <class... I, class C>
    static bool ChercherParmi(C* objet, const TGUID& iid, void** obj) {
        return ((iid == I::IID ? (Repondre<I>(objet, obj), true) : false) || ...);
    }

    // Runs just before the destructors, inside a catch: the place for clean-up
    // that can fail. Releases made here never free the object. Overrides do
    // their own work, then call their parent's.
    virtual void AvantDestruction() {}

    // Destruction has started: releases made from here on never free the object.
    void CommencerDestruction() {
        FDestruction = true;
        FLibererAZero = false;
    }
    bool EnDestruction() const { return FDestruction; }

private:
    template <class I>
    static void Repondre(I* interface, void** obj) {
        interface->AddRef();
        *obj = interface;
    }

    friend class TObjetInterfacableExtensible;  // owns its extensions
    void Detruire();

    qint32 FRefCount = 0;
    IInterface* FConteneur = nullptr;
    bool FLibererAZero;
    bool FConstruit = false;
    bool FDestruction = false;
    bool FLiberationDemandee = false;
    bool FExtension = false;  // attached as an extension: its container frees it
};

// Creates an object and marks it constructed. Plain objects are simply created.
template <class T, class... A>
T* Creer(A&&... arguments) {
    T* objet = new T(std::forward<A>(arguments)...);
    if constexpr (std::is_base_of_v<TObjetInterfacable, T>) {
        try {
            objet->AfterConstruction();
        } catch (...) {
            delete objet;  // never handed out
            throw;
        }
        objet->MarquerConstruit();
    }
    return objet;
}

// Creates a reference-counted object and hands back its first reference.
template <class T, class... A>
Ref<T> CreerRef(A&&... arguments) {
    return Ref<T>(Creer<T>(std::forward<A>(arguments)...));
}
