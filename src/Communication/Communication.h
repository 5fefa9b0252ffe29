#pragma once
// The initialisation of the network library: frames and their order table,
// encipherment, message bodies, addresses and the guards of access.
// Called after InitialiserDonnees().

void InitialiserCommunication();
