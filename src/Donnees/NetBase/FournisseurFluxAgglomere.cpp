#include "Donnees/NetBase/FournisseurFluxAgglomere.h"

#include "Objets/Parametres/ExceptionNet.h"

ORVO_CHAINE_RESSOURCE(FournisseurFlux, FluxIncomplet, u"Flux de la base incomplet")

bool TFournisseurFluxLectureFluxAgglomere::RemplirFlux(TStream& flux, INetFichier& fichier) {
    Q_UNUSED(fichier);
    bool lu = false;
    try {
        lu = FFormatter.LireFlux(flux) >= 0 && FFormatter.GetStatut() == TStatutLecture::Ok;
    } catch (const Exception&) {
    }
    if (!lu) throw EExceptionLectureStream(CreerRef<TErreur>(FournisseurFlux_RS_FluxIncomplet.Texte()));
    return true;
}
