#pragma once
// The open physical file of a network base: a file stream with a binary
// formatter on it (UTF-8, raising on stream errors), opened in one of the
// sharing modes below. Sharing between processes is kept by advisory
// open-file-description locks (fcntl F_OFD_SETLK) on two bytes of the file:
// byte 0 stands for reading, byte 1 for writing. Such locks belong to one
// opening, so two openings in one process exclude each other as two
// processes do.
//
//   mode                          byte 0    byte 1    others may open in
//   GOF_Aucun                     shared    shared    0, 1, 4
//   GOF_LectureSeule              shared    -         0, 1, 2, 4
//   GOF_LectureEcriture           -         exclusive 1
//   GOF_LectureEcritureExclusive  exclusive exclusive none
//   GOF_LectureSeuleExclusive     shared    shared    0, 1, 4
//
// A file rewritten whole goes through a new file of the same folder renamed
// over it, so that a failure leaves the previous content; an append that
// fails is cut back to the previous end.

#include "Donnees/NetFormat/FichierNet.h"
#include "Objets/Serialisation/BinaryFormatter.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"

#include <QString>
#include <functional>

// Another opening holds the file in a mode that excludes the one asked.
class EFichierVerrouille : public EFOpenError {
    ORVO_EXCEPTION(EFichierVerrouille, EFOpenError)
};

struct TypeOptionsOuverture {
    bool CreerSiAbsent = false;
    // An existing file is replaced by an empty one; the previous one is kept
    // aside under a GUID name until the new one is open.
    bool Recreer = false;
    // A locked file is tried again (see TypeAttenteOuverture).
    bool Attendre = false;
};

// How long an opening with Attendre keeps trying: Essais more attempts,
// Patienter(PauseMs) between two (a sleep unless replaced).
struct TypeAttenteOuverture {
    qint32 Essais = 50;
    qint32 PauseMs = 100;
    std::function<void(qint32 pauseMs)> Patienter;
};

class TFichierReseau : public TObject {
    ORVO_CLASSE(TFichierReseau, TObject)

public:
    // Opens the file at `chemin`. A missing file without CreerSiAbsent, a
    // file that cannot be created or moved aside raise EFCreateError
    // "Impossible de créer le fichier %s"; a file held by another opening
    // raises EFichierVerrouille (after the attempts of `attente` with
    // Attendre); other failures to open raise EFOpenError.
    TFichierReseau(const QString& chemin, TypeModeOuvertureFichier mode, const TypeOptionsOuverture& options,
                   const TypeAttenteOuverture& attente = {});
    // Wraps a stream in memory, owned or borrowed.
    explicit TFichierReseau(Possede<TStream> flux);
    explicit TFichierReseau(TStream& flux);
    ~TFichierReseau() override;

    TBinaryFormatter& Formatter() { return *FFormatter; }
    TStream& Flux() { return *FFormatter->GetStream(); }
    // Empty for a stream in memory.
    const QString& Chemin() const { return FChemin; }
    TypeModeOuvertureFichier Mode() const { return FMode; }
    bool EstFichier() const { return !FChemin.isEmpty(); }

    // Replaces the whole content by `contenu` (read from its start): for a
    // file, written to a new file of the same folder, flushed to disk and
    // renamed over this one, which then is the open file. Raises
    // EWriteError, the file unchanged, when any step fails.
    void Remplacer(TStream& contenu);
    // Appends `contenu` (read from its start) at the end; a failure cuts
    // the file back to its previous end and raises EWriteError.
    void Ajouter(TStream& contenu);
    // Flushes what was written to the disk; raises EWriteError on failure.
    void Vider();
    // The file still is the one at its path (not removed nor replaced).
    bool EstValide();

    // Writes `contenu` whole as the file at `chemin`, through a new file of
    // the same folder renamed over it; raises EWriteError, any previous file
    // there unchanged, when a step fails.
    static void EcrireAtomique(const QString& chemin, TStream& contenu);

private:
    QString FChemin;
    TypeModeOuvertureFichier FMode = GOF_Aucun;
    Possede<TBinaryFormatter> FFormatter;
};
