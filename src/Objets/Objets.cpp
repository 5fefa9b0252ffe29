#include "Objets/Objets.h"

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Objets/Serialisation/Resultat.h"

void InitialiserObjets() {
    DeclarerFormatsSerialisation();
    DeclarerClassesSerialisables();
    TSingletonCryptographieMS::Initialiser();  // no start without the cryptographic context
}

void FinaliserObjets() { TClasseFinalisable::FinaliserTout(); }
