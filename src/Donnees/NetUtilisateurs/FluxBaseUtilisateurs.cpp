/*
 * Wraps a received user-base file in an in-memory stream prefixed with its Int32 length, and has a
 * network user base load that as an agglomerated stream. The second function checks size and
 * pointer, builds a throwaway base over fresh record tables named after the given application, and
 * turns a chained error result or a caught Exception into false.
 */
#include "Donnees/NetUtilisateurs/FluxBaseUtilisateurs.h"

#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Serialisation/BinaryFormatter.h"

#include <limits>

Ref<IResultat> LireFichierBaseUtilisateurs(TNetBaseUtilisateurs& base, const QByteArray& octets) {
    // The base's one file, as it travels: one Int32-sized stream.
    Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    // The length goes first so the bytes that follow read as one sized stream. Rewinding to 0
    // makes loading start at that prefix; a 10-byte file gives a 14-byte stream.
    formatter->WriteLongInt(qint32(octets.size()));
    formatter->GetStream()->WriteBuffer(octets.constData(), octets.size());
    formatter->GetStream()->SetPosition(0);
    Ref<IResultat> resultat;
    base.ChargerDepuisFluxAgglomere(*formatter, resultat);
    return resultat;
}

bool LireFluxBaseUtilisateurs(const char* octets, qint64 taille, const QString& nomApplication) {
    // A size above the Int32 maximum cannot go in the Int32 prefix. A null pointer is accepted
    // only with size 0, which reads as an empty file.
    if (taille < 0 || taille > std::numeric_limits<qint32>::max() || (taille > 0 && !octets)) return false;
    TBaseXiUtilisateurs tables(0, 2);
    Possede<TNetBaseUtilisateurs> base(Creer<TNetBaseUtilisateurs>(false, tables));
    // The current-format reader compares this application name with the one in the stream header.
    base->DefinirVersion(nomApplication, 0);
    try {
        // A datum that cannot be read is told in the result, not raised.
        const Ref<IResultat> resultat = LireFichierBaseUtilisateurs(*base, QByteArray(octets, qsizetype(taille)));
        // A null result counts as a successful read.
        return !(resultat && resultat->EstErreur());
    } catch (const Exception&) {
        return false;
    }
}
