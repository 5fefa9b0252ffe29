#pragma once
// The platform's datagram socket (QUdpSocket) on the event loop; broadcasts
// are allowed on it by the system without an option.

#include "Plateforme/Reseau/Sockets.h"

std::unique_ptr<ISocketUdp> CreerSocketUdpQt();
