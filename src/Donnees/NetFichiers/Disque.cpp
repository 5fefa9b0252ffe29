/*
 * Flushes a folder's entries to disk by opening it as a directory and calling fsync; errors are
 * ignored.
 */
#include "Donnees/NetFichiers/Disque.h"

#include <fcntl.h>
#include <unistd.h>

namespace Disque {

void ViderDossier(const QString& dossier) {
    const int fd = ::open(Natif(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace Disque
