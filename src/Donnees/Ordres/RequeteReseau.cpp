/*
 * Byte runs go as an Integer count then the bytes, the bytes skipped when the run is empty;
 * reading follows the same order.
 */
#include "Donnees/Ordres/RequeteReseau.h"

void TRequeteReseau::EcrireOctets(IFormatter* formatter, const QByteArray& octets) {
    formatter->WriteInteger(qint32(octets.size()));
    if (!octets.isEmpty()) formatter->WriteBuffer(octets.constData(), qint32(octets.size()));
}

QByteArray TRequeteReseau::LireOctets(IFormatter* formatter) {
    qint32 taille = 0;
    if (formatter->ReadInteger(taille) < 0) return {};
    formatter->VerifierNombreLu(taille, 1);
    QByteArray octets(taille, Qt::Uninitialized);
    // A failed read of the bytes gives an empty array, not a partly filled one.
    if (taille > 0 && formatter->ReadBuffer(octets.data(), taille) < 0) return {};
    return octets;
}
