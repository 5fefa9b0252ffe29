#pragma once
// The streams a read of every file takes in place of the files' own: before
// the read, each file in turn gets a stream in memory that RemplirFlux fills;
// after it, every file has its own stream back and the memory ones go.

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
    // Fills `flux` with what `fichier` reads, or answers false to leave the
    // file with its own stream.
    virtual bool RemplirFlux(TStream& flux, INetFichier& fichier) = 0;

private:
    std::vector<std::pair<INetFichier*, Possede<TMemoryStream>>> FFlux;
};
