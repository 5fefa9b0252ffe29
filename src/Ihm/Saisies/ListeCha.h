#pragma once
// A list whose positions count from 1, for the lists and grids of the
// toolkit. Each element carries one value of the user's, not owned (a
// pointer stays the user's to free). The list is a value: creating one is
// declaring it, and it frees its elements with itself.
//
// Ownership shows in the types: an element out of any list is the caller's
// (std::unique_ptr); put into a list, the list owns it and hands out a
// borrowed pointer that names it; taken out, it is the caller's again. An
// element can therefore never be in two lists, nor freed while a list still
// holds it.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

template <class V>
struct TElementCha {
    V Valeur{};
};

template <class V>
class TListeCha {
public:
    using TElement = TElementCha<V>;
    using PossedeElement = std::unique_ptr<TElement>;

    // A new element, its value empty (nil, 0).
    static PossedeElement CreerElement() { return std::make_unique<TElement>(); }

    std::ptrdiff_t Nombre() const { return std::ssize(FElements); }

    // The element's position, 0 when it is not in the list.
    std::ptrdiff_t Position(const TElement* element) const {
        if (!element) return 0;
        const auto it = std::find_if(FElements.begin(), FElements.end(),
                                     [element](const PossedeElement& e) { return e.get() == element; });
        return it == FElements.end() ? 0 : it - FElements.begin() + 1;
    }

    bool Contient(const TElement* element) const { return Position(element) != 0; }

    // The element at that position (the first for positions 1 or less); nil
    // beyond the end.
    TElement* Element(std::ptrdiff_t position) const {
        const std::ptrdiff_t index = std::max<std::ptrdiff_t>(position, 1) - 1;
        return index < Nombre() ? FElements[std::size_t(index)].get() : nullptr;
    }

    // Position 1 or less, or an empty list: first. Otherwise before the
    // element at that position, or last when the position lies beyond the
    // end. Answers the element, now the list's; nil for a nil element.
    TElement* Inserer(PossedeElement element, std::ptrdiff_t position) {
        if (!element) return nullptr;
        TElement* insere = element.get();
        const std::ptrdiff_t index = std::clamp<std::ptrdiff_t>(position - 1, 0, Nombre());
        FElements.insert(FElements.begin() + index, std::move(element));
        return insere;
    }

    // Takes the element out and gives it back; nil when it is not in the list.
    PossedeElement Retirer(const TElement* element) {
        const std::ptrdiff_t position = Position(element);
        if (position == 0) return nullptr;
        PossedeElement retire = std::move(FElements[std::size_t(position - 1)]);
        FElements.erase(FElements.begin() + (position - 1));
        return retire;
    }

    // The element at that position taken out (the first for positions 1 or
    // less); nil beyond the end.
    PossedeElement Extraire(std::ptrdiff_t position) { return Retirer(Element(position)); }

    // Frees the element when it is in the list; an element the list does not
    // hold is not the list's to free and is left alone.
    void DetruireElement(const TElement* element) { Retirer(element); }

private:
    std::vector<PossedeElement> FElements;
};
