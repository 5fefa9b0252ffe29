#pragma once
// Reading a whole base from one stream: before the read, each file in turn
// gets the next Int32-sized stream of the formatter as the stream it reads.

#include "Donnees/NetBase/EvenementsNetBase.h"
#include "Donnees/NetFormat/FichierNet.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/Flux.h"

#include <vector>

class TFournisseurFluxLectureFluxAgglomere : public TObjetInterfacable, public virtual IFournisseurFluxLecture {
    ORVO_CLASSE(TFournisseurFluxLectureFluxAgglomere, TObjetInterfacable)

public:
    explicit TFournisseurFluxLectureFluxAgglomere(IBinaryFormatter& formatter)
        : TObjetInterfacable(true), FFormatter(formatter) {}

    // A sized stream missing or cut short raises, and no file keeps a stream
    // of this read.
    void AvantLecture(const QList<INetFichier*>& fichiers) override;
    void ApresLecture(const QList<INetFichier*>& fichiers) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    IBinaryFormatter& FFormatter;
    std::vector<Possede<TMemoryStream>> FFlux;
};
