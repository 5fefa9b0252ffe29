// A help page's text form from the language module, which can be refreshed
// over HTTP: read or refused within the bounds, its title scanned, never a
// crash nor an exception.

#include "Ihm/Aide/PageAide.h"

#include "Plateforme/Rtl/Ansi.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    if (const std::optional<TPageAide> page = LirePageAide(octets)) {
        if (page->TexteRiche.size() > TLimitesPageAide::kLongueurChaineMax) std::abort();
        if (page->LargeurTwips < 0 || page->LargeurTwips > TLimitesPageAide::kTailleMax) std::abort();
        (void)page->TypeAffiche();
    }
    (void)ExtraireTitreAide(AnsiVersTexte(octets));
    return 0;
}
