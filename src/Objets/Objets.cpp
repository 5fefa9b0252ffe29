#include "Objets/Objets.h"

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/ObjetSerialisable.h"
#include "Objets/Serialisation/ExceptionSerialisable.h"
#include "Objets/Serialisation/Resultat.h"
#include "Objets/Calendrier/Duree.h"
#include "Objets/Cryptographie/Hachage.h"

void InitialiserObjets() {
    DeclarerFormatsSerialisation();
    DeclarerObjetSerialisable();
    DeclarerExceptionSerialisable();
    DeclarerResultat();
    DeclarerDuree();
    TSingletonCryptographieMS::Initialiser();  // no start without the cryptographic context
}

void FinaliserObjets() { TClasseFinalisable::FinaliserTout(); }
