// What a web server may send the language layer and the update: the texts of
// a language module ("CHAINES", "DRC"), "Config.lng", and the update's SOAP
// envelope and answer document, each read from the same arbitrary bytes.
// Every table entry read must stay findable by its identifier.

#include "Cadre/MiseAJour/DocumentsMiseAJour.h"
#include "Cadre/Traduction/AnalyseChaines.h"
#include "Cadre/Traduction/ConfigLng.h"
#include "Plateforme/Rtl/Ansi.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    TTableTraductions table;
    ChargerChaines(QString::fromUtf8(octets), table);
    AnalyserDRC(AnsiVersTexte(octets), table, kModuleProgramme);
    table.PersonnaliserTraductions([&](const QString& cle, QString&) {
        if (!table.ChercherTraduction(cle)) std::abort();
    });

    const QString config = DecoderConfigLng(octets);
    try {
        ChercherModuleDeRessources(config, {}, false, QStringLiteral("/nulle-part/"));
    } catch (const EConfigLngIncorrect&) {
    }
    CheminMiseAJourConfigLng(config);

    try {
        TypeOffreMiseAJour offre;
        LireDocumentMiseAJour(LireEnveloppeReponse(octets), offre);
    } catch (const Exception&) {
    }
    TypeOffreMiseAJour offre;
    LireDocumentMiseAJour(QString::fromUtf8(octets), offre);
    return 0;
}
