#include "Objets/Objets.h"

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Objets/Serialisation/Resultat.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Parametres/Parametres.h"

void InitialiserObjets() {
    DeclarerFormatsSerialisation();
    DeclarerClassesSerialisables();
    DeclarerExceptionsNet();
    DeclarerParametres();
    TSingletonCryptographieMS::Initialiser();  // no start without the cryptographic context
}

void FinaliserObjets() { TClasseFinalisable::FinaliserTout(); }
