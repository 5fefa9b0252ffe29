#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Chaines.h"

void DeclarerExceptionsNet() {
    TracerMessageModule(QStringLiteral("Initialisation du module NetException."));
    EExceptionNet::DeclarerMetaInfoClasse();
    EExceptionLectureFichier::DeclarerMetaInfoClasse();
}

QStringList NomsClassesExceptionsNet() {
    return {MajusculesAscii(EExceptionNet::ClasseStatique()->NomClasse()),
            MajusculesAscii(EExceptionLectureFichier::ClasseStatique()->NomClasse())};
}
