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

void PreparerPages(void* memoire, qint64 taille) {
#if defined(MADV_POPULATE_WRITE)
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr debut = (quintptr(memoire) + page - 1) & ~(page - 1);
    const quintptr fin = (quintptr(memoire) + quintptr(taille)) & ~(page - 1);
    if (fin <= debut) return;
    // Huge pages only over the whole ones inside: advice on a part of a huge
    // page would split it.
    const quintptr debutGrandes = (debut + kGrandePage - 1) & ~(kGrandePage - 1);
    const quintptr finGrandes = fin & ~(kGrandePage - 1);
    if (finGrandes > debutGrandes) {
        void* const grandes = reinterpret_cast<void*>(debutGrandes);
        madvise(grandes, finGrandes - debutGrandes, MADV_HUGEPAGE);
        // Pages already touched (malloc's headers) keep their range from
        // faulting in as huge pages: it is made of huge pages at once.
        madvise(grandes, finGrandes - debutGrandes, kMadvCollapse);
    }
    madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(memoire);
    Q_UNUSED(taille);
#endif
}
