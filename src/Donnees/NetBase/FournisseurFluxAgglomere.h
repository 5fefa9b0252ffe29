#pragma once
// Reading a whole base from one stream: before the read, each file in turn
// gets the next Int32-sized stream of the formatter as the stream it reads,
// read where it lies when the formatter's stream keeps its bytes (the base
// stream is then read without a copy; it must stay unchanged until the
// files are read).

#include "Donnees/NetBase/FournisseurFluxLecture.h"

class TFournisseurFluxLectureFluxAgglomere : public TFournisseurFluxLecture {
    ORVO_CLASSE(TFournisseurFluxLectureFluxAgglomere, TFournisseurFluxLecture)

public:
    explicit TFournisseurFluxLectureFluxAgglomere(IBinaryFormatter& formatter) : FFormatter(formatter) {}

protected:
    // A sized stream missing or cut short raises EExceptionLectureStream.
    Possede<TStream> FluxLecture(INetFichier& fichier) override;

private:
    IBinaryFormatter& FFormatter;
};
