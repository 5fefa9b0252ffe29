// The binary formatter's object reading over arbitrary bytes, with every
// class of the libraries declared. The first byte chooses the error mode,
// the reading (ReadObject, or ReadInterface for the objects that free
// themselves at zero) and the serialisation format; the rest is the stream.

#include "Donnees/Ordres/FormatsOrdres.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/CustomFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Plateforme/Rtl/Flux.h"

#include <cstddef>
#include <cstdint>

namespace {

TCustomFormatSerialisation& Format(std::uint8_t choix) {
    switch (choix % 4) {
    case 0: return TFSComplet::Instance();
    case 1: return TFSElements::Instance();
    case 2: return TFSModeRequete::Instance();
    default: return TFSModeReponse::Instance();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) return 0;
    const std::uint8_t choix = donnees[0];
    TMemoryStream flux;
    flux.Write(donnees + 1, qint64(taille - 1));
    flux.SetPosition(0);
    Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(
        TEncoding::Utf8, (choix & 1) ? TModeErreur::Statut : TModeErreur::Exception, flux));
    TCustomFormatSerialisation& format = Format(std::uint8_t(choix >> 2));
    try {
        if (choix & 2)
            AbandonnerObjetLu(formatter->ReadInterface(format));
        else
            Possede<TObject> objet = formatter->ReadObject(format);
    } catch (const Exception&) {
        // Refused cleanly: what the target looks for is everything else.
    }
    return 0;
}
