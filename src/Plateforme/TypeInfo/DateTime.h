#pragma once
// The platform's date-time: days since 30/12/1899, the fraction being the
// time of day. A type of its own, not an alias of double, so that its type
// descriptor (and the comparer and serialiser registered for it) differ from
// Double's; it converts to and from double implicitly for arithmetic.

struct TDateTime {
    double Valeur = 0;

    constexpr TDateTime() = default;
    constexpr TDateTime(double valeur) : Valeur(valeur) {}
    constexpr operator double() const { return Valeur; }
};
static_assert(sizeof(TDateTime) == 8);
