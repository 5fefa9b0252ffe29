/*
 * Lists the objects library's readable classes, each with the least content that reads it whole.
 * The contents are built from a few shared byte fragments, so that classes with the same layout
 * change together. Exceptions take a message and then a NIL result, results and errors a child
 * count, typed parameters a common header followed by their value, and serialisers whatever their
 * own fields need. TFSComplet and TFSElements carry no content and are read as class references.
 */
#include "Lisibilite/ClassesLisibles.h"

#include "Objets/Calendrier/Duree.h"
#include "Objets/ParametresInvocation/SerialisateurRecord.h"
#include "Objets/ParametresInvocation/SerialisateursReferences.h"
#include "Objets/ParametresInvocation/SerialisateursSimples.h"
#include "Objets/ParametresInvocation/SerialisateursTableaux.h"
#include "Objets/OutilsFlux.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Parametres/Parametres.h"
#include "Objets/Serialisation/ExceptionSerialisable.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Serialisation/ObjetSerialisable.h"
#include "Objets/Serialisation/Resultat.h"
#include "Objets/Tableaux/ArrayOfString.h"

QList<TClasseLisible> ClassesLisiblesObjets() {
    // A three-character text written by TexteBinaire; the exceptions, the errors and the string
    // parameter reuse it as their message or value.
    const QByteArray message = TexteBinaire("abc");
    // A 32-bit zero, which means a result or error with no child; TErreur, TErreurAnnulation and
    // TErreurChaineEnDuree then add a message after it.
    const QByteArray aucunEnfant = Entier32(0);
    // The NIL text stands where an object would be written: the result an exception carries, or
    // the value of an interface or object parameter.
    const QByteArray resultatNil = TexteBinaire("NIL");
    // A typed parameter: version byte, name, owning flag, attribute, then its value.
    const QByteArray parametre = QByteArray(1, 0) + TexteBinaire("P") + QByteArray(1, 0) + Entier32(0);
    // Eight zero bytes are the value for each of Int64, Single, Real, DateTime, Duree and Domaine,
    // so each of these parameters reads eight bytes here.
    const QByteArray huitOctets(8, 0);
    // A parameter description: name, full name, offset, mode, no serialiser.
    const QByteArray elements = TexteBinaire("Elements") + TexteBinaire("P.Elements") + Entier32(0) + QByteArray(1, 1) +
                                TexteBinaire("NIL");
    // Exceptions from EExceptionSerialisable onwards all use message + resultatNil. Among the
    // serialisers, the raw one reads Entier32(4), the record one reads two 32-bit integers, the
    // interface one reads sixteen zero bytes, and the string, wide-string and object ones read
    // nothing.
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
        {EExceptionNet::ClasseStatique(), message + resultatNil},
        {EExceptionDeserializationNetDonnee::ClasseStatique(), message + resultatNil},
        {EExceptionSerializationNetDonnee::ClasseStatique(), message + resultatNil},
        {EExceptionLectureStream::ClasseStatique(), message + resultatNil},
        {EExceptionLectureFichier::ClasseStatique(), message + resultatNil},
        {EExceptionFormatFichierInconnu::ClasseStatique(), message + resultatNil},
        {EExceptionFichierManquant::ClasseStatique(), message + resultatNil},
        {EExceptionLectureCommandesSurConversion::ClasseStatique(), message + resultatNil},
        {EExceptionAbandonLecture::ClasseStatique(), message + resultatNil},
        {EExceptionEcritureFichier::ClasseStatique(), message + resultatNil},
        {EExceptionEcritureFichierPhysique::ClasseStatique(), message + resultatNil},
        {EExceptionEcritureCommande::ClasseStatique(), message + resultatNil},
        {EExceptionSerialisationArticle::ClasseStatique(), message + resultatNil},
        {EExceptionDeserialisationArticle::ClasseStatique(), message + resultatNil},
        {EExceptionVerrouillageFichier::ClasseStatique(), message + resultatNil},
        {EExceptionControlePostLecture::ClasseStatique(), message + resultatNil},
        {EExceptionArretServeurNecessaire::ClasseStatique(), message + resultatNil},
        {TParametreBooleen::ClasseStatique(), parametre + QByteArray(1, 1)},
        {TParametreCardinal::ClasseStatique(), parametre + Entier32(7)},
        {TParametreInteger::ClasseStatique(), parametre + Entier32(-7)},
        {TParametreInt64::ClasseStatique(), parametre + huitOctets},
        {TParametreSingle::ClasseStatique(), parametre + huitOctets},
        {TParametreReal::ClasseStatique(), parametre + huitOctets},
        {TParametreDateTime::ClasseStatique(), parametre + huitOctets},
        {TParametreDuree::ClasseStatique(), parametre + huitOctets},
        {TParametreDomaine::ClasseStatique(), parametre + huitOctets},
        {TParametreString::ClasseStatique(), parametre + message},
        {TParametreInterface::ClasseStatique(), parametre + resultatNil},
        {TParametreObject::ClasseStatique(), parametre + resultatNil},
        {TSerialisateurParametreRaw::ClasseStatique(), Entier32(4)},
        {TSerialisateurParametreString::ClasseStatique(), QByteArray()},
        {TSerialisateurParametreWideString::ClasseStatique(), QByteArray()},
        {TSerialisateurParametreInterface::ClasseStatique(), QByteArray(16, 0)},
        {TSerialisateurParametreObject::ClasseStatique(), QByteArray()},
        {TSerialisateurParametreRecord::ClasseStatique(), Entier32(8) + Entier32(0)},
        {TSerialisateurParametreTableauDynamique::ClasseStatique(), elements},
        {TSerialisateurParametreTableauOuvert::ClasseStatique(), elements},
        {TSerialisateurParametreTableauTailleFixe::ClasseStatique(), elements + Entier32(3)},
        // Storage, increment, two flags, mode, no comparison parameter, three flags, no element.
        {TArrayOfString::ClasseStatique(), Entier32(0) + Entier32(100) + QByteArray(2, 0) + Entier32(0) + resultatNil +
                                               QByteArray(3, 1) + aucunEnfant},
        {TFSComplet::ClasseStatique(), std::nullopt},
        {TFSElements::ClasseStatique(), std::nullopt},
    };
}
