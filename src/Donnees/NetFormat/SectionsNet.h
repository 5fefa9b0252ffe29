#pragma once
// The framing of the sections of a network-base stream: a signature string,
// then (for sections that carry a payload) an Int32 size written as a
// placeholder and patched once the payload is written. The size counts the
// payload's bytes only. Everything read comes from outside: a size is
// checked against the bytes left before anything is skipped.

#include "Objets/Serialisation/Formatter.h"

#include "Plateforme/Rtl/Flux.h"

#include <QByteArrayView>
#include <functional>

namespace SectionsNet {

inline constexpr QByteArrayView kParametres = "PARAM";
inline constexpr QByteArrayView kDonnee = "DATA";
inline constexpr QByteArrayView kCommande = "CMD";

// Writes the size placeholder, the payload by `contenu`, then patches the size
// and moves back to the end; the patch is made also when the payload raised,
// whose error then goes on. A patch that cannot land (a stream that does not
// seek back exactly, a payload beyond 2 GiB) raises EExceptionEcritureFichier.
void EcrireTaillee(IFormatter& formatter, const std::function<void()>& contenu);

// Reads a size at the position and answers where the payload ends; a size
// below 0 or beyond the bytes left in the stream raises EReadError.
qint64 LireFin(IFormatter& formatter);

// Whether the signature `attendue` is at the position: read then, left
// unread (the position unchanged) otherwise. Reads the stream itself, so
// that whatever is there leaves the formatter's status as it was.
bool LireSignature(TStream& flux, QByteArrayView attendue);

// Whether the rest of the stream, from the position, is the start of a
// section `signature` cut short: a prefix of its signature and size, or a
// whole signature and a size that runs past the end. That is the trace of an
// append interrupted part-way. The position is left unchanged.
bool SectionCoupee(TStream& flux, QByteArrayView signature);

// Moves to the end of a payload; raises EReadError beyond the stream.
void Atteindre(TStream& flux, qint64 fin);

}  // namespace SectionsNet
