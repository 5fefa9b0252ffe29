#pragma once
// How the serialisers of article references name their tables on the wire:
// by the network name of the table (its network table's name), which the
// reading side finds among the objects of its serialisation context.

#include "Donnees/NetDonnees/NetXi.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(NetReferences, SansNomReseau_S,
                      u"La table %s n'a pas de nom réseau : elle ne peut pas être désignée.")
ORVO_CHAINE_RESSOURCE(NetReferences, SansContexte_S, u"La table %s n'est pas connue du contexte de lecture")
ORVO_CHAINE_RESSOURCE(NetReferences, TailleArticle_SD, u"La table %s n'a pas d'articles de %d octets")
ORVO_CHAINE_RESSOURCE(NetReferences, SansTable_S, u"Le sérialiseur %s n'est lié à aucune table.")

// Empty for no table; a table that has no network name (no persistence)
// raises NetReferences_RS_SansNomReseau_S.
QString NomReseauTable(TXiClientServeur_* table);

// The network table of that name in the formatter's context (borrowed: its
// base owns it); nullptr for an empty name. A name the reading side does not
// hold as a network table of a record table (no context, a name the context
// does not know, an object of another kind) gives nullptr too, and
// `nonResolu` says so (NetReferences_RS_SansContexte_S): a peer's
// description naming it is refused where it is used, not as it is read.
TNetXi* NetTableDuContexte(IFormatter* formatter, const QString& nom, QString& nonResolu);
