#pragma once
// The chunk structure of PNG bytes, walked before a decoder sees them: the
// decoder allocates what a chunk's length announces (a text chunk of a few
// bytes can announce hundreds of megabytes), so a chunk that claims more
// than the bytes hold, or anything after a missing end, refuses the whole
// picture.

#include <QByteArray>

// True when the bytes start with the PNG signature and are a sequence of
// whole chunks up to IEND.
bool StructurePngValide(const QByteArray& octets);
