#pragma once
// Desktop shortcuts: a freedesktop ".desktop" file that starts a program
// with its arguments. Names and texts may come from the network (a base
// name announced by any machine) or from what was typed: the file name is
// made safe (one component inside the folder, no control character, no
// leading dot, bounded), every value is escaped as the Desktop Entry format
// asks (no line break can add a key) and each argument of `Exec` is quoted.
// An existing file is never replaced.

#include <QString>
#include <QStringList>

#include <functional>

// Where a shortcut goes.
enum TypeEmplacementRaccourci : quint8 {
    ERC_Bureau = 0,           // the XDG desktop folder
    ERC_LancementRapide = 1,  // none on this platform
    ERC_EnvoyerVers = 2,      // none on this platform
    ERC_MenuDemarrer = 3,     // the user's applications folder
};

// What CreerRaccourci answers.
enum TypeResultatRaccourci : quint8 {
    RR_Cree = 0,
    RR_Erreur = 1,       // not written: no folder there, or a failure
    RR_Existe = 2,       // a shortcut of that name is already there
    RR_Introuvable = 3,  // saved, but the file is not there
};

// The folder of a location; empty when the platform has none. Replaceable
// (tests); nil puts back the standard locations.
using TDossierRaccourcis = std::function<QString(quint8 emplacement)>;
void DefinirDossierRaccourcis(TDossierRaccourcis dossier);
QString DossierRaccourcis(quint8 emplacement);

// The file name made of a shortcut's name: "/" "\" and control characters
// become "_", leading dots and blanks go, at most 200 bytes in UTF-8, then
// ".desktop".
QString NomFichierRaccourci(const QString& nom);
// A string value of a desktop entry: "\" and the line breaks and tabs
// escaped, other control characters removed, a leading blank as "\s".
QString EchapperValeurRaccourci(const QString& valeur);
// The `Exec` value: every argument (the program first) in double quotation
// marks, '"' '`' '$' '\' escaped inside, '%' doubled, separated by one
// blank; the whole then escaped as a string value.
QString LigneExecRaccourci(const QString& programme, const QStringList& arguments);

// Writes the shortcut `nom` starting `cible` with its arguments in the
// location's folder (and its sub-folder when given, made as needed).
quint8 CreerRaccourci(const QString& nom, const QString& cible, const QStringList& arguments, const QString& icone,
                      const QString& description, const QString& repertoireTravail, quint8 emplacement,
                      const QString& sousDossier);
