#pragma once
// The program's handler of failed assertions, installed by the application
// at start and removed at the end. By the developer options' assertion mode:
// 0 passes the assertion on to the hook installed before (by default it
// raises EAssertionFailed); 1 shows the developer dialog, which offers to
// break into an attached debugger, to continue, or to ignore that assertion
// (its place) from then on; any other value breaks into an attached
// debugger only. In dialog mode an attached debugger is first sent the
// assertion's text. The dialog is the toolkit's, installed only when there is
// a display; without one the assertion is journalled and passed on.
// Nothing suspends the process's other threads while the dialog waits.

#include "Objets/Noyau/OptionsDynamiques.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The developer dialog's answers.
enum TReponseAssertion { RA_Continuer = 0, RA_Arreter = 1, RA_Ignorer = 2 };
// The developer dialog: caption, text and the confirmation of ignoring.
using TDialogueAssertion =
    std::function<TReponseAssertion(const QString& caption, const QString& texte, const QString& confirmation)>;
// Nil: no dialog (no display).
void DefinirDialogueAssertion(TDialogueAssertion dialogue);

// Empties the ignored places; installs the handler unless it is installed
// (the hook saved the first time stays). The options are copied.
void InstallerGestionnaireAssertions(const TypeOptionsDynamiques& options = OptionsDynamiques);
// Empties the ignored places; puts the saved hook back when the handler is
// still the one in place.
void DesinstallerGestionnaireAssertions();

// A debugger (a tracer) is attached to the process.
bool DebogueurAttache();
// The tracer named by the text of /proc/<pid>/status ("TracerPid:" not 0).
bool TraceurDansStatut(const QByteArray& statut);

// In dialog mode a failed assertion first sends its debug text to an
// attached debugger: by default to standard error, which a debugger shows,
// and only when one is attached (nothing otherwise). Nil puts the default back.
using TSortieDebogueur = std::function<void(const QString& texte)>;
void DefinirSortieDebogueur(TSortieDebogueur sortie);
// "Assertion non valide " + file + "(" + line + ") :" + message.
QString TexteDebogueurAssertion(const QString& message, const QString& fichier, int ligne);

// What the developer dialog shows for an assertion: the caption, the text
// and the confirmation of ignoring it.
struct TypeTextesAssertion {
    QString Caption, Texte, Confirmation;
};
TypeTextesAssertion TextesAssertion(const QString& message, const QString& fichier, int ligne);
