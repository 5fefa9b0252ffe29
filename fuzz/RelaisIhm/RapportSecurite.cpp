// The security control panel's report from arbitrary text: decoded without
// crashing, every record kept is whole (a real address, a time of day), and
// the display tables list each kept record once in each of their orders,
// the saturations at most 20.

#include "RelaisIhm/PanneauControle/CellulesPanneauControle.h"
#include "RelaisIhm/PanneauControle/TablesAffichageSecurite.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    const TypeRapportSecurite rapport = DecoderRapportSecurite(texte);
    for (const TypePointeurAffichageIPPosteConnecte& poste : rapport.PostesConnectes)
        if (poste.IP_1 > 255 || poste.IP_2 > 255 || poste.IP_3 > 255 || poste.IP_4 > 255 || poste.Heure < 0 ||
            poste.Heure >= 1)
            std::abort();

    TSaturationsAffichees saturations;
    saturations.Remplir(rapport.Saturations);
    if (saturations.NombreArticles() !=
        qMin(qint32(rapport.Saturations.size()), TSaturationsAffichees::kNombreMaxSaturations))
        std::abort();

    TPostesConnectesAffiches postes;
    postes.Remplir(rapport.PostesConnectes);
    if (postes.NombreArticles() > rapport.PostesConnectes.size()) std::abort();
    for (qint32 ordre = opcHeure; ordre <= opcSuspensions; ++ordre) {
        const QList<quint32>& numeros = postes.Ordre(ordre);
        if (numeros.size() != postes.NombreArticles()) std::abort();
        for (const quint32 numero : numeros) {
            const TypePointeurAffichageIPPosteConnecte& poste = postes.Donnees(numero);
            const quint32 memeAdresse = postes.NombreMemeAdresse(poste);
            if (memeAdresse == 0 || TexteAdressePoste(poste, ordre, memeAdresse).Texte.isEmpty()) std::abort();
        }
    }
    return 0;
}
