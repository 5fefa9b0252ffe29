/*
 * Backs the journal stream with a QFile opened for reading and appending without a buffer. Each
 * write holds a shared flock, and ReparerFin holds an exclusive one, so a repair waits for writes
 * in progress. Reads for the repair go through pread at fixed offsets, which leaves the stream's
 * position untouched.
 */
#include "Cadre/Journaux/FluxJournal.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <algorithm>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds the advisory lock on the file for a scope; a file system without
// locks leaves it unlocked.
class TVerrouFichier {
public:
    // FTenu records whether flock succeeded, so the destructor unlocks only a lock it holds. A
    // failed flock, such as on a file system without locks, lets the caller go on unlocked.
    TVerrouFichier(int descripteur, int mode) : FDescripteur(descripteur), FTenu(::flock(descripteur, mode) == 0) {}
    ~TVerrouFichier() {
        if (FTenu) ::flock(FDescripteur, LOCK_UN);
    }
    TVerrouFichier(const TVerrouFichier&) = delete;
    TVerrouFichier& operator=(const TVerrouFichier&) = delete;

private:
    int FDescripteur;
    bool FTenu;
};

// Longer than any event line: a file ending otherwise is not a cut line of
// ours and is left alone.
constexpr qint64 kRechercheFinLigneMax = 64 * 1024;

// A short read shrinks the result to the bytes actually read, and an error (-1) leaves it empty.
QByteArray LireA(int descripteur, qint64 position, qint64 taille) {
    QByteArray lu(taille, Qt::Uninitialized);
    const ssize_t n = ::pread(descripteur, lu.data(), size_t(taille), off_t(position));
    lu.resize(n < 0 ? 0 : qsizetype(n));
    return lu;
}

}  // namespace

TFluxJournal::TFluxJournal(const QString& nomFichier) : FFichier(nomFichier) {
    if (!FFichier.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        throw EFOpenError(nomFichier + QStringLiteral(" : ") + FFichier.errorString());
}

qint64 TFluxJournal::Read(void* buffer, qint64 count) {
    // A negative QFile result, meaning an error, is reported as 0 bytes.
    return count <= 0 ? 0 : qMax<qint64>(0, FFichier.read(static_cast<char*>(buffer), count));
}

qint64 TFluxJournal::Write(const void* buffer, qint64 count) {
    if (count <= 0) return 0;
    const TVerrouFichier verrou(FFichier.handle(), LOCK_SH);
    return qMax<qint64>(0, FFichier.write(static_cast<const char*>(buffer), count));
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
    // A link count of 0 means the file's name was unlinked while the descriptor stays open.
    if (::fstat(FFichier.handle(), &etat) != 0 || etat.st_nlink == 0) return -1;
    return etat.st_size;
}

void TFluxJournal::ReparerFin(const QByteArray& entete) {
    const int descripteur = FFichier.handle();
    const TVerrouFichier verrou(descripteur, LOCK_EX);
    struct stat etat;
    if (::fstat(descripteur, &etat) != 0 || etat.st_size <= 0) return;
    const qint64 taille = etat.st_size;
    // With a 100-byte head and a 40-byte file, if those 40 bytes match the head's first 40, bytes
    // 40 to 99 of the head are appended. Any other short file is left alone.
    if (taille < entete.size()) {
        if (entete.startsWith(LireA(descripteur, 0, taille))) FFichier.write(entete.mid(taille));
        return;
    }
    if (LireA(descripteur, taille - 1, 1) == "\n") return;
    // The window never starts inside the head. Its earliest start is the head's final '\n', so at
    // worst the cut lands right after the head. For a 100-byte head and a 200000-byte file, the
    // start is max(0, 99, 134464), which is 134464.
    const qint64 debut = std::max({qint64(0), qint64(entete.size()) - 1, taille - kRechercheFinLigneMax});
    const qsizetype finLigne = LireA(descripteur, debut, taille - debut).lastIndexOf('\n');
    // No newline in the window means the end is not a cut line of ours, so nothing is truncated.
    if (finLigne < 0) return;
    if (::ftruncate(descripteur, off_t(debut + finLigne + 1)) != 0) {
        // Left as it is: the next line still ends the cut one.
    }
}
