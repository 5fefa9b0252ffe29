/*
 * Sends a base's parameters file without chosen tables. The file's reading format is found, and a
 * formatter over the file builds the file's skeleton. The skeleton is written section by section
 * into a memory copy, which then goes to the destination as one sized stream. A format that offers
 * no single-file skeleton, or that fails while walking the file, falls back to writing the whole
 * base.
 */
#include "Donnees/NetFormat/EcritureTablesNetFichier.h"

#include "Donnees/NetFormat/NetDatabaseFormatter.h"
#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Format.h"

namespace {
// The file copied without the tables, or nothing when its format cannot.
Possede<TMemoryStream> CopieSansTables(TNetFormatter& formatter, const QStringList& exclues) {
    // Only a format that offers INetFormatterMonoFichier can build and replay a skeleton; any
    // other format answers nothing, so the caller writes the whole base.
    Ref<INetFormatterMonoFichier> mono = Supports<INetFormatterMonoFichier>(static_cast<INetFormatter*>(&formatter));
    if (!mono) return nullptr;
    try {
        Possede<TSqueletteNetFichier> squelette = mono->ConstruireSquelette(nullptr);
        Possede<TMemoryStream> copie(new TMemoryStream);
        Possede<TBinaryFormatter> cible(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception, *copie));
        mono->EcrireSquelette(*squelette, *cible, {}, exclues);
        return copie;
    } catch (const Exception&) {
        // Any Exception raised while walking the file yields nothing rather than propagating, so a
        // stream the format cannot walk still leads to the whole-base fallback.
        return nullptr;
    }
}
}  // namespace

void EcrireTablesNetFichier(INetFichier& fichier, IListeNetFormatterClass& formats, const QStringList& exclues,
                            IBinaryFormatter& destination, const std::function<void()>& ecrireBaseEntiere) {
    TNetFormatterClass classe = formats.ClasseLecture(fichier);
    if (!classe)
        throw EExceptionFormatFichierInconnu(
            CreerRef<TErreur>(Format(EcritureTables_RS_FormatInconnu_S.Texte(), {fichier.GetChemin()})));
    Possede<TMemoryStream> copie;
    {
        // The formatter lives only in this block, so it is released before anything is written to
        // the destination.
        Possede<TNetFormatter> formatter = classe->CreerSurFichier(fichier);
        copie = CopieSansTables(*formatter, exclues);
    }
    if (copie)
        destination.EcrireFlux(*copie);
    else
        ecrireBaseEntiere();
}
