/*
 * Creates random GUIDs and renders them as braced text, or as the hexadecimal of their 16 bytes
 * laid out in memory order.
 */
#include "Objets/Outils/FactoryGUID.h"

#include "Objets/Outils/Hexadecimal.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

#include <QtEndian>
#include <cstring>

namespace {
// The platform's memory order: the first three groups little-endian.
void GUIDEnOctets(const TGUID& guid, quint8 (&octets)[16]) {
    // D1 fills bytes 0 to 3, low byte first: 0x12345678 gives 78 56 34 12, so the hexadecimal text
    // starts "78563412". D2 and D3 follow at offsets 4 and 6, and D4 is copied as is.
    qToLittleEndian(guid.D1, octets);
    qToLittleEndian(guid.D2, octets + 4);
    qToLittleEndian(guid.D3, octets + 6);
    std::memcpy(octets + 8, guid.D4, sizeof guid.D4);
}
}  // namespace

TGUID THvFactoryGUID::CreateTGUID() { return GUIDAleatoire(); }

QString THvFactoryGUID::CreateGUID() { return CreateTGUID().ToString(); }

QString THvFactoryGUID::CreateGUIDHexa() {
    quint8 octets[16];
    GUIDEnOctets(CreateTGUID(), octets);
    return EncoderHexa(octets, sizeof octets);
}
