#pragma once
// The open physical file of a network base: a file stream with a binary
// formatter on it (UTF-8, raising on stream errors), opened in one of the
// sharing modes below. Sharing between processes is kept by advisory
// open-file-description locks (fcntl F_OFD_SETLK) on two bytes of the file's
// lock file, an empty file beside it that nothing ever replaces
// (".<name>.verrou"): byte 0 stands for reading, byte 1 for writing. A save
// puts a new file in place of the old one; the locks stay where they were.
// Such locks belong to one opening, so two openings in one process exclude
// each other as two processes do. Where no lock file can be made (a folder
// no one may write, where no save can happen either), the locks sit on the
// file itself.
//
//   mode                          byte 0    byte 1    others may open in
//   GOF_Aucun                     shared    shared    0, 1, 4
//   GOF_LectureSeule              shared    -         0, 1, 2, 4
//   GOF_LectureEcriture           -         exclusive 1
//   GOF_LectureEcritureExclusive  exclusive exclusive none
//   GOF_LectureSeuleExclusive     shared    shared    0, 1, 4
//
// A file rewritten whole goes through a new file of the same folder,
// "<name>.{GUID}.tmp", that takes the old one's permissions and owner, and
// is renamed over it, so that a failure leaves the previous content; an
// append that fails is cut back to the previous end.

#include "Donnees/NetFormat/FichierNet.h"
#include "Objets/Serialisation/BinaryFormatter.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"

#include <QString>
#include <functional>
#include <utility>

// Another opening holds the file in a mode that excludes the one asked.
class EFichierVerrouille : public EFOpenError {
    ORVO_EXCEPTION(EFichierVerrouille, EFOpenError)
};

// An open system file descriptor, closed with its owner.
class TDescripteurFichier {
public:
    TDescripteurFichier() = default;
    explicit TDescripteurFichier(int fd) : FFd(fd) {}
    TDescripteurFichier(TDescripteurFichier&& autre) noexcept : FFd(std::exchange(autre.FFd, -1)) {}
    TDescripteurFichier& operator=(TDescripteurFichier&& autre) noexcept {
        std::swap(FFd, autre.FFd);
        return *this;
    }
    ~TDescripteurFichier();
    int Fd() const { return FFd; }
    bool Valide() const { return FFd >= 0; }

private:
    int FFd = -1;
};

struct TypeOptionsOuverture {
    bool CreerSiAbsent = false;
    // An existing file is replaced by an empty one; the previous one is kept
    // aside under a GUID name until the new one is open.
    bool Recreer = false;
    // A locked file is tried again (see TypeAttenteOuverture).
    bool Attendre = false;
    // A file created here is readable by its owner only (logins, passwords).
    bool Prive = false;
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
    // The two halves of Remplacer, for a save of several files: the new
    // file written and flushed beside this one (its path handed back), then
    // put in place. Adopter raises EWriteError when the rename fails.
    QString Preparer(TStream& contenu);
    void Adopter(const QString& provisoire);
    // Appends `contenu` (read from its start) at the end; a failure cuts
    // the file back to its previous end and raises EWriteError.
    void Ajouter(TStream& contenu);
    // Cuts the content back to `taille` bytes; raises EWriteError on failure.
    void Couper(qint64 taille);
    // Flushes what was written to the disk; raises EWriteError on failure.
    void Vider();
    // The file still is the one at its path (not removed nor replaced).
    bool EstValide();

    // Writes `contenu` whole as the file at `chemin`, through a new file of
    // the same folder renamed over it; raises EWriteError, any previous file
    // there unchanged, when a step fails. A new file is private when asked.
    static void EcrireAtomique(const QString& chemin, TStream& contenu, bool prive = false);

    // The lock file of the file at `chemin`.
    static QString CheminVerrou(const QString& chemin);
    // Whether `nom` is the name of a file that a write of the file `cible`
    // leaves behind when it is cut off (same folder).
    static bool EstProvisoireDe(const QString& nom, const QString& cible);
    // The writes to files go through here first (tests stop a process at one).
    static void SetPointEcriture(std::function<void()> point);
    static void PasserPointEcriture();

private:
    QString FChemin;
    TypeModeOuvertureFichier FMode = GOF_Aucun;
    TDescripteurFichier FVerrou;  // the lock file, invalid when the locks sit on the file
    Possede<TBinaryFormatter> FFormatter;
};
