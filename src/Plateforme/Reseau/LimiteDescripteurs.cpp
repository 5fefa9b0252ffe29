/*
 * Reads the process's soft descriptor limit, and raises it to the hard limit on request.
 */
#include "Plateforme/Reseau/LimiteDescripteurs.h"

#include <sys/resource.h>

qint64 LimiteDescripteurs() {
    rlimit limite{};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) return 0;
    return qint64(limite.rlim_cur);
}

qint64 ReleverLimiteDescripteurs() {
    rlimit limite{};
    if (::getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur != limite.rlim_max) {
        limite.rlim_cur = limite.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limite);
    }
    // The limit is read back afterwards, so a refused setrlimit shows in the answer.
    return LimiteDescripteurs();
}
