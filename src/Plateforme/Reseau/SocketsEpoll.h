#pragma once
// The platform's stream sockets and listening sockets, non-blocking
// descriptors watched through the process's one epoll descriptor
// (BoucleEpoll.h).

#include "Plateforme/Reseau/Sockets.h"

std::unique_ptr<ISocketTcp> CreerSocketTcpEpoll();
std::unique_ptr<IServeurTcp> CreerServeurTcpEpoll();
