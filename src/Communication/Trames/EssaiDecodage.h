#pragma once
// Bytes as a connection receives them, decoded and dispatched by a codec
// with every order of the protocol registered: once on a connection in
// clear, once on an enciphered one under kCleEssaiDecodage. For fuzzing
// (the library's objects must be initialised) and for tests; malformed
// bytes are reported and dropped, never raised.

#include <QtGlobal>
#include <cstddef>

// The key text of the enciphered pass; the seed frames in format 2 use it.
inline constexpr char16_t kCleEssaiDecodage[] = u"CleDeSessionEssai";

// Answers the number of messages handed to a handler.
qint32 DecoderOctetsRecus(const quint8* donnees, size_t taille);
