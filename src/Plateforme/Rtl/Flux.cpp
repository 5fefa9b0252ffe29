/*
 * Implements the streams: TStream's generic helpers built on Read, Write and Seek, a memory
 * stream, and a stream over a QFile. TMemoryStream's inline paths move only its cursor, so each of
 * its general operations starts with Arreter, which folds the cursor into FTaille and answers the
 * position, and ends with Placer, which sets the cursor and its limits again. Both concrete
 * streams compute targets through Base and Cible, so a bad origin, an overflow or a negative
 * target raises EStreamError.
 */
#include "Plateforme/Rtl/Flux.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFileInfo>
#include <QtNumeric>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {
// Memory streams stay below 2 GiB as on the platform: a size or position
// read from bad data fails cleanly instead of asking for the memory.
constexpr qint64 kTailleMemoireMax = std::numeric_limits<qint32>::max();
// Copies go through a buffer of this size.
constexpr qint64 kTailleTampon = 0xF000;

[[noreturn]] void ErreurPosition(qint64 valeur) {
    throw EStreamError(Format(QStringLiteral("Position ou taille de flux incorrecte (%d)"), {valeur}));
}

// base + offset, raising when it overflows or falls before the start.
qint64 Cible(qint64 base, qint64 offset) {
    qint64 cible = 0;
    // qAddOverflow catches, say, base 10 with offset INT64_MAX; a target below 0, such as Seek(-5,
    // soCurrent) at position 3, raises too, reporting the offset.
    if (qAddOverflow(base, offset, &cible) || cible < 0) ErreurPosition(offset);
    return cible;
}

qint64 Base(TSeekOrigin origin, qint64 position, qint64 taille, qint64 offset) {
    switch (origin) {
    case soBeginning: return 0;
    case soCurrent: return position;
    case soEnd: return taille;
    }
    // Reached only for an origin value outside the three enumerators.
    ErreurPosition(offset);
}
}  // namespace

// ---- TStream

qint64 TStream::Size() {
    // Seeking to the end answers the size; the old position is then restored.
    const qint64 position = Seek(0, soCurrent);
    const qint64 taille = Seek(0, soEnd);
    Seek(position, soBeginning);
    return taille;
}

void TStream::ReadBuffer(void* buffer, qint64 count) {
    // A zero count is skipped, so a null buffer may be passed with it.
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError(QStringLiteral("Erreur de lecture du flux"));
}

void TStream::WriteBuffer(const void* buffer, qint64 count) {
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError(QStringLiteral("Erreur d'écriture dans le flux"));
}

qint64 TStream::CopyFrom(TStream& source, qint64 count) {
    if (count <= 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The buffer is no larger than the copy: 100 bytes allocate 100, a megabyte allocates 0xF000
    // and loops.
    QByteArray tampon(qMin(count, kTailleTampon), Qt::Uninitialized);
    for (qint64 reste = count; reste > 0;) {
        const qint64 n = qMin(reste, kTailleTampon);
        source.ReadBuffer(tampon.data(), n);
        WriteBuffer(tampon.constData(), n);
        reste -= n;
    }
    return count;
}

const char* TStream::LireEnPlace(qint64) { return nullptr; }

// ---- TMemoryStream

qint64 TMemoryStream::Arreter() {
    // Inline writes may have moved the cursor past FTaille; Taille() picks that up here.
    const qint64 position = PositionCourante();
    FTaille = Taille();
    return position;
}

void TMemoryStream::Placer(qint64 position) {
    char* debut = FOctets.get();
    // A position past the content, or no buffer yet, leaves the cursor null so both inline tests
    // fail and FPositionHors keeps the position.
    if (debut && position <= FTaille) {
        FCurseur = debut + position;
        FFinContenu = debut + FTaille;
        FFinPlace = debut + FCapacite;
    } else {
        FCurseur = nullptr;
        FFinContenu = FFinPlace = nullptr;
        FPositionHors = position;
    }
}

qint64 TMemoryStream::LireFin(void* buffer, qint64 count) {
    const qint64 position = Arreter();
    // With FTaille 10 and position 12, min(count, -2) is clamped to 0, so nothing is copied and
    // the position stays 12.
    const qint64 n = qMax<qint64>(0, qMin(count, FTaille - position));
    if (n > 0) std::memcpy(buffer, FOctets.get() + position, size_t(n));
    Placer(position + n);
    return n;
}

char* TMemoryStream::EcrireEnPlaceAgrandi(qint64 count) {
    const qint64 position = Arreter();
    // The test is written as count > max - position so that position + count cannot overflow.
    if (count <= 0 || position > kTailleMemoireMax || count > kTailleMemoireMax - position) return nullptr;
    const qint64 fin = position + count;
    Reserver(fin);
    // Only a gap left by a seek past the end gets zeros: the room beyond the
    // content may hold bytes of an earlier, longer content.
    if (position > FTaille) std::memset(FOctets.get() + FTaille, 0, size_t(position - FTaille));
    FTaille = qMax(FTaille, fin);
    Placer(fin);
    return FOctets.get() + position;
}

void TMemoryStream::Reserver(qint64 taille) {
    if (taille <= FCapacite) return;
    // Doubling keeps appends linear: capacity 100 asked for 150 becomes 200, asked for 500 becomes
    // 500, never beyond kTailleMemoireMax.
    const qint64 capacite = qMin(qMax(taille, 2 * FCapacite), kTailleMemoireMax);
    auto octets = std::make_unique_for_overwrite<char[]>(size_t(capacite));
    // Only FTaille bytes are copied, which is why callers run Arreter first.
    if (FTaille > 0) std::memcpy(octets.get(), FOctets.get(), size_t(FTaille));
    FOctets = std::move(octets);
    FCapacite = capacite;
}

qint64 TMemoryStream::Seek(qint64 offset, TSeekOrigin origin) {
    const qint64 position = Arreter();
    const qint64 cible = Cible(Base(origin, position, FTaille, offset), offset);
    Placer(cible);
    return cible;
}

void TMemoryStream::SetSize(qint64 taille) {
    if (taille < 0 || taille > kTailleMemoireMax) ErreurPosition(taille);
    const qint64 position = Arreter();
    Reserver(taille);
    // Growth is zero-filled because the room beyond FTaille may hold stale bytes.
    if (taille > FTaille) std::memset(FOctets.get() + FTaille, 0, size_t(taille - FTaille));
    FTaille = taille;
    // A position past the new end, inline or held in FPositionHors, is pulled back to it.
    Placer(qMin(position, taille));
}

void TMemoryStream::Clear() {
    FOctets.reset();
    FCapacite = 0;
    FTaille = 0;
    Placer(0);
}

void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    const qint64 taille = source.Size();
    SetSize(taille);
    // When the source is empty FOctets may still be null; ReadBuffer with count 0 does not touch
    // it.
    source.ReadBuffer(FOctets.get(), taille);
}

void TMemoryStream::SaveToStream(TStream& destination) const {
    destination.WriteBuffer(FOctets.get(), Taille());
}

// ---- TFileStream

TFileStream::TFileStream(const QString& nomFichier, quint16 mode) : FNomFichier(nomFichier), FFichier(nomFichier) {
    // All bits of 0xFF00 must be set, so fmOpenRead | fmShareDenyWrite (0x0020) opens rather than
    // creates.
    const bool creer = (mode & fmCreate) == fmCreate;
    // Unbuffered: every Write reaches the system at once, as on the platform.
    QIODevice::OpenMode ouverture = QIODevice::Unbuffered;
    bool accesValide = true;
    if (creer) {
        ouverture |= QIODevice::ReadWrite | QIODevice::Truncate;
    } else {
        switch (mode & 0x0003) {
        case fmOpenRead: ouverture |= QIODevice::ReadOnly | QIODevice::ExistingOnly; break;
        // Qt cannot open a file write-only without truncating it, so
        // fmOpenWrite also grants reading.
        case fmOpenWrite:
        case fmOpenReadWrite: ouverture |= QIODevice::ReadWrite | QIODevice::ExistingOnly; break;
        // Access value 3 names no mode; it is reported with the EINVAL text.
        default: accesValide = false; break;
        }
    }
    if (accesValide && FFichier.open(ouverture)) return;

    const QString chemin = QDir::cleanPath(QFileInfo(nomFichier).absoluteFilePath());
    const QString raison = accesValide ? FFichier.errorString() : qt_error_string(EINVAL);
    if (creer)
        throw EFCreateError(Format(QStringLiteral("Impossible de créer le fichier \"%s\". %s"), {chemin, raison}));
    throw EFOpenError(Format(QStringLiteral("Impossible d'ouvrir le fichier \"%s\". %s"), {chemin, raison}));
}

qint64 TFileStream::Read(void* buffer, qint64 count) {
    if (count <= 0 || !FFichier.isReadable()) return 0;
    // QFile::read answers -1 on error; clamping it to 0 turns that into a short transfer.
    return qMax<qint64>(0, FFichier.read(static_cast<char*>(buffer), count));
}

qint64 TFileStream::Write(const void* buffer, qint64 count) {
    if (count <= 0 || !FFichier.isWritable()) return 0;
    return qMax<qint64>(0, FFichier.write(static_cast<const char*>(buffer), count));
}

qint64 TFileStream::Seek(qint64 offset, TSeekOrigin origin) {
    const qint64 cible = Cible(Base(origin, FFichier.pos(), FFichier.size(), offset), offset);
    if (!FFichier.seek(cible)) ErreurPosition(cible);
    return cible;
}

void TFileStream::SetSize(qint64 taille) {
    // The negative check comes first, so QFile::resize is never asked for a negative size.
    if (taille < 0 || !FFichier.resize(taille)) ErreurPosition(taille);
}
