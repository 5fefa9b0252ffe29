#pragma once
// The deflate of one message, by the codec's compressor beside libdeflate at
// level 1 in one call (the baseline): bodies of the benchmark's order
// serialisation and of the load's echo filler, on either side of the size
// where the compressor changes library. Each message is compressed with the
// processor's first two cache levels cold, as in the relay, where the
// network stack and the other connections run between two messages: 16 MiB
// are written between iterations, outside the time taken. Each iteration changes the
// body's last byte, so that the kept body never answers. The compressed
// sizes of both sides are printed, as counters.

#include <string>

std::string EnregistrerBancsCompression();
