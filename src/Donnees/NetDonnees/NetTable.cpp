/*
 * Gives a table its options, its serialiser and its own container once construction is done, in
 * that order. It converts articles to and from a container's network value through the
 * descendant's conversions.
 */
#include "Donnees/NetDonnees/NetTable.h"

#include "Objets/ParametresInvocation/CreationSerialisateur.h"
#include "Objets/ParametresInvocation/SerialisateursSimples.h"

TCustomNetTable::TCustomNetTable(TObject* base, const TypeVersion& version, const QString& nom)
    : TCustomNetDonnee(base, version, nom) {}

TCustomNetTable::~TCustomNetTable() {
    // The table's container goes back to its serialiser only when both were created.
    if (FConteneur && FSerialiseur) FSerialiseur->ReinitialiserConteneur(*FConteneur, true);
}

void TCustomNetTable::AfterConstruction() {
    TCustomNetDonnee::AfterConstruction();
    // Options come first because CreerSerialiseur receives them, and the serialiser must exist
    // before the container, which it creates.
    FOptions = Options();
    FSerialiseur = CreerSerialiseur(FOptions);
    FConteneur = CreerConteneur(FGestionnaire, ClassName());
}

Ref<ISerialisateurParametre> TCustomNetTable::SerialiseurArticle(const QString& nom, PTypeInfo type, qint32 taille,
                                                                 const TypeOptionsNetTable& options) {
    // Otherwise a raw serialiser of the given byte size is built and bound to the type.
    if (options.SerialisationTypee) return CreerSerialisateurParametre(nom, type);
    Ref<ISerialisateurParametre> brut = CreerRef<TSerialisateurParametreRaw>(taille);
    brut->LierType(type);
    return brut;
}

Possede<TConteneurParametre> TCustomNetTable::CreerConteneur(TGestionnaireConteneurs& gestionnaire,
                                                             const QString& nom) {
    return FSerialiseur->CreerConteneur(gestionnaire, nom);
}

void TCustomNetTable::LibererConteneur(Possede<TConteneurParametre> conteneur) {
    if (conteneur) FSerialiseur->ReinitialiserConteneur(*conteneur, true);
}

void TCustomNetTable::ConvertirEnArticle(TConteneurParametre& conteneur, void* article, Ref<IResultat>& resultat,
                                         qint32 mode) {
    // The descendant reads the network value straight from the container's value address; the mode
    // is passed on unchanged.
    ConvertirDepuisReseau(conteneur.AdresseValeur(), article, resultat, mode);
}

void TCustomNetTable::ConvertirEnReseau(const void* article, TConteneurParametre& conteneur, Ref<IResultat>& resultat,
                                        quint32 numero, bool drapeau) {
    FSerialiseur->ReinitialiserConteneur(conteneur, true);
    ConvertirVersReseau(article, conteneur.AdresseValeur(), resultat, numero, drapeau);
}
