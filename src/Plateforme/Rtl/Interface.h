#pragma once
// Counted interfaces.
//
// An interface is an abstract struct that inherits its base interface
// *virtually* and declares its GUID:
//     struct IResultat : virtual IInterface { ORVO_GUID("{...}") virtual ... = 0; };
// Classes also inherit interfaces virtually, so an object has exactly one
// IInterface whatever the number of interfaces it implements: its IInterface
// pointer is its identity, and one implementation of the three methods serves
// every interface.
//
// QueryInterface answers, through a void**, a counted pointer of the exact
// interface type that the GUID names (S_OK), or nothing (E_NOINTERFACE).

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Guid.h"

#include <QtGlobal>
#include <cstddef>
#include <utility>

using HRESULT = qint32;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);

struct IInterface {
    ORVO_GUID("{00000000-0000-0000-C000-000000000046}")
    virtual HRESULT QueryInterface(const TGUID& iid, void** obj) = 0;
    virtual qint32 AddRef() = 0;
    virtual qint32 Release() = 0;

protected:
    ~IInterface() = default;  // objects are freed by their own rules, never through an interface
};

// Intrusive counted reference. Taking a raw pointer adds a reference;
// Adopter takes over one already counted (as QueryInterface hands out).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : FPtr(p) {
        if (FPtr) FPtr->AddRef();
    }
    Ref(const Ref& autre) : Ref(autre.FPtr) {}
    Ref(Ref&& autre) noexcept : FPtr(std::exchange(autre.FPtr, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& autre) : Ref(static_cast<T*>(autre.get())) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U>&& autre) noexcept : FPtr(autre.Detacher()) {}
    ~Ref() { Vider(); }

    Ref& operator=(Ref autre) noexcept {
        std::swap(FPtr, autre.FPtr);
        return *this;
    }

    static Ref Adopter(T* p) {
        Ref r;
        r.FPtr = p;
        return r;
    }
    // Gives up the pointer without releasing it.
    T* Detacher() { return std::exchange(FPtr, nullptr); }
    void Vider() {
        if (T* p = std::exchange(FPtr, nullptr)) p->Release();
    }

    T* get() const { return FPtr; }
    T* operator->() const { return FPtr; }
    T& operator*() const { return *FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.FPtr == b.FPtr; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.FPtr == nullptr; }

private:
    T* FPtr = nullptr;
};

// Asks an interface for another one; null when it does not answer.
template <class I>
Ref<I> Supports(IInterface* source) {
    void* obj = nullptr;
    if (source && source->QueryInterface(I::IID, &obj) == S_OK) return Ref<I>::Adopter(static_cast<I*>(obj));
    return {};
}
template <class I, class U>
Ref<I> Supports(const Ref<U>& source) {
    return Supports<I>(static_cast<IInterface*>(source.get()));
}
template <class I>
bool Supports(IInterface* source, Ref<I>& resultat) {
    resultat = Supports<I>(source);
    return bool(resultat);
}

// The platform's "as" cast: nil stays nil; an object that does not support
// the interface raises EInvalidCast.
template <class I>
Ref<I> Caster(IInterface* source) {
    if (!source) return {};
    Ref<I> r = Supports<I>(source);
    if (!r) throw EInvalidCast(MessagesRtl::InterfaceNonSupportee());
    return r;
}
template <class I, class U>
Ref<I> Caster(const Ref<U>& source) {
    return Caster<I>(static_cast<IInterface*>(source.get()));
}
