#include "Objets/Objets.h"

#include "Objets/ClasseFinalisable.h"
#include "Objets/FormatSerialisation.h"
#include "Objets/Hachage.h"
#include "Objets/Resultat.h"

void InitialiserObjets() {
    DeclarerFormatsSerialisation();
    DeclarerClassesSerialisables();
    TSingletonCryptographieMS::Initialiser();  // no start without the cryptographic context
}

void FinaliserObjets() { TClasseFinalisable::FinaliserTout(); }
