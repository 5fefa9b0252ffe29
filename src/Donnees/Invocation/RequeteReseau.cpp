/*
 * Runs a request in place when it has no behaviour and its database is in simulation, and writes
 * and reads the count-prefixed byte arrays that requests carry.
 */
#include "Donnees/Invocation/RequeteReseau.h"

Ref<IResultat> TRequeteReseau::Executer(TComportementCS* comportement, qint32 autorisationsSpeciales) {
    if (!comportement)
        if (const Ref<IBaseDeDonnees> base = GetBaseDeDonnees(); base && base->EnSimulation())
            return ExecuterLocalement();
    return TOrdreReseau::Executer(comportement, autorisationsSpeciales);
}

void TRequeteReseau::EcrireOctets(IFormatter* formatter, const QByteArray& octets) {
    formatter->WriteInteger(qint32(octets.size()));
    if (!octets.isEmpty()) formatter->WriteBuffer(octets.constData(), qint32(octets.size()));
}

qint32 TRequeteReseau::LireOctets(IFormatter* formatter, QByteArray& octets) {
    octets.clear();
    qint32 nombre = 0;
    if (formatter->ReadInteger(nombre) < 0) return -1;
    // An empty array is its 4-byte count alone, so no buffer is read.
    if (nombre == 0) return 4;
    formatter->VerifierNombreLu(nombre, 1);
    octets.resize(nombre);
    if (formatter->ReadBuffer(octets.data(), nombre) < 0) {
        octets.clear();
        return -1;
    }
    // Bytes consumed are the count plus the data: a 10-byte array gives 4 + 10 = 14.
    return 4 + nombre;
}
