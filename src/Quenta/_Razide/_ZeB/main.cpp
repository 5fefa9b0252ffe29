// The relay program. For now it runs the libraries' initialisations, says
// which program and version it is, and stops.

#include "Cadre/Cadre.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Objets.h"

#include <QString>
#include <QTextStream>

namespace {
constexpr auto kLibelle = u"Razide ZEB";
constexpr auto kVersion = u"20.0.1.11";
}  // namespace

int main() {
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    QTextStream(stdout) << QString::fromUtf16(kLibelle) << ' ' << QString::fromUtf16(kVersion) << Qt::endl;
    FinaliserObjets();
    return 0;
}
