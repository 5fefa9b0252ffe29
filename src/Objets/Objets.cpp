/*
 * Starts the object-model library by calling each declaration function in the order written, then
 * initialising the cryptographic singleton. It finishes the library by handing finalisation to
 * TClasseFinalisable::FinaliserTout.
 */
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
#include "Objets/ParametresInvocation/SerialisateurRecord.h"
#include "Objets/ParametresInvocation/SerialisateursReferences.h"
#include "Objets/ParametresInvocation/SerialisateursSimples.h"
#include "Objets/ParametresInvocation/SerialisateursTableaux.h"
#include "Objets/Tableaux/ArrayOfString.h"

// Declarations run in sequence and cryptography comes last, so a start that fails there does so
// after every declaration has run.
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
