/*
 * Hands each file the next sized stream of the shared formatter, in the order of the given file
 * list.
 */
#include "Donnees/NetBase/FournisseurFluxAgglomere.h"

#include "Donnees/NetFormat/FluxEmprunte.h"
#include "Objets/Parametres/ExceptionNet.h"

ORVO_CHAINE_RESSOURCE(FournisseurFlux, FluxIncomplet, u"Flux de la base incomplet")

Possede<TStream> TFournisseurFluxLectureFluxAgglomere::FluxLecture(INetFichier& fichier) {
    Q_UNUSED(fichier);
    // The stream is read in place when possible; otherwise it is copied into memory.
    if (Possede<TFluxEmprunte> enPlace = LireFluxEnPlace(FFormatter)) return enPlace;
    Possede<TMemoryStream> flux(new TMemoryStream);
    bool lu = false;
    try {
        // A negative count, a status other than Ok and an exception all end in the same
        // incomplete-stream error.
        lu = FFormatter.LireFlux(*flux) >= 0 && FFormatter.GetStatut() == TStatutLecture::Ok;
    } catch (const Exception&) {
    }
    if (!lu) throw EExceptionLectureStream(CreerRef<TErreur>(FournisseurFlux_RS_FluxIncomplet.Texte()));
    return flux;
}
