#pragma once
// Frames routed by the TCP server from one connection to another over fake
// sockets, beside the codec alone.

#include <string>

// Checks that a frame reaches its destination, then registers the cases; a
// non-empty answer is the error.
std::string EnregistrerBancsRoutage();
