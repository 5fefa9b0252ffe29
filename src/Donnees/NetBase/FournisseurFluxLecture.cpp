/*
 * Swaps each file's read stream for a provided one before a read and gives the file its own stream
 * back after it. FFlux owns the provided streams and records which files got one, so ApresLecture
 * resets only those files.
 */
#include "Donnees/NetBase/FournisseurFluxLecture.h"

void TFournisseurFluxLecture::AvantLecture(const QList<INetFichier*>& fichiers) {
    FFlux.clear();
    try {
        for (INetFichier* fichier : fichiers) {
            Possede<TStream> flux = FluxLecture(*fichier);
            if (!flux) continue;
            // Rewound so that each file reads its stream from the start.
            flux->Seek(0, soBeginning);
            fichier->SetFluxLecture(flux.get());
            FFlux.emplace_back(fichier, std::move(flux));
        }
    } catch (...) {
        // Files already given a stream get their own back before the error passes on.
        ApresLecture(fichiers);
        throw;
    }
}

void TFournisseurFluxLecture::ApresLecture(const QList<INetFichier*>& fichiers) {
    Q_UNUSED(fichiers);
    for (auto& [fichier, flux] : FFlux) fichier->SetFluxLecture(nullptr);
    FFlux.clear();
}

bool TFournisseurFluxLecture::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IFournisseurFluxLecture>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}
