/*
 * Maps a table to its network name for writing, and a name back to its network table for reading.
 * Writing a table with no name raises, while reading records the unresolved name and returns
 * nullptr.
 */
#include "Donnees/NetReferences/NomsTables.h"

#include "Objets/Outils/OutilsChaines.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

QString NomReseauTable(TXiClientServeur_* table) {
    if (!table) return {};
    const Ref<IPersistanceXi> persistance = table->GetPersistance();
    const QString nom = persistance ? persistance->Nom() : QString();
    if (nom.isEmpty()) throw Exception(Format(NetReferences_RS_SansNomReseau_S.Texte(), {table->ClassName()}));
    return nom;
}

TNetXi* NetTableDuContexte(IFormatter* formatter, const QString& nom, QString& nonResolu) {
    if (nom.isEmpty()) return nullptr;
    const Ref<IContexteSerialisation> contexte = formatter->GetContexte();
    TNetXi* netTable = nullptr;
    try {
        if (contexte) netTable = dynamic_cast<TNetXi*>(contexte->GetObjet(nom));
    } catch (const EListError&) {
    }
    if (netTable && netTable->Table()) return netTable;
    nonResolu = Format(NetReferences_RS_SansContexte_S.Texte(), {NomBorne(nom)});
    return nullptr;
}
