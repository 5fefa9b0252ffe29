#pragma once
// What the security panel says of each level: its title and the three lines
// on the credentials, the saturation log and the connection attempts.

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>

ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Desactive, u"Désactivé")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Faible, u"Faible")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Moyen, u"Moyen")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Eleve, u"Élevé")

struct TypeTexteNiveauSecurite {
    QString Titre;
    QString Identifiants;   // "- " and the credentials line
    QString Journal;        // "- " and the log line
    QString Tentatives;     // "- " and the limitation line
};

// Levels 1 to 4; any other gives empty texts.
TypeTexteNiveauSecurite TexteNiveauSecurite(int niveau);
