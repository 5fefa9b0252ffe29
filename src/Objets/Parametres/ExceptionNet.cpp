/*
 * Declares the network exceptions and lists their class names from one type list, so both cover
 * the same classes in the same order.
 */
#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Chaines.h"

namespace {

template <class... E>
struct TListeExceptions {
    // Fold over the list: each class's DeclarerMetaInfoClasse, left to right, root first.
    static void Declarer() { (E::DeclarerMetaInfoClasse(), ...); }
    // Class names upper-cased in ASCII, in the list's order.
    static QStringList Noms() { return {MajusculesAscii(E::ClasseStatique()->NomClasse())...}; }
};

// The whole family, root first.
using TFamilleNet =
    TListeExceptions<EExceptionNet, EExceptionDeserializationNetDonnee, EExceptionSerializationNetDonnee,
                     EExceptionLectureStream, EExceptionLectureFichier, EExceptionFormatFichierInconnu,
                     EExceptionFichierManquant, EExceptionLectureCommandesSurConversion, EExceptionAbandonLecture,
                     EExceptionEcritureFichier, EExceptionEcritureFichierPhysique, EExceptionEcritureCommande,
                     EExceptionSerialisationArticle, EExceptionDeserialisationArticle, EExceptionVerrouillageFichier,
                     EExceptionControlePostLecture, EExceptionArretServeurNecessaire>;

}  // namespace

void DeclarerExceptionsNet() {
    TracerMessageModule(QStringLiteral("Initialisation du module NetException."));
    TFamilleNet::Declarer();
}

QStringList NomsClassesExceptionsNet() { return TFamilleNet::Noms(); }
