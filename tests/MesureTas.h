#pragma once
// Heap bytes in use and their peak, for tests and fuzz targets that bound
// what a reader keeps and what it costs at its worst. AddressSanitizer
// replaces malloc (mallinfo2 sees none of its blocks), so under it every
// allocation and free is counted through the sanitizer's hooks, realloc's
// moment with both blocks included. Without it only the bytes in use are
// known (mallinfo2) and no peak.
//
// One measure at a time: the counts are the process's, every thread's.

#include <algorithm>
#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVO_MESURE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(ORVO_MESURE_ASAN)
#define ORVO_MESURE_ASAN 1
#endif

#ifdef ORVO_MESURE_ASAN
// The sanitizer runtime's allocator interface (not every compiler installs
// its header).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#else
#include <malloc.h>
#endif

namespace MesureTas {

#ifdef ORVO_MESURE_ASAN
inline std::atomic<long long> gEnCours{0};
inline std::atomic<long long> gPic{0};

inline void Allouer(const volatile void*, size_t taille) {
    const long long enCours = gEnCours += static_cast<long long>(taille);
    long long pic = gPic.load(std::memory_order_relaxed);
    while (enCours > pic && !gPic.compare_exchange_weak(pic, enCours, std::memory_order_relaxed)) {
    }
}

inline void Liberer(const volatile void* bloc) {
    if (bloc) gEnCours -= static_cast<long long>(__sanitizer_get_allocated_size(bloc));
}

inline bool Installer() {
    static const bool installe = __sanitizer_install_malloc_and_free_hooks(&Allouer, &Liberer) != 0;
    return installe;
}
#endif

}  // namespace MesureTas

class TMesureTas {
public:
    TMesureTas() { Repartir(); }

    // Peaks are known (under AddressSanitizer).
    static bool PicConnu() {
#ifdef ORVO_MESURE_ASAN
        return MesureTas::Installer();
#else
        return false;
#endif
    }

    // From now on: bytes in use counted from here, peak from here.
    void Repartir() {
#ifdef ORVO_MESURE_ASAN
        MesureTas::Installer();
        FDepart = MesureTas::gEnCours.load();
        MesureTas::gPic = FDepart;
#else
        FDepart = EnCours();
#endif
    }

    // Bytes in use more than at the start (negative: fewer).
    long long EnPlus() const {
#ifdef ORVO_MESURE_ASAN
        return MesureTas::gEnCours.load() - FDepart;
#else
        return EnCours() - FDepart;
#endif
    }

    // The most bytes in use more than at the start; -1 when unknown.
    long long Pic() const {
#ifdef ORVO_MESURE_ASAN
        return std::max(0LL, MesureTas::gPic.load() - FDepart);
#else
        return -1;
#endif
    }

private:
#ifndef ORVO_MESURE_ASAN
    static long long EnCours() {
        const struct mallinfo2 infos = mallinfo2();
        return static_cast<long long>(infos.uordblks + infos.hblkhd);
    }
#endif

    long long FDepart = 0;
};
