#pragma once
// Reading the files a base holds open (and locked): each is read from a copy
// of its whole open stream, so that the read sees what the lock guards. A
// file that its base's version does not read is left as it is.

#include "Donnees/NetBase/FournisseurFluxLecture.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(FournisseurFluxVerrouilles, NonVerrouille_S, u"Fichier %s non verrouillé")
ORVO_CHAINE_RESSOURCE(FournisseurFluxVerrouilles, CopieIncomplete_S, u"Copie incomplète du fichier %s")

class TFournisseurFluxLectureFichiersVerrouilles : public TFournisseurFluxLecture {
    ORVO_CLASSE(TFournisseurFluxLectureFichiersVerrouilles, TFournisseurFluxLecture)

protected:
    // A file that is not open, or a copy of another size than its stream,
    // raises EExceptionLectureFichier.
    Possede<TStream> FluxLecture(INetFichier& fichier) override;
};
