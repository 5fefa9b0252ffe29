#pragma once
// The display text of a connection status.

#include "Communication/Messages/GenresMessages.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>

ORVO_CHAINE_RESSOURCE(Autorisation, ConnecteEnModification, u"Connecté en modification")
ORVO_CHAINE_RESSOURCE(Autorisation, ConnecteEnConsultation, u"Connecté en consultation")
ORVO_CHAINE_RESSOURCE(Autorisation, ConnexionEncours, u"Connexion en cours")

// Of the status (TypeStatutConnection) with its high bit ($80) cleared: 0 to
// 2 are logged in, the other values states before a login.
QString TexteStatutConnexion(quint8 statut);
