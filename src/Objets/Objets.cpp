#include "Objets/Objets.h"

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/ObjetSerialisable.h"
#include "Objets/Serialisation/ExceptionSerialisable.h"
#include "Objets/Serialisation/Resultat.h"
#include "Objets/Calendrier/Duree.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Parametres/Parametres.h"
#include "Objets/Invocation/SerialisateurRecord.h"
#include "Objets/Invocation/SerialisateursReferences.h"
#include "Objets/Invocation/SerialisateursSimples.h"
#include "Objets/Invocation/SerialisateursTableaux.h"
#include "Objets/Tableaux/ArrayOfString.h"

void InitialiserObjets() {
    DeclarerFormatsSerialisation();
    DeclarerObjetSerialisable();
    DeclarerExceptionSerialisable();
    DeclarerResultat();
    DeclarerDuree();
    DeclarerExceptionsNet();
    DeclarerParametres();
    DeclarerSerialisateursSimples();
    DeclarerSerialisateursReferences();
    DeclarerSerialisateurRecord();
    DeclarerSerialisateursTableaux();
    DeclarerArrays();
    TSingletonCryptographieMS::Initialiser();  // no start without the cryptographic context
}

void FinaliserObjets() { TClasseFinalisable::FinaliserTout(); }
