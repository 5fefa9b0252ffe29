#include "Objets/FactoryGUID.h"

#include "Objets/Hexadecimal.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

#include <QtEndian>
#include <cstring>

namespace {
// The platform's memory order: the first three groups little-endian.
void GUIDEnOctets(const TGUID& guid, quint8 (&octets)[16]) {
    qToLittleEndian(guid.D1, octets);
    qToLittleEndian(guid.D2, octets + 4);
    qToLittleEndian(guid.D3, octets + 6);
    std::memcpy(octets + 8, guid.D4, sizeof guid.D4);
}
}  // namespace

// A random GUID (version 4, variant of RFC 4122) from the process's random
// source, so that tests can draw known ones.
TGUID THvFactoryGUID::CreateTGUID() {
    quint8 octets[16];
    OctetsAleatoires(octets, sizeof octets);
    TGUID guid;
    guid.D1 = qFromLittleEndian<quint32>(octets);
    guid.D2 = qFromLittleEndian<quint16>(octets + 4);
    guid.D3 = quint16((qFromLittleEndian<quint16>(octets + 6) & 0x0FFF) | 0x4000);
    std::memcpy(guid.D4, octets + 8, sizeof guid.D4);
    guid.D4[0] = quint8((guid.D4[0] & 0x3F) | 0x80);
    return guid;
}

QString THvFactoryGUID::CreateGUID() { return CreateTGUID().ToString(); }

QString THvFactoryGUID::CreateGUIDHexa() {
    quint8 octets[16];
    GUIDEnOctets(CreateTGUID(), octets);
    return EncoderHexa(octets, sizeof octets);
}
