#include "Objets/Collections/PreparationPages.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr quintptr kGrandePage = 2 * 1024 * 1024;
// Linux 6.1's synchronous collapse into huge pages, which the C library's
// headers may not name yet; an older kernel refuses it (EINVAL).
#if defined(MADV_COLLAPSE)
constexpr int kMadvCollapse = MADV_COLLAPSE;
#else
constexpr int kMadvCollapse = 25;
#endif

}  // namespace

void RegrouperPages(const void* memoire, qint64 taille) {
#if defined(MADV_HUGEPAGE)
    // Only over the whole huge pages inside: advice on a part of one would
    // split it.
    const quintptr debut = (quintptr(memoire) + kGrandePage - 1) & ~(kGrandePage - 1);
    const quintptr fin = (quintptr(memoire) + quintptr(taille)) & ~(kGrandePage - 1);
    if (taille <= 0 || fin <= debut) return;
    void* const pages = reinterpret_cast<void*>(debut);
    madvise(pages, fin - debut, MADV_HUGEPAGE);
    // Pages already touched keep their range from faulting in as a huge
    // page: it is made of huge pages at once.
    madvise(pages, fin - debut, kMadvCollapse);
#else
    Q_UNUSED(memoire);
    Q_UNUSED(taille);
#endif
}

void PreparerPages(void* memoire, qint64 taille) {
    // Fresh memory from malloc has its headers' pages touched already.
    RegrouperPages(memoire, taille);
#if defined(MADV_POPULATE_WRITE)
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr debut = (quintptr(memoire) + page - 1) & ~(page - 1);
    const quintptr fin = (quintptr(memoire) + quintptr(taille)) & ~(page - 1);
    if (taille > 0 && fin > debut) madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_POPULATE_WRITE);
#endif
}
