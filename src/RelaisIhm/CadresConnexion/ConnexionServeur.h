#pragma once
// Connecting to a data server from the connection window: its address,
// port and (when known) the version it must have go into the connection
// information, the automatic reconnection is switched off and the start-up
// moves to its connection state.

#include "Objets/Outils/Version.h"

#include <QString>

#include <optional>

void ConnecterAuServeur(const QString& adresse, const QString& port, const std::optional<TypeVersion>& version);
// Only the last two steps: the connection information kept as it is.
void LancerConnexion();

// The relay's own version (its identity service; the product's without one).
TypeVersion VersionRelais();

// A typed text without its leading and trailing blanks and control
// characters.
QString RognerSaisie(const QString& texte);
