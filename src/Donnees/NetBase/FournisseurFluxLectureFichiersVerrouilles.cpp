/*
 * Copies the whole open stream of each file into memory and restores the source's position, so the
 * read goes through the copy and the file is not opened again.
 */
#include "Donnees/NetBase/FournisseurFluxLectureFichiersVerrouilles.h"

#include "Donnees/NetFichiers/NetFichier.h"
#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Format.h"

Possede<TStream> TFournisseurFluxLectureFichiersVerrouilles::FluxLecture(INetFichier& fichier) {
    // A TNetFichier that is not readable keeps its own stream through the null result; any other
    // file is copied.
    if (auto* netFichier = dynamic_cast<TNetFichier*>(&fichier); netFichier && !netFichier->Lisible()) return nullptr;
    Possede<TMemoryStream> copieFlux(new TMemoryStream);
    TMemoryStream& flux = *copieFlux;
    qint64 attendu = -1;
    qint64 copie = 0;
    const bool ouvert = fichier.ParcourirFlux([&](const QString&, TStream& source) {
        const qint64 position = source.Position();
        attendu = source.Size();
        source.SetPosition(0);
        copie = attendu > 0 ? flux.CopyFrom(source, attendu) : 0;
        source.SetPosition(position);
    });
    // When ParcourirFlux answers false, the file is reported as not locked.
    if (!ouvert)
        throw EExceptionLectureFichier(
            CreerRef<TErreur>(Format(FournisseurFluxVerrouilles_RS_NonVerrouille_S.Texte(), {fichier.GetChemin()})));
    // If the lambda never ran, attendu stays -1 against 0 copied and the file is refused; an empty
    // source gives 0 against 0, which passes.
    if (copie != attendu || flux.Size() != attendu)
        throw EExceptionLectureFichier(
            CreerRef<TErreur>(Format(FournisseurFluxVerrouilles_RS_CopieIncomplete_S.Texte(), {fichier.GetChemin()})));
    return copieFlux;
}
