#pragma once
// The program's 35 named mouse cursors. Their pictures lie in the language
// module (resource "CURSOR/<NAME>", the name upper-cased: PNG bytes whose
// text keys "HotSpotX" and "HotSpotY" give the hot spot in decimal; magenta
// is transparent). They are loaded into the cursor table under fixed numbers
// once the module is known to be there; a number whose cursor is missing or
// refused keeps the default cursor.

#include "Cadre/Traduction/ModuleDeRessources.h"

#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>

struct TCurseurNomme {
    int Numero;
    const char* Nom;
};

inline constexpr int kNombreCurseursNommes = 35;
extern const std::array<TCurseurNomme, kNombreCurseursNommes> kCurseursNommes;

// The cursor table: the cursor under a number, the default arrow when none
// was loaded there.
QCursor Curseur(int numero);
void DefinirCurseur(int numero, const QCursor& curseur);

// A cursor picture from outside is at most this wide and high: a header
// announcing more is refused before anything is allocated.
inline constexpr int kCoteMaxCurseur = 256;

// A cursor's picture (ARGB, magenta made transparent) and hot spot from its
// resource bytes; false, and nothing allocated for a picture, when they are
// not a PNG, announce a picture larger than kCoteMaxCurseur, or give no hot
// spot inside the picture. Needs no display.
struct TImageCurseur {
    QImage Image;
    QPoint PointChaud;
};
bool DecoderCurseur(const QByteArray& octets, TImageCurseur& curseur);

// One cursor of a module, into `curseur` when it is read.
enum class TLectureCurseur { Lu, Manquant, Refuse };
TLectureCurseur LireCurseurModule(TypeHandleModule module, const QString& nom, QCursor& curseur);

// Loads the 35 cursors of a module; a number whose cursor the module lacks
// or refuses goes back to the default cursor. Answers those, by name.
struct TBilanCurseurs {
    QStringList Manquants;
    QStringList Refuses;
};
TBilanCurseurs ChargerCurseursNommes(TypeHandleModule module);

// The window framework's start: raises EInstallationIncorrecte without a
// language module (VerifierModuleDeRessources), then loads the cursors from
// the module attached to the program.
TBilanCurseurs InitialiserCurseursNommes();
