#include "Lisibilite/ClassesLisibles.h"

#include "Objets/Calendrier/Duree.h"
#include "Objets/OutilsFlux.h"
#include "Objets/Serialisation/ExceptionSerialisable.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/ObjetSerialisable.h"
#include "Objets/Serialisation/Resultat.h"

QList<TClasseLisible> ClassesLisiblesObjets() {
    const QByteArray message = TexteBinaire("abc");
    const QByteArray aucunEnfant = Entier32(0);
    const QByteArray resultatNil = TexteBinaire("NIL");
    return {
        {TObjetSerialisable::ClasseStatique(), QByteArray()},
        {EExceptionSerialisable::ClasseStatique(), message},
        {EResultat::ClasseStatique(), message + resultatNil},
        {EResultatAnnulation::ClasseStatique(), message + resultatNil},
        {TResultat::ClasseStatique(), aucunEnfant},
        {TErreur_::ClasseStatique(), aucunEnfant},
        {TErreur::ClasseStatique(), aucunEnfant + message},
        {TErreurAnnulation::ClasseStatique(), aucunEnfant + message},
        {TErreurChaineEnDuree::ClasseStatique(), aucunEnfant + message},
        {TFSComplet::ClasseStatique(), std::nullopt},
        {TFSElements::ClasseStatique(), std::nullopt},
    };
}
