#include "Objets/Collections/ReserveTas.h"

#include "Objets/Collections/PreparationPages.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define ORVO_RESERVE_TAS 0
#endif
#endif
#ifndef ORVO_RESERVE_TAS
#define ORVO_RESERVE_TAS 1
#endif
#else
#define ORVO_RESERVE_TAS 0
#endif

// Below malloc's threshold for a mapping of its own (128 KiB at first): the
// pieces come from the heap, side by side.
constexpr qint64 kMorceau = 120 * 1024;
// Under this, the page faults saved do not pay for the calls.
constexpr qint64 kMinimum = 4 * 1024 * 1024;
constexpr qint64 kMaximum = qint64(1) << 30;

}  // namespace

bool TReserveTas::Active() { return ORVO_RESERVE_TAS != 0; }

TReserveTas::TReserveTas(qint64 octets) {
    if (!Active() || octets < kMinimum) return;
    std::vector<char*> morceaux;
    morceaux.reserve(size_t(std::min(octets, kMaximum) / kMorceau));
    for (qint64 n = std::min(octets, kMaximum) / kMorceau; n > 0; --n) {
        auto* morceau = static_cast<char*>(std::malloc(size_t(kMorceau)));
        if (!morceau) break;
        morceaux.push_back(morceau);
    }
    if (morceaux.empty()) return;
    std::sort(morceaux.begin(), morceaux.end());
    // The pieces side by side (each after the previous one's malloc header)
    // make runs prepared in one call each.
    constexpr qint64 kEcartMax = 64;
    char* debut = morceaux.front();
    char* fin = debut + kMorceau;
    for (char* morceau : morceaux) {
        if (morceau - fin > kEcartMax) {
            PreparerPages(debut, fin - debut);
            debut = morceau;
        }
        fin = morceau + kMorceau;
    }
    PreparerPages(debut, fin - debut);
    FGarde = morceaux.back();
    morceaux.pop_back();
    for (char* morceau : morceaux) std::free(morceau);
}

TReserveTas::~TReserveTas() { std::free(FGarde); }
