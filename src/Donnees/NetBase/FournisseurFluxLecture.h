#pragma once
// The streams a read of every file takes in place of the files' own: before
// the read, each file in turn gets the stream FluxLecture gives it; after it,
// every file has its own stream back and the given ones go.

#include "Donnees/NetBase/EvenementsNetBase.h"
#include "Donnees/NetFormat/FichierNet.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/Flux.h"

#include <vector>

class TFournisseurFluxLecture : public TObjetInterfacable, public virtual IFournisseurFluxLecture {
    ORVO_CLASSE(TFournisseurFluxLecture, TObjetInterfacable)

public:
    TFournisseurFluxLecture() : TObjetInterfacable(true) {}

    // When a stream cannot be filled, no file keeps a stream of this read
    // and the error passes on.
    void AvantLecture(const QList<INetFichier*>& fichiers) override;
    void ApresLecture(const QList<INetFichier*>& fichiers) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    // The stream `fichier` reads, or null to leave the file with its own.
    virtual Possede<TStream> FluxLecture(INetFichier& fichier) = 0;

private:
    std::vector<std::pair<INetFichier*, Possede<TStream>>> FFlux;
};
