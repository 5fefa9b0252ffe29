#include "Objets/Collections/PreparationPages.h"

#include <sys/mman.h>
#include <unistd.h>

void PreparerPages(void* memoire, qint64 taille) {
#if defined(MADV_POPULATE_WRITE)
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr debut = (quintptr(memoire) + page - 1) & ~(page - 1);
    const quintptr fin = (quintptr(memoire) + quintptr(taille)) & ~(page - 1);
    if (fin <= debut) return;
    void* const pages = reinterpret_cast<void*>(debut);
    madvise(pages, fin - debut, MADV_HUGEPAGE);
#if defined(MADV_COLLAPSE)
    // Pages already touched (malloc's headers) keep their range from faulting
    // in as huge pages: it is made of huge pages at once, where it spans them.
    madvise(pages, fin - debut, MADV_COLLAPSE);
#endif
    madvise(pages, fin - debut, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(memoire);
    Q_UNUSED(taille);
#endif
}
