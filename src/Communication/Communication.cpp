#include "Communication/Communication.h"

#include "Communication/Adresses/PointTerminalIP.h"
#include "Communication/Ip/TraceReseau.h"
#include "Communication/Tcp/CommunicationTcp.h"

// Each unit of the library that defines serialisable classes or registers
// orders declares them here, in order.
void InitialiserCommunication() {
    DeclarerPointTerminalIP();
    DeclarerTraceReseau();
    DeclarerTraceTempsTransfertFlux();
}
