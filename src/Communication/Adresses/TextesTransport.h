/*
 * Declares the transports' user-visible texts as resource strings, each with a French default.
 * ExceptionsReseau.cpp takes ErreurConversionPortTcp, ErreurActivationTcp and ErreurReseauFormat
 * through Texte() and fills their %s with Format, so each %s here must keep matching the number of
 * arguments those constructors pass.
 */
#pragma once
// The texts of the transports, under the identifiers through which the
// translation layer replaces them.

#include "Plateforme/Rtl/ChaineRessource.h"

// Each text is referred to elsewhere as Type_CommIp_RS_ followed by its name, as the exception
// constructors show, so renaming one here breaks those uses.
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurGenerale, u"Erreur générale")
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurEnvoi, u"Erreur d'envoi")
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurLecture, u"Erreur de lecture")
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurConnexion, u"Connexion impossible")
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurFermetureConnexion, u"Erreur fermeture de connexion")
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurAcceptationConnexion, u"Problème acceptation connexion cliente")
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurInconnue, u"Erreur inconnue")
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurReseauFormat,
                      u"Une erreur réseau est survenue (\"%s\" sur le socket \"%s\").")
ORVO_CHAINE_RESSOURCE(Type_CommIp, VerifierParametresCommunication,
                      u"Vérifier les paramètres de communication et l'état des applications.")
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurActivationTcp,
                      u"Impossible d'activer l'application sur le port '%s'. Vérifier qu'il n'est pas déjà utilisé "
                      u"par une autre application.")
ORVO_CHAINE_RESSOURCE(Type_CommIp, ErreurConversionPortTcp,
                      u"Impossible d'activer l'application sur le port '%s'. Vérifier votre configuration réseau ou "
                      u"essayer avec le n° de port correspondant.")
