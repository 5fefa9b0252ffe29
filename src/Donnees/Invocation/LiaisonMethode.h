#pragma once
// Binding a method description read from a peer to the local one of the
// same number. What a call relies on must agree: the argument size, the
// register-result flag, the parameter count and, parameter by parameter, the
// flags, the offset and a serialiser that serves the local type at its size
// (the local one's class, or one that stands for plain values: a plain
// Cardinal, an article reference whose table the reading side holds).
// Names take no part in a call (arguments go by position): a peer may name
// its methods and parameters as it likes, and differing names are only
// reported.

#include "Donnees/Invocation/InfoMethode.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QStringList>

ORVO_CHAINE_RESSOURCE(LiaisonMethode, TailleArguments_DD, u"%d octets d'arguments au lieu de %d")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, ResultatRegistre, u"résultat rendu autrement (registre ou paramètre caché)")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, NombreParametres_DD, u"%d paramètres au lieu de %d")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, Parametre_DSS, u"paramètre %d « %s » : %s")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, Drapeaux_DD, u"drapeaux %d au lieu de %d")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, Decalage_DD, u"décalage %d au lieu de %d")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, SansSerialiseur, u"aucun sérialiseur")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, SerialiseurIncompatible_SS, u"sérialiseur %s au lieu de %s")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, Taille_DD, u"%d octets au lieu de %d")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, NomMethode_SS, u"méthode « %s » ici « %s »")
ORVO_CHAINE_RESSOURCE(LiaisonMethode, NomParametre_DSS, u"paramètre %d « %s » ici « %s »")

struct TLiaisonMethode {
    QString Refus;               // why it cannot be called; empty once bound
    QStringList NomsDifferents;  // the peer's names that differ, in words
};

// Binds the peer's parameters to the local types when everything agrees.
TLiaisonMethode LierMethode(TInfoMethodeServiceInvocable& lue, const TInfoMethodeServiceInvocable& locale);
