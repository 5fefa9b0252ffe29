#include "Cadre/Journaux/FluxJournal.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <sys/stat.h>

TFluxJournal::TFluxJournal(const QString& nomFichier) : FFichier(nomFichier) {
    if (!FFichier.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        throw EFOpenError(nomFichier + QStringLiteral(" : ") + FFichier.errorString());
}

qint64 TFluxJournal::Read(void* buffer, qint64 count) {
    return count <= 0 ? 0 : qMax<qint64>(0, FFichier.read(static_cast<char*>(buffer), count));
}

qint64 TFluxJournal::Write(const void* buffer, qint64 count) {
    return count <= 0 ? 0 : qMax<qint64>(0, FFichier.write(static_cast<const char*>(buffer), count));
}

qint64 TFluxJournal::Seek(qint64 offset, TSeekOrigin origin) {
    if (origin == soCurrent && offset == 0) return FFichier.pos();  // asked before each write: no system call
    qint64 cible = offset;
    if (origin == soCurrent) cible += FFichier.pos();
    if (origin == soEnd) cible += FFichier.size();
    if (cible < 0 || !FFichier.seek(cible)) throw EStreamError(QStringLiteral("Position incorrecte : %1").arg(cible));
    return cible;
}

void TFluxJournal::SetSize(qint64 taille) {
    if (taille < 0 || !FFichier.resize(taille))
        throw EStreamError(QStringLiteral("Taille incorrecte : %1").arg(taille));
}

qint64 TFluxJournal::TailleSiNomme() {
    struct stat etat;
    if (::fstat(FFichier.handle(), &etat) != 0 || etat.st_nlink == 0) return -1;
    return etat.st_size;
}
