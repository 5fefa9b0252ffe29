#include "Donnees/NetBase/FournisseurFluxAgglomere.h"

#include "Objets/Parametres/ExceptionNet.h"

ORVO_CHAINE_RESSOURCE(FournisseurFlux, FluxIncomplet, u"Flux de la base incomplet")

void TFournisseurFluxLectureFluxAgglomere::AvantLecture(const QList<INetFichier*>& fichiers) {
    FFlux.clear();
    try {
        for (INetFichier* fichier : fichiers) {
            Possede<TMemoryStream> flux(new TMemoryStream);
            bool lu = false;
            try {
                lu = FFormatter.LireFlux(*flux) >= 0 && FFormatter.GetStatut() == TStatutLecture::Ok;
            } catch (const Exception&) {
            }
            if (!lu) throw EExceptionLectureStream(CreerRef<TErreur>(FournisseurFlux_RS_FluxIncomplet.Texte()));
            flux->Seek(0, soBeginning);
            fichier->SetFluxLecture(flux.get());
            FFlux.push_back(std::move(flux));
        }
    } catch (...) {
        ApresLecture(fichiers);
        throw;
    }
}

void TFournisseurFluxLectureFluxAgglomere::ApresLecture(const QList<INetFichier*>& fichiers) {
    for (qsizetype i = 0; i < fichiers.size() && size_t(i) < FFlux.size(); ++i) fichiers[i]->SetFluxLecture(nullptr);
    FFlux.clear();
}

bool TFournisseurFluxLectureFluxAgglomere::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IFournisseurFluxLecture>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}
