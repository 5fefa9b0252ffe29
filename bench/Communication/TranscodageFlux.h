#pragma once
// A large frame passed on by the relay: by the streaming road (the project's
// side: TTranscodeurFlux, ISA-L's inflate and deflate by 64 KiB blocks, the
// body never held whole) beside the direct road (the baseline: the codec's
// whole decode then encode, zlib, as small frames go), for bodies of 1 and
// 20 MiB in clear and enciphered frames. A counter gives the memory the
// streaming side held.

#include <string>

// Checks that the frame the streaming road builds reads back as the body,
// then registers the cases; a non-empty answer is the error.
std::string EnregistrerBancsTranscodageFlux();
