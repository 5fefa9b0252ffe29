// The relay program. For now it runs the libraries' initialisations,
// refuses to go on without its language module, says which program and
// version it is, and stops.

#include "Cadre/Cadre.h"
#include "Cadre/Traduction/DictionnaireTraductions.h"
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
    try {
        VerifierModuleDeRessources();
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << Qt::endl;
        FinaliserObjets();
        return 1;
    }
    QTextStream(stdout) << QString::fromUtf16(kLibelle) << ' ' << QString::fromUtf16(kVersion) << Qt::endl;
    FinaliserObjets();
    return 0;
}
