/*
 * Reads borrowed bytes through the stream interface, hands out received sized runs without copying
 * them, and builds the formatter that reads a received message, borrowing large ones and copying
 * small ones.
 */
#include "Donnees/NetFormat/FluxEmprunte.h"

#include "Objets/Collections/PreparationPages.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QtEndian>

#include <cstring>

qint64 TFluxEmprunte::Read(void* buffer, qint64 count) {
    // Seek may leave the position past the end, so a read there answers 0 rather than touching
    // memory outside the bytes.
    if (count <= 0 || FPosition >= FTaille) return 0;
    const qint64 n = qMin(count, FTaille - FPosition);
    std::memcpy(buffer, FOctets + FPosition, size_t(n));
    FPosition += n;
    return n;
}

qint64 TFluxEmprunte::Write(const void*, qint64) { return 0; }

qint64 TFluxEmprunte::Seek(qint64 offset, TSeekOrigin origin) {
    const qint64 base = origin == soBeginning ? 0 : (origin == soCurrent ? FPosition : FTaille);
    qint64 cible = 0;
    // Seeking past the end is allowed; only an overflowing or negative target raises. For example,
    // soEnd with offset -10 on 100 bytes gives position 90.
    if (qAddOverflow(base, offset, &cible) || cible < 0)
        throw EStreamError(QStringLiteral("Position de flux incorrecte"));
    FPosition = cible;
    return FPosition;
}

void TFluxEmprunte::SetSize(qint64) { throw EWriteError(QStringLiteral("Flux en lecture seule")); }

const char* TFluxEmprunte::LireEnPlace(qint64 count) {
    // The check is written as count > FTaille - FPosition so that it cannot overflow; a position
    // already past the end answers nothing.
    if (count < 0 || FPosition > FTaille || count > FTaille - FPosition) return nullptr;
    const char* octets = FOctets + FPosition;
    FPosition += count;
    return octets;
}

Possede<TFluxEmprunte> LireFluxEnPlace(IFormatter& formatter) {
    TStream* flux = formatter.GetStream();
    if (!flux) return nullptr;
    const qint64 debut = flux->Position();
    const qint64 reste = flux->Size() - debut;
    if (reste < 4) return nullptr;
    const char* entete = flux->LireEnPlace(4);
    if (!entete) return nullptr;
    // The run's size is a 32-bit little-endian value. It must be non-negative and fit in the bytes
    // left after the size: with 100 bytes left, a size of 96 fits exactly and 97 does not.
    const qint32 taille = qFromLittleEndian<qint32>(entete);
    if (taille >= 0 && taille <= reste - 4) {
        if (const char* octets = flux->LireEnPlace(taille)) return Possede<TFluxEmprunte>(new TFluxEmprunte(octets, taille));
    }
    // On any failure the position goes back to the run's start, so the caller can read the run
    // through the formatter instead.
    flux->SetPosition(debut);
    return nullptr;
}

Possede<TBinaryFormatter> FormatterSurOctetsRecus(QByteArrayView octets) {
    constexpr qsizetype kGrandMessage = 64 * 1024;
    // From 64 KiB up, the bytes are borrowed rather than copied; the formatter then owns only the
    // wrapper stream, not the bytes.
    if (octets.size() >= kGrandMessage) {
        RegrouperPages(octets.data(), octets.size());
        return Possede<TBinaryFormatter>(Creer<TBinaryFormatter>(
            TEncoding::Utf8, TModeErreur::Exception,
            Possede<TStream>(new TFluxEmprunte(octets.data(), octets.size()))));
    }
    Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    formatter->GetStream()->Write(octets.data(), octets.size());
    // A small message is copied, then rewound to 0 so that reading starts at its first byte.
    formatter->GetStream()->SetPosition(0);
    return formatter;
}
