// The readers of remote invocation over arbitrary bytes: a proxy's method
// descriptions (bound, when they read whole, to the local declaration of
// their service, then traced), and a call order served on a party that
// offers a test service (its method number, arguments and annexed data
// from the input). The first byte chooses the reader; the rest is the
// stream.

#include "Donnees/Invocation/OrdreInvocationService.h"
#include "Donnees/Proxies/FormatTraceInvocation.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Plateforme/Rtl/Flux.h"

#include "Donnees/Invocation/InvocationEssai.h"

#include <cstddef>
#include <cstdint>

using namespace essai_invocation_reseau;

namespace {

// The serving side, made once.
struct TServeurEssai {
    TServeurEssai() {
        DeclarerEssaiInvocation();
        OffrirService(Liste, IEssaiInvocation::IID, Service);
        OffrirGestionProxies(Liste);
        Partie->AjouterProxies(&Liste);
    }
    const Ref<TServiceEssai> Service = CreerRef<TServiceEssai>();
    TListeProxiesServicesInvocables Liste{kIdentifiantListe};
    const Ref<TInterlocuteurPair> Partie = CreerRef<TInterlocuteurPair>();
};

TServeurEssai& Serveur() {
    static TServeurEssai* serveur = new TServeurEssai;  // lives as long as the process
    return *serveur;
}

void LireProxy(TBinaryFormatter& formatter) {
    const Ref<IInterface> lu = formatter.ReadInterface(TFSComplet::Instance());
    if (auto* proxy = dynamic_cast<TProxyGeneriqueServiceInvocable*>(lu.get())) {
        Possede<TBinaryFormatter> trace(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
        TFSTraceInfoInvocation::Instance().Serialiser(proxy, trace.get());
    } else {
        AbandonnerObjetLu(Ref<IInterface>(lu));
    }
}

void ServirOrdre(TBinaryFormatter& formatter) {
    Possede<TObject> lu = formatter.ReadObject(TFSModeRequete::Instance());
    auto* ordre = dynamic_cast<TOrdreInvocationService*>(lu.get());
    if (!ordre) return;
    ordre->SetInterlocuteur(Serveur().Partie);
    ordre->ExecuterLocalement();
    Possede<TBinaryFormatter> reponse(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    reponse->WriteInterface(ordre, TFSModeReponse::Instance());
    ordre->SetInterlocuteur(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) return 0;
    Serveur().Service->Notes.clear();
    const std::uint8_t choix = donnees[0];
    TMemoryStream flux;
    flux.Write(donnees + 1, qint64(taille - 1));
    flux.SetPosition(0);
    Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(
        TEncoding::Utf8, (choix & 2) ? TModeErreur::Statut : TModeErreur::Exception, flux));
    try {
        if (choix & 1)
            ServirOrdre(*formatter);
        else
            LireProxy(*formatter);
    } catch (const Exception&) {
        // Refused cleanly: what the target looks for is everything else.
    }
    return 0;
}
