/*
 * Builds a skeleton of a network-base stream as a format walks it. The builder turns each section
 * it is told of into an element that spans from the recorded signature position to the given end.
 * The skeleton keeps these elements in the order they were added, each in its own heap block. When
 * a cutter is given, the bytes of each parameter or datum section are reread from the stream and
 * cut into fingerprinted pieces. Command sections are merged into one element and are not cut.
 */
#include "Donnees/NetFormat/SqueletteNetFichier.h"

#include "Plateforme/Rtl/Flux.h"

#include <algorithm>

TElementSquelette& TSqueletteNetFichier::AjouterElement(TElementSquelette element) {
    // Each element lives in its own heap block, so references returned here, such as the builder's
    // command element, stay valid when the vector grows.
    FElementsSquelette.push_back(std::make_unique<TElementSquelette>(std::move(element)));
    return *FElementsSquelette.back();
}

qint32 TSqueletteNetFichier::GetNombreElements(const TypeGenresElementsSquelette& genres) const {
    if (genres.isEmpty()) return qint32(FElementsSquelette.size());
    return qint32(std::count_if(FElementsSquelette.begin(), FElementsSquelette.end(),
                                [&](const auto& element) { return genres.contains(element->FGenre); }));
}

TConstructeurSquelette::TConstructeurSquelette(TSqueletteNetFichier& squelette, IDecoupeurDonneesBrutes* decoupeur,
                                               TStream& flux)
    : FSquelette(squelette), FDecoupeur(decoupeur), FFlux(flux) {
    // Without a cutter, the skeleton's fingerprint size stays 0.
    if (decoupeur) FSquelette.FTailleEmpreinte = decoupeur->TailleEmpreinte();
}

void TConstructeurSquelette::GererEnteteFichier(const TypeEnteteNetFichier& entete, bool gestionEnteteNetBase,
                                                const TypeEnteteNetBase& enteteNetBase) {
    FSquelette.FEnteteNetFichier = entete;
    FSquelette.FGestionEnteteNetBase = gestionEnteteNetBase;
    FSquelette.FEnteteNetBase = enteteNetBase;
}

TElementSquelette& TConstructeurSquelette::Ajouter(TypeGenreElementSquelette genre, const QString& nom, qint64 fin) {
    TElementSquelette element;
    element.FDebut = FPositionSignature;
    element.FTaille = fin - FPositionSignature;
    element.FNom = nom;
    element.FGenre = genre;
    if (FDecoupeur) {
        // The section's size was checked against the stream when it was read.
        const qint64 position = FFlux.Position();
        QByteArray octets(element.FTaille, Qt::Uninitialized);
        FFlux.SetPosition(element.FDebut);
        FFlux.ReadBuffer(octets.data(), octets.size());
        FFlux.SetPosition(position);
        element.FInfosDonneesBrute = FDecoupeur->Decouper(genre, octets);
    }
    return FSquelette.AjouterElement(std::move(element));
}

void TConstructeurSquelette::GererParametresBase(qint64 fin) {
    Ajouter(GES_ParametresBase, QStringLiteral("PARAMETRES"), fin);
}

void TConstructeurSquelette::GererNetDonnee(const QString& nom, qint64 fin) { Ajouter(GES_NetDonnee, nom, fin); }

void TConstructeurSquelette::GererCommande(qint64 fin) {
    if (!FCommandes) {
        TElementSquelette element;
        element.FDebut = FPositionSignature;
        element.FNom = QStringLiteral("COMMANDES");
        element.FGenre = GES_Commandes;
        FCommandes = &FSquelette.AjouterElement(std::move(element));
    }
    // All command sections share one element that starts at the first one's signature and ends at
    // the latest end: a signature at 100 and an end at 150 give size 50, and a next end at 220
    // gives 120.
    FCommandes->FTaille = fin - FCommandes->FDebut;
}
