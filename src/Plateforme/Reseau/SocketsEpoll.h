#pragma once
// The platform's stream sockets and listening sockets, non-blocking
// descriptors watched through the process's one epoll descriptor
// (BoucleEpoll.h).

#include "Plateforme/Reseau/Sockets.h"

// Connecting from that local address (host order; 0: the one the system
// chooses).
std::unique_ptr<ISocketTcp> CreerSocketTcpEpoll(quint32 adresseLocale = 0);
std::unique_ptr<IServeurTcp> CreerServeurTcpEpoll();
