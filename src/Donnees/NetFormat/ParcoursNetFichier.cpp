/*
 * Runs a byte buffer through every reading path of TNetDatabaseFormatter without a base. It first
 * builds the skeleton and copies the stream from it into memory, then does a full read of headers,
 * data and commands with a second formatter over the same source. Only Exception-derived errors
 * turn into false.
 */
#include "Donnees/NetFormat/ParcoursNetFichier.h"

#include "Donnees/NetFormat/NetDatabaseFormatter.h"

namespace {
// Any network-database stream, whatever its signature.
class TClasseParcours final : public TClasseNetFormatterDe<TNetDatabaseFormatter, TClasseNetDatabaseFormatter> {
public:
    // Takes any signature and extension; no concrete version applies.
    bool AccepteFichier(quint16, const QString&, IFormatter*) const override { return true; }
    quint8 VersionFormat() const override { return 0; }
};
}  // namespace

bool ParcourirNetFichier(const char* octets, qint64 taille) {
    // Static, because each formatter keeps a reference to its class object, which must outlive
    // them all.
    static const TClasseParcours classe;
    // A negative size, or a positive size without bytes, fails before any stream is built; a size
    // of 0 walks an empty stream.
    if (taille < 0 || (taille > 0 && !octets)) return false;
    TMemoryStream flux;
    if (taille > 0) flux.WriteBuffer(octets, taille);
    flux.SetPosition(0);
    Possede<TBinaryFormatter> source(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception, flux));
    try {
        {
            // The first formatter lives in this scope only, so it is gone before the second is
            // made on the same source.
            Possede<TNetFormatter> formatter = classe.CreerSurFormatter(*source);
            auto& format = static_cast<TNetDatabaseFormatter&>(*formatter);
            Possede<TSqueletteNetFichier> squelette = format.ConstruireSquelette(nullptr);
            // The empty genre and exclusion lists copy every kind of element and leave no table
            // out.
            Possede<TBinaryFormatter> copie(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
            format.EcrireSquelette(*squelette, *copie, {}, {});
        }
        Possede<TNetFormatter> formatter = classe.CreerSurFormatter(*source);
        Ref<IResultat> resultat;
        formatter->LireEnteteFichier(resultat);
        TCustomNetDonnee* donnee = nullptr;
        while (formatter->DonneeSuivante()) formatter->LireNetDonnee(donnee, resultat);
        // Commands are stepped over: their data are none of this walk's.
        TSqueletteNetFichier jetable;
        // The builder records into a throwaway skeleton with no cutter, so each command section is
        // recorded and passed without being loaded.
        TConstructeurSquelette pas(jetable, nullptr, *formatter->GetStream());
        auto& format = static_cast<TNetDatabaseFormatter&>(*formatter);
        while (format.CommandeSuivante()) format.LireCommandeSquelette(pas, resultat);
        // Reaching here means CommandeSuivante found no bytes left beyond the commands other than
        // a cut last command.
        return true;
    } catch (const Exception&) {
        // Any other exception type propagates to the caller.
        return false;
    }
}
