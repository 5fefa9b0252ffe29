// The security parameters text from arbitrary text: decoded without
// crashing; a text refused names its error, and every range accepted has
// two addresses.

#include "Relais/ParametresSecurite/TexteParametresSecurite.h"

#include "Communication/Adresses/AdresseIP.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    Ref<IResultat> erreur;
    const std::optional<TypeParametresSecurite> parametres = TexteParametresSecurite::Decoder(texte, erreur);
    if (!parametres) {
        if (!erreur || erreur->GetMessage().isEmpty()) std::abort();
        return 0;
    }
    if (erreur) std::abort();
    for (const TypeParametresSecurite::TypeElementIP& element : parametres->ElementsIP)
        if (!element.EstInterdiction() && (!TIPAddress::Parse(element.Debut) || !TIPAddress::Parse(element.Fin)))
            std::abort();
    return 0;
}
