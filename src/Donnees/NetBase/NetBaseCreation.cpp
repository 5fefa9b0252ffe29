/*
 * Makes the net table of a record table and files it under its name; when the base lacks the
 * table, the net class or a recent enough version, the table gets an ident-only persistence
 * instead.
 */
#include "Donnees/NetBase/NetBase.h"

#include "Donnees/NetDonnees/PersistanceBidon.h"

TNetXi* TNetBase::CreerNetXi(TFabriqueNetXi fabrique, const std::type_info& classeTable,
                             const TypeVersion& versionMinimale, const QString& nomFichier, const QString& nom) {
    TXiClientServeur_* table = FBaseXi ? FBaseXi->Table(classeTable) : nullptr;
    if (fabrique && table && VersionBase() >= versionMinimale) {
        Possede<TNetXi> netXi = fabrique(*this, versionMinimale, nom, *table, FBaseXi);
        return static_cast<TNetXi*>(AjouterFichier(nomFichier, Possede<TCustomNetDonnee>(netXi.release())));
    }
    // Reached also for a base older than versionMinimale or a null fabrique, so a table that
    // exists still gives idents.
    if (table) table->SetPersistance(CreerRef<TPersistanceBidonPourIdentsAuto>(*table));
    return nullptr;
}
