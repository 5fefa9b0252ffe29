#include "Objets/Objets.h"

#include "Objets/ClasseFinalisable.h"

void InitialiserObjets() {}

void FinaliserObjets() { TClasseFinalisable::FinaliserTout(); }
