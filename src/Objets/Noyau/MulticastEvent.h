#pragma once
// Multicast events: an event with any number of handlers, called in the order
// of their subscription with the same arguments, which can be switched off for
// a while. A handler is a method reference (the object and the member
// function). Each handler type of the system is a struct of its own over
// TMethode, so that two handler types with the same arguments are two events
// in a TMulticastEventsManager:
//     struct TActivationServiceEvent : TMethode<IServiceOrvo*> { using TMethode::TMethode; };
// Main thread only: nothing is locked.

#include <QList>

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

// A method reference without its argument types: the object, the bytes of the
// member-function pointer and the thunk that calls that pointer's class. Two
// references are equal exactly when they call the same method on the same
// object.
struct TMethodeBrute {
    using TCode = std::array<unsigned char, 2 * sizeof(void*)>;
    using TAppel = void (*)();  // the typed thunk, cast back by TMethode

    void* Objet = nullptr;
    TAppel Appel = nullptr;
    TCode Code{};

    bool EstVide() const { return Appel == nullptr; }
    bool operator==(const TMethodeBrute&) const = default;
};

// A method taking A... and returning nothing, bound to its object.
template <class... A>
class TMethode {
public:
    TMethode() = default;

    // K is the class that declares the member; the object is kept as a K* so
    // that a method named through a derived class compares equal to itself.
    template <class C, class K>
        requires std::is_convertible_v<C*, K*>
    TMethode(C* objet, void (K::*membre)(A...)) {
        Lier(static_cast<K*>(objet), membre);
    }
    template <class C, class K>
        requires std::is_convertible_v<C*, K*>
    TMethode(C* objet, void (K::*membre)(A...) const) {
        Lier(static_cast<K*>(objet), membre);
    }

    explicit TMethode(const TMethodeBrute& brute) : FBrute(brute) {}
    const TMethodeBrute& Brute() const { return FBrute; }

    bool EstVide() const { return FBrute.EstVide(); }
    explicit operator bool() const { return !EstVide(); }
    bool operator==(const TMethode&) const = default;

    // Calls the method; an empty reference calls nothing.
    void operator()(A... args) const { Appeler(FBrute, std::forward<A>(args)...); }

    static void Appeler(const TMethodeBrute& methode, A... args) {
        if (methode.EstVide()) return;
        reinterpret_cast<TThunk>(methode.Appel)(methode.Objet, methode.Code,
                                                std::forward<A>(args)...);
    }

private:
    using TThunk = void (*)(void*, const TMethodeBrute::TCode&, A...);

    template <class K, class M>
    static void Thunk(void* objet, const TMethodeBrute::TCode& code, A... args) {
        M membre;
        std::memcpy(&membre, code.data(), sizeof membre);
        (static_cast<K*>(objet)->*membre)(std::forward<A>(args)...);
    }

    template <class K, class M>
    void Lier(K* objet, M membre) {
        static_assert(sizeof(M) <= sizeof(TMethodeBrute::TCode));
        static_assert(std::is_trivially_copyable_v<M>);
        FBrute.Objet = const_cast<void*>(static_cast<const void*>(objet));
        FBrute.Appel = reinterpret_cast<TMethodeBrute::TAppel>(&Thunk<K, M>);
        std::memcpy(FBrute.Code.data(), &membre, sizeof membre);
    }

    TMethodeBrute FBrute;
};

// Methode(this, &TClasse::SurEvenement): the handler of that method.
template <class C, class K, class... A>
    requires std::is_convertible_v<C*, K*>
TMethode<A...> Methode(C* objet, void (K::*membre)(A...)) {
    return TMethode<A...>(objet, membre);
}
template <class C, class K, class... A>
    requires std::is_convertible_v<C*, K*>
TMethode<A...> Methode(C* objet, void (K::*membre)(A...) const) {
    return TMethode<A...>(objet, membre);
}

// TMulticastEvent<> is the untyped base: the disable counter and the handler
// list. TMulticastEvent<T>, T a handler type, adds the typed operations.
template <class T = void>
class TMulticastEvent;

template <>
class TMulticastEvent<void> {
public:
    TMulticastEvent() = default;
    TMulticastEvent(const TMulticastEvent&) = delete;
    TMulticastEvent& operator=(const TMulticastEvent&) = delete;
    virtual ~TMulticastEvent() = default;

    // Calls nest: an event disabled twice needs two Enable to fire again.
    void Disable() { ++FDisableCount; }
    void Enable() { --FDisableCount; }

    int Count() const { return int(FHandlers.size()); }

protected:
    int IndexOfBrute(const TMethodeBrute& handler) const {
        return int(FHandlers.indexOf(handler));
    }
    int RemoveBrute(const TMethodeBrute& handler) {
        const int position = IndexOfBrute(handler);
        if (position >= 0) {
            FHandlers.removeAt(position);
            ++FRetraits;
        }
        return position;
    }

    qint32 FDisableCount = 0;  // fires only while 0 or less
    QList<TMethodeBrute> FHandlers;
    // Removals so far: tells a running dispatch that its snapshot may hold
    // handlers that were unsubscribed meanwhile.
    quint64 FRetraits = 0;
    // Dispatches watch it: a handler that frees the event ends them.
    std::shared_ptr<char> FVivant = std::make_shared<char>();
};

template <class... A>
class TMulticastEventType;

namespace DetailMulticast {
// The typed event of a handler type: found through its TMethode base.
template <class... A>
TMulticastEventType<A...> EvenementDe(const TMethode<A...>*);
template <class T>
using TEvenementDe = decltype(EvenementDe(static_cast<const T*>(nullptr)));
}  // namespace DetailMulticast

// The operations of an event whose handlers take A...; any handler of those
// arguments is accepted, whichever handler type the event is for.
template <class... A>
class TMulticastEventType : public TMulticastEvent<> {
public:
    using THandler = TMethode<A...>;

    // Appends the handler; duplicates are allowed and called once each.
    void Add(const THandler& handler) { FHandlers.append(handler.Brute()); }
    // Removes the first equal entry: its position, or -1 when there is none.
    int Remove(const THandler& handler) { return RemoveBrute(handler.Brute()); }
    // Position of the first equal entry, or -1.
    int IndexOf(const THandler& handler) const { return IndexOfBrute(handler.Brute()); }

    // Fires the event: calls every handler subscribed at the start, in order.
    // The list is snapshot first, so handlers may subscribe and unsubscribe
    // from inside a dispatch: one added is not called by this dispatch, one
    // removed is not called any more (its object may be gone). An exception
    // from a handler ends the dispatch and reaches the caller; so does a
    // handler that frees the event.
    void Invoquer(A... args) const {
        if (FDisableCount > 0) return;
        const QList<TMethodeBrute> instantane = FHandlers;
        const quint64 retraits = FRetraits;
        const std::weak_ptr<char> vivant = FVivant;
        for (const TMethodeBrute& handler : instantane) {
            if (vivant.expired()) return;
            if (FRetraits != retraits && IndexOfBrute(handler) < 0) continue;
            THandler::Appeler(handler, args...);
        }
    }
};

// The event of the handler type T (a TMethode or a struct over one).
template <class T>
class TMulticastEvent : public DetailMulticast::TEvenementDe<T> {};

// The events of one publisher, one per handler type, created on first use and
// owned here.
class TMulticastEventsManager {
public:
    TMulticastEventsManager() = default;
    TMulticastEventsManager(const TMulticastEventsManager&) = delete;
    TMulticastEventsManager& operator=(const TMulticastEventsManager&) = delete;

    template <class T>
    TMulticastEvent<T>& Event() {
        std::unique_ptr<TMulticastEvent<>>& event = FMultiCastEventDict[std::type_index(typeid(T))];
        if (!event) event = std::make_unique<TMulticastEvent<T>>();
        return static_cast<TMulticastEvent<T>&>(*event);
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<TMulticastEvent<>>> FMultiCastEventDict;
};
