/*
 * Defines the current user-base format through a class object with signature 341 and format
 * version 5. On top of the network-database header read, it checks that the application name the
 * header records matches the base's, and raises EExceptionLectureStream when it does not.
 */
#include "Donnees/NetUtilisateurs/NetFormatterBaseUtilisateurs.h"

#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Chaines.h"

namespace {
class TClasseNetFormatterBaseUtilisateurs final
    : public TClasseNetFormatterDe<TNetFormatterBaseUtilisateurs, TClasseNetDatabaseFormatter> {
public:
    quint8 VersionFormat() const override { return 5; }
    quint16 Signature() const override { return 341; }
};
}  // namespace

const TClasseNetFormatter& TNetFormatterBaseUtilisateurs::ClasseFormat() {
    // A function-local static gives one class object, built on first use and shared by every
    // registry that lists the format.
    static const TClasseNetFormatterBaseUtilisateurs classe;
    return classe;
}

void TNetFormatterBaseUtilisateurs::LireEnteteFichier(Ref<IResultat>& resultat) {
    TNetDatabaseFormatter::LireEnteteFichier(resultat);
    IBaseNetFichier* base = BaseFichier();
    if (!base) return;
    // The name comes from the header's base version. A base for application A therefore refuses a
    // stream written for B before any datum is read.
    const QString lu = NetVersionVersVersion(EnteteNetFichier().VersionBase).NomApplication;
    if (ComparerTextesFrancais(base->VersionCourante().NomApplication, lu, false) != 0)
        throw EExceptionLectureStream(CreerRef<TErreur>(NetBaseUtilisateurs_RS_MauvaisNomProduit.Texte()));
}
