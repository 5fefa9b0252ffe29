#pragma once
// How the serialisers of article references name their tables on the wire:
// by the network name of the table (its network table's name), which the
// reading side finds among the objects of its serialisation context.

#include "Donnees/NetDonnees/NetXi.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(NetReferences, SansNomReseau_S,
                      u"La table %s n'a pas de nom réseau : elle ne peut pas être désignée.")
ORVO_CHAINE_RESSOURCE(NetReferences, SansContexte_S, u"La table %s n'est pas connue du contexte de lecture")
ORVO_CHAINE_RESSOURCE(NetReferences, SansTable_S, u"Le sérialiseur %s n'est lié à aucune table.")

// Empty for no table; a table that has no network name (no persistence)
// raises NetReferences_RS_SansNomReseau_S.
QString NomReseauTable(TXiClientServeur_* table);

// The network table of that name in the formatter's context (borrowed: its
// base owns it); nullptr for an empty name. A formatter without context
// raises NetReferences_RS_SansContexte_S, a name the context does not know
// the context's EListError, an object of that name that is no network table
// of a record table EInvalidCast.
TNetXi* NetTableDuContexte(IFormatter* formatter, const QString& nom);
