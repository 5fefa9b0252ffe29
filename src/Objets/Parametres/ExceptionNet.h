#pragma once
// The exceptions of network data: each carries a result (EResultat) and has
// no message of its own. EExceptionNet is the root of the family; the
// network layers add their members beside it.

#include "Objets/Serialisation/Resultat.h"

#include <QStringList>

class EExceptionNet : public EResultat {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionNet, EResultat)
};

// A file, or a set of named values read from one, cannot be read.
class EExceptionLectureFichier : public EExceptionNet {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionLectureFichier, EExceptionNet)
};

// Declares the classes with their factories, so that a process reads them
// before it writes any.
void DeclarerExceptionsNet();
// Their names on the wire (asking declares nothing).
QStringList NomsClassesExceptionsNet();
