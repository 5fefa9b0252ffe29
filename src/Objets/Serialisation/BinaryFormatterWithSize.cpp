/*
 * Keeps a stack of memory streams, one per block depth. GetStream answers the innermost open
 * block, so every value written or read inside a block goes to that memory stream instead of the
 * formatter's stream. Closing a written block copies it into the enclosing stream, and opening a
 * read block takes the whole block out of the current stream at once. Each buffer carries a 4-byte
 * little-endian size, which ReadBuffer checks.
 */
#include "Objets/Serialisation/BinaryFormatterWithSize.h"

#include "Plateforme/Rtl/Flux.h"

#include <QtEndian>

#include <limits>

TBinaryFormatterWithSize::~TBinaryFormatterWithSize() = default;

TStream* TBinaryFormatterWithSize::GetStream() {
    return FProfondeur > 0 ? FBlocs[size_t(FProfondeur - 1)].get() : TBinaryFormatter::GetStream();
}

qint32 TBinaryFormatterWithSize::WriteBuffer(const void* donnees, qint32 taille) {
    quint8 entete[4];
    qToLittleEndian<qint32>(taille, entete);
    qint32 total = EcrireOctets(entete, 4);
    // The data goes out only after the header was written without failure.
    if (total >= 0) CumulerTaille(total, EcrireOctets(donnees, taille));
    return total;
}

qint32 TBinaryFormatterWithSize::ReadBuffer(void* donnees, qint32 taille) {
    qint32 stockee = 0;
    if (LireTaille(stockee, true) < 0) return -1;
    if (stockee != taille) {
        // Without raise mode the value is skipped whole (its size was checked
        // against the bytes left by LireTaille).
        if (!GetExceptionSurErreur()) GetStream()->Seek(stockee, soCurrent);
        return EchecLecture(TStatutLecture::DonneesInvalides);
    }
    const qint32 n = LireOctets(donnees, taille);
    // The header is counted too: an 8-byte value answers 12.
    return n < 0 ? -1 : 4 + n;
}

TMemoryStream& TBinaryFormatterWithSize::BlocCourant() {
    const size_t indice = size_t(FProfondeur);
    // Streams are kept per depth and reused, so a second block at the same depth empties the first
    // one's stream.
    if (indice >= FBlocs.size()) FBlocs.resize(indice + 1);
    if (!FBlocs[indice])
        FBlocs[indice] = std::make_unique<TMemoryStream>();
    else
        FBlocs[indice]->Clear();
    return *FBlocs[indice];
}

qint32 TBinaryFormatterWithSize::DebutEcritureBloc(const QString& nom) {
    Q_UNUSED(nom);
    // The new block is indexed at the old depth before the depth rises, which is where GetStream
    // (depth - 1) will find it.
    BlocCourant();
    ++FProfondeur;
    return 0;
}

qint32 TBinaryFormatterWithSize::FinEcritureBloc() {
    if (FProfondeur <= 0) return -1;
    // The depth drops before the copy so that GetStream, and with it EcrireFlux, targets the
    // enclosing stream. Closing at depth 2 copies FBlocs[1] into FBlocs[0].
    --FProfondeur;
    const qint64 n = EcrireFlux(*FBlocs[size_t(FProfondeur)]);
    // The count answered is an Int32: a block that runs past it is refused.
    if (n > std::numeric_limits<qint32>::max()) return EchecEcriture();
    return qint32(n);
}

qint32 TBinaryFormatterWithSize::DebutLectureBloc() {
    TMemoryStream& bloc = BlocCourant();
    const qint32 n = LireFlux(bloc);
    if (n >= 0) {
        bloc.SetPosition(0);
        ++FProfondeur;
    }
    return n;
}

qint32 TBinaryFormatterWithSize::FinLectureBloc() {
    if (FProfondeur <= 0) return -1;
    --FProfondeur;
    return 0;
}
