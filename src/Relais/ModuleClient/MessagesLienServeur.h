#pragma once
// The texts the relay keeps after a failure of its link to the data server,
// shown when its start-up restarts: a disconnection by the data server, a
// socket error, a refused login.

#include "Communication/Messages/GenresMessages.h"
#include "Plateforme/Reseau/Sockets.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>

ORVO_CHAINE_RESSOURCE(ModuleClient, InterrompuParAdministrateur,
                      u"Votre connexion a été interrompue par l'administrateur système")
ORVO_CHAINE_RESSOURCE(ModuleClient, AdresseIpInterdite,
                      u"La connexion à la base n'est pas autorisée à partir de ce poste. Son adresse IP est interdite.")
ORVO_CHAINE_RESSOURCE(ModuleClient, TitreAccesInterdit, u"Accès à la base interdit !")
ORVO_CHAINE_RESSOURCE(ModuleClient, LancementInterdit_SS, u"Vous n'êtes pas autorisé à lancer %s %s depuis cette machine.")
ORVO_CHAINE_RESSOURCE(ModuleClient, Razide, u"Razide")
ORVO_CHAINE_RESSOURCE(ModuleClient, AccesSuspendu,
                      u"Vous avez dépassé le nombre de mauvaises identifications autorisées.\r\nVotre accès à la base "
                      u"est momentanément suspendu.\r\nVeuillez patienter avant de vous reconnecter.")
ORVO_CHAINE_RESSOURCE(ModuleClient, TitreAccesSuspendu, u"Accès à la base suspendu !")
ORVO_CHAINE_RESSOURCE(ModuleClient, InterrompuAvantRemiseEnService,
                      u"Votre connexion a été interrompue par l'administrateur système avant remise en service.")

ORVO_CHAINE_RESSOURCE(ModuleClient, TitreReconnexion, u"Reconnexion automatique au serveur")
ORVO_CHAINE_RESSOURCE(ModuleClient, PasEncoreAccessible, u"Le serveur n'est pas encore accessible")
ORVO_CHAINE_RESSOURCE(ModuleClient, TitreConnexionImpossible, u"Connexion impossible")
ORVO_CHAINE_RESSOURCE(ModuleClient, ServeurIntrouvable_D,
                      u"Le serveur est introuvable (erreur n° %d).\r\nVérifiez :\r\n- les paramètres de connexion\r\n- "
                      u"l'état du serveur\r\n- la configuration du  réseau")
ORVO_CHAINE_RESSOURCE(ModuleClient, TitreErreurReseau, u"Erreur réseau")
ORVO_CHAINE_RESSOURCE(ModuleClient, TitreConnexionInterrompue, u"Connexion interrompue")
ORVO_CHAINE_RESSOURCE(ModuleClient, ServeurPlusAccessible_D,
                      u"Le serveur n'est plus accessible (erreur n° %d).\r\nVérifiez :\r\n- le fonctionnement du "
                      u"réseau\r\n- le fonctionnement du serveur")

ORVO_CHAINE_RESSOURCE(ModuleClient, IdentifiantIncorrect,
                      u"Votre identifiant ou votre mot de passe est incorrect.\r\nVeuillez recommencer.")
ORVO_CHAINE_RESSOURCE(ModuleClient, TitreAccesImpossible, u"Accès à la base impossible !")
ORVO_CHAINE_RESSOURCE(ModuleClient, InternetInterdit,
                      u"Vous n'êtes pas autorisé à vous connecter en modification par Internet !")
ORVO_CHAINE_RESSOURCE(ModuleClient, ModeRefuse, u"Vous n'avez pas l'autorisation de vous connecter dans ce mode ! ")

// A text and its title; no text: nothing to show.
struct TMessageLien {
    QString Texte;
    QString Titre;
    bool TitreDonne = false;  // false: the pending title stays as it was
};

// The message of a disconnection by the data server; `nomApplication` is
// the application's name (IInformationApplication).
TMessageLien MessageDeconnexion(TypeModeDeconnexionApplicatif cause, const QString& nomApplication);
// The message of a socket error with its code; a connection that fails
// while the relay reconnects by itself says only that the server is not
// there yet.
TMessageLien MessageErreurSocket(TypeErreurSocket type, qint32 code, bool reconnexionAutomatique);
// The message of a refused login (none for LoginOk).
TMessageLien MessageRefusLogin(TypeResultatReponseLogin resultat);
