#pragma once
// Crafted zlib streams of 10 MB against a frame of the same size that a
// peer really sends (the baselines, zlib's default level: a random body,
// which inflates the fastest per byte, and serialised orders, about five
// times as long),
// on both roads of reception: the codec reading the frame whole (direct)
// and the transcoder passing it on (stream). Crafted: a short message
// followed by 8 million empty blocks and a block of no valid type (tail);
// the same blocks inside the short message (inside); the same blocks inside
// a message of 10 MiB of zeros, which its stored form's input allows
// (inside, bounded). Each should cost at most about the baseline.

#include <string>

// Registers the cases; a non-empty answer is the error.
std::string EnregistrerBancsFluxFabriques();
