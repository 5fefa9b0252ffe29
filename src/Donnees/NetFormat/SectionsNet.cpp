/*
 * Frames the sections of a network stream. On writing, a 4-byte little-endian size placeholder is
 * patched once the payload is written. On reading, each size is bounded by the bytes left, a
 * signature is matched or the position restored, a truncated trailing section is recognised, and
 * the position moves to a payload's end. A short read or a failed seek raises rather than being
 * used.
 */
#include "Donnees/NetFormat/SectionsNet.h"

#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Serialisation/CustomFormatter.h"

#include <QtEndian>

#include <limits>

namespace SectionsNet {

namespace {
void Patcher(TStream& flux, qint64 debut) {
    const qint64 fin = flux.Position();
    // The size is the bytes past the placeholder: a placeholder at 100 and an end at 130 give 130
    // - 100 - 4 = 26.
    const qint64 taille = fin - debut - 4;
    // A negative size means the position moved back before the placeholder; above qint32's maximum
    // it cannot fit the Int32 field.
    if (taille < 0 || taille > std::numeric_limits<qint32>::max()) throw EExceptionEcritureFichier(Ref<IResultat>());
    if (flux.Seek(debut, soBeginning) != debut) throw EExceptionEcritureFichier(Ref<IResultat>());
    quint8 octets[4];
    qToLittleEndian<qint32>(qint32(taille), octets);
    if (flux.Write(octets, 4) != 4) throw EExceptionEcritureFichier(Ref<IResultat>());
    // Returning to the end lets writing go on after the payload.
    if (flux.Seek(fin, soBeginning) != fin) throw EExceptionEcritureFichier(Ref<IResultat>());
}
}  // namespace

void EcrireTaillee(IFormatter& formatter, const std::function<void()>& contenu) {
    TStream& flux = *formatter.GetStream();
    const qint64 debut = flux.Position();
    // WriteLongInt answers the bytes written; any count but 4 leaves no placeholder to patch.
    if (formatter.WriteLongInt(0) != 4) throw EExceptionEcritureFichier(Ref<IResultat>());
    try {
        contenu();
    } catch (...) {
        try {
            // The partial payload is still sized. A patch failure here is swallowed so that the
            // payload's exception is the one rethrown.
            Patcher(flux, debut);
        } catch (...) {
            // the payload's own error is the one to report
        }
        throw;
    }
    Patcher(flux, debut);
}

qint64 LireFin(IFormatter& formatter) {
    qint32 taille = 0;
    if (formatter.ReadLongInt(taille) != 4) throw TCustomFormatter::CreerErreurLecture();
    TStream& flux = *formatter.GetStream();
    const qint64 position = flux.Position();
    // A size of 10 at position 44 in a 50-byte stream leaves only 6 bytes, so it raises; otherwise
    // the absolute end position is returned.
    if (taille < 0 || taille > flux.Size() - position) throw TCustomFormatter::CreerErreurLecture();
    return position + taille;
}

bool LireSignature(TStream& flux, QByteArrayView attendue) {
    const qint64 debut = flux.Position();
    quint8 longueur[4];
    char octets[8];
    const qint64 n = attendue.size();
    // A signature is written as an Int32 length and its bytes. One longer than 8 bytes never
    // matches, and the bytes are read only when the length agrees.
    const bool trouvee = n <= qint64(sizeof(octets)) && flux.Read(longueur, 4) == 4 &&
                         qFromLittleEndian<qint32>(longueur) == n && flux.Read(octets, n) == n &&
                         QByteArrayView(octets, n) == attendue;
    // Any mismatch, including a partial read, puts the position back.
    if (!trouvee) flux.Seek(debut, soBeginning);
    return trouvee;
}

bool SectionCoupee(TStream& flux, QByteArrayView signature) {
    const qint64 debut = flux.Position();
    const qint64 reste = flux.Size() - debut;
    // For "CMD" this is 4 + 3 + 4 = 11 bytes of length, signature and size.
    const qint64 entete = 4 + signature.size() + 4;
    if (reste <= 0) return false;
    QByteArray attendu(4, Qt::Uninitialized);
    qToLittleEndian<qint32>(qint32(signature.size()), attendu.data());
    attendu += signature.toByteArray();
    QByteArray lu(qMin(reste, entete), Qt::Uninitialized);
    const bool complet = flux.Read(lu.data(), lu.size()) == lu.size();
    flux.Seek(debut, soBeginning);
    if (!complet) return false;
    // With 5 bytes left for "CMD", the 7-byte expected prefix must start with those 5 bytes;
    // exactly 7 equal bytes, a whole signature with no size, also counts as cut.
    if (lu.size() <= attendu.size()) return attendu.startsWith(lu);
    if (!lu.startsWith(attendu)) return false;
    // A whole signature followed by only part of the size is cut.
    if (lu.size() < entete) return true;
    const qint32 taille = qFromLittleEndian<qint32>(lu.constData() + attendu.size());
    // With 20 bytes left and an 11-byte header, a size of 10 runs past the 9 remaining, so the
    // section is cut; a size of 9 fits and is not.
    return taille > reste - entete;
}

void Atteindre(TStream& flux, qint64 fin) {
    // A negative end, an end past the stream, or a seek landing elsewhere raises a read error.
    if (fin < 0 || fin > flux.Size() || flux.Seek(fin, soBeginning) != fin)
        throw TCustomFormatter::CreerErreurLecture();
}

}  // namespace SectionsNet
