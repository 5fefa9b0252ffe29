#pragma once
// Walks bytes from outside as a network-database stream, without a base:
// its skeleton, its copy from the skeleton, then a whole read in which every
// datum is unknown (stepped over by its size) and every command stepped
// over. The reader of every untrusted stream of this format goes this way.

#include <QtGlobal>

// True when the bytes walk whole; false on a clean error of the stream
// (an Exception). Anything else escaping is a fault of the reader.
bool ParcourirNetFichier(const char* octets, qint64 taille);
