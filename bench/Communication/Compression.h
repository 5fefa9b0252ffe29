#pragma once
// The deflate of one message, by the codec's compressor beside libdeflate at
// level 1 in one call (the baseline): bodies of the benchmark's order
// serialisation and of the load's echo filler, on either side of the size
// where the compressor changes library. Each message is compressed with the
// processor's first two cache levels cold, as in the relay, where the
// network stack and the other connections run between two messages: 16 MiB
// are written between iterations, outside the time taken. Each iteration changes the
// body's last byte, so that the kept body never answers. The compressed
// sizes of both sides are printed, as counters. The short messages' raw
// deflate alone ("deflate/short/", the same cold caches, and "deflate/hot/"
// again and again): TDeflateurCourt beside zlib at level 1 with a
// 4096-entry hash table, the codec's former short stream. "deflate/floor"
// is a cold iteration that deflates nothing: what the others' times hold
// besides their deflate.

#include <string>

std::string EnregistrerBancsCompression();
