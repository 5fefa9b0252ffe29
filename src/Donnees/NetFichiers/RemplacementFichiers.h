#pragma once
// A save of the files of a base made whole. Each new file is written and
// flushed beside its file first ("<name>.{GUID}.tmp"). With several files, a
// list of the replacements (".<first file>.remplacement", itself put in
// place by a rename) then marks the point from which the save counts; the
// renames follow, and the list goes. A save cut before the list leaves the
// old files whole, its new files mere leftovers; cut after it, the next
// opening or save finishes the renames. A file format never changes for
// this: the list lives beside the files.
//
// Byte 2 of the first file's lock file keeps saves and readings apart: a
// save holds it exclusively while it runs; an opening holds it exclusively
// while it finishes or clears what a cut save left, then shared while it
// reads, so that it never reads half a save nor touches a living one.

#include "Donnees/NetFichiers/FichierReseau.h"

#include <QStringList>
#include <functional>
#include <vector>

class TRemplacementFichiers {
public:
    // For the base whose first file is at `cheminPrincipal`: waits as
    // `attente` says while another process saves or reads it (then raises
    // EWriteError), and finishes what a cut save left.
    explicit TRemplacementFichiers(const QString& cheminPrincipal, const TypeAttenteOuverture& attente = {});
    // New files not put in place are removed.
    ~TRemplacementFichiers();
    TRemplacementFichiers(const TRemplacementFichiers&) = delete;
    TRemplacementFichiers& operator=(const TRemplacementFichiers&) = delete;

    // Writes the new content of `fichier` beside it; `apres` runs once it is
    // in place. Raises EWriteError.
    void Preparer(TFichierReseau& fichier, TStream& contenu, std::function<void()> apres = {});
    // Puts every new file in place. Raises EWriteError, nothing changed,
    // when the list cannot be written; past the list, a rename that fails
    // is left to the next opening.
    void Valider();

    // At the opening of the base whose first file is at `cheminPrincipal`:
    // finishes a save cut after its list and removes the new files of cut
    // saves, then holds the base against saves until the descriptor goes.
    // Answers an invalid descriptor when the wait ran out or there is no
    // lock file (nothing is then done). Raises EWriteError when a save
    // that counts cannot be finished: the files would not be one base.
    static TDescripteurFichier Reprendre(const QString& cheminPrincipal, const TypeAttenteOuverture& attente = {});

    // The list's path for the base whose first file is at `cheminPrincipal`.
    static QString CheminListe(const QString& cheminPrincipal);

private:
    struct Element {
        TFichierReseau* Fichier;
        QString Provisoire;
        std::function<void()> Apres;
    };
    QString FPrincipal;
    TDescripteurFichier FVerrou;
    std::vector<Element> FElements;
};
