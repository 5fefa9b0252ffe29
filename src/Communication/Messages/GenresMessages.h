#pragma once
// The enumerations that travel in message bodies, one byte each.
//
// Those numbered 0..N-1 carry their descriptor, so that a body holding none
// of their values is refused when read. The two whose numbering has gaps are
// carried as plain bytes: a value outside their list reads as it is, and
// whoever acts on it decides.

#include "Plateforme/TypeInfo/TypeInfo.h"

// The kind of program at one end of a link.
enum TypeGenreProcess : quint8 {
    GP_Inconnu,
    GP_Controleur,
    GP_Serveur,
    GP_Client,
    GP_ServeurHttp,
    GP_Razide,
    GP_ServiceWeb,
};
ORVO_ENUM(TypeGenreProcess, GP_Inconnu, GP_Controleur, GP_Serveur, GP_Client, GP_ServeurHttp, GP_Razide, GP_ServiceWeb)

// A status below DemandeModif means logged in; a new connection starts at NonAutorise.
enum TypeStatutConnection : quint8 {
    AutoriseModif,
    AutoriseModifRestreinte,
    AutoriseConsult,
    DemandeModif,
    DemandeModifRestreinte,
    DemandeConsult,
    NonAutorise,
    DemandeInvite,
    DemandeAdmin,
    DemandeAutomatique,
};
ORVO_ENUM(TypeStatutConnection, AutoriseModif, AutoriseModifRestreinte, AutoriseConsult, DemandeModif,
          DemandeModifRestreinte, DemandeConsult, NonAutorise, DemandeInvite, DemandeAdmin, DemandeAutomatique)

enum TypeGenreMessage : quint8 {
    GM_Libre,
    GM_PerteCnxControleur,
    GM_RetablissementCnxControleur,
};
ORVO_ENUM(TypeGenreMessage, GM_Libre, GM_PerteCnxControleur, GM_RetablissementCnxControleur)

enum TypeActionExclusive : quint8 {
    AE_ChangementManuelMode,
    AE_ChangementConnexion,
};
ORVO_ENUM(TypeActionExclusive, AE_ChangementManuelMode, AE_ChangementConnexion)

enum TypeResultatReponseLogin : quint8 {
    LoginOk = 0,
    UtilisateurDejaLogue = 1,
    LoginDejaConnecte = 2,
    MotDePasseIncorrect = 3,
    LoginInconnu = 4,
    GroupeInconnu = 5,
    ConnexionInternetInterdite = 7,
    ConnexionRefusee = 8,
};
ORVO_TYPEINFO(TypeResultatReponseLogin, orvo::typeinfo::Ordinal<TypeResultatReponseLogin, quint8>(
                                            tkInteger, QStringLiteral("TypeResultatReponseLogin"), 0, 255))

// The cause of a disconnection; MDA_Aucun means that no disconnection message is sent.
enum TypeModeDeconnexionApplicatif : quint8 {
    MDA_Aucun = 0,
    MDA_Silencieux = 1,
    MDA_DeconnexionParAdministrateur = 2,
    MDA_ArretFonctionServeur = 4,
    MDA_VersionsIncompatibles = 5,
    MDA_AdresseIpInterdite = 6,
    MDA_AdresseIpInterditeACeTypeDeClient = 7,
    MDA_AdresseIpBlacklistee = 8,
    MDA_DeconnexionParAdministrateurAvantRedemarrage = 9,
};
ORVO_TYPEINFO(TypeModeDeconnexionApplicatif, orvo::typeinfo::Ordinal<TypeModeDeconnexionApplicatif, quint8>(
                                                 tkInteger, QStringLiteral("TypeModeDeconnexionApplicatif"), 0, 255))
