/*
 * Supplies the communication library's only readable class with its minimal content.
 */
#include "Lisibilite/ClassesLisibles.h"

#include "Communication/Adresses/PointTerminalIP.h"

QList<TClasseLisible> ClassesLisiblesCommunication() {
    return {
        {TIPEndPoint::ClasseStatique(), QByteArray(6, 0)},  // address and port
    };
}
