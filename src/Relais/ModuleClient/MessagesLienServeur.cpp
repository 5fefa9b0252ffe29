/*
 * Turns a disconnection cause, a socket error or a login result into the text and title kept for
 * display; an empty text means nothing to show, and a false TitreDonne leaves the pending title as
 * it was.
 */
#include "Relais/ModuleClient/MessagesLienServeur.h"

#include "Plateforme/Rtl/Format.h"

TMessageLien MessageDeconnexion(TypeModeDeconnexionApplicatif cause, const QString& nomApplication) {
    switch (cause) {
    // Both administrator causes share one text and give no title, so the pending title is kept.
    case MDA_DeconnexionParAdministrateur:
    case MDA_ArretFonctionServeur:
        return {ModuleClient_RS_InterrompuParAdministrateur.Texte(), {}, false};
    case MDA_AdresseIpInterdite:
        return {ModuleClient_RS_AdresseIpInterdite.Texte(), ModuleClient_RS_TitreAccesInterdit.Texte(), true};
    case MDA_AdresseIpInterditeACeTypeDeClient:
        // The two %s take the product word first, then the application's name passed in.
        return {Format(ModuleClient_RS_LancementInterdit_SS.Texte(), {ModuleClient_RS_Razide.Texte(), nomApplication}),
                {},
                false};
    case MDA_AdresseIpBlacklistee:
        return {ModuleClient_RS_AccesSuspendu.Texte(), ModuleClient_RS_TitreAccesSuspendu.Texte(), true};
    case MDA_DeconnexionParAdministrateurAvantRedemarrage:
        return {ModuleClient_RS_InterrompuAvantRemiseEnService.Texte(), {}, false};
    // Any other cause gives an empty message: nothing is shown.
    default:
        return {};
    }
}

TMessageLien MessageErreurSocket(TypeErreurSocket type, qint32 code, bool reconnexionAutomatique) {
    switch (type) {
    case TypeErreurSocket::Connexion:
        // A failed connection during automatic reconnection gives only the not-yet-accessible
        // text, with no error code.
        if (reconnexionAutomatique)
            return {ModuleClient_RS_PasEncoreAccessible.Texte(), ModuleClient_RS_TitreReconnexion.Texte(), true};
        return {Format(ModuleClient_RS_ServeurIntrouvable_D.Texte(), {code}),
                ModuleClient_RS_TitreConnexionImpossible.Texte(), true};
    case TypeErreurSocket::Envoi:
    case TypeErreurSocket::Lecture:
    case TypeErreurSocket::Deconnexion:
        return {Format(ModuleClient_RS_ServeurPlusAccessible_D.Texte(), {code}),
                ModuleClient_RS_TitreConnexionInterrompue.Texte(), true};
    // These kinds break out to the generic network-error message below the switch.
    case TypeErreurSocket::Generale:
    case TypeErreurSocket::Acceptation:
    case TypeErreurSocket::Inconnue:
        break;
    }
    // Also reached by any value not listed in the switch.
    return {Format(ModuleClient_RS_ServeurPlusAccessible_D.Texte(), {code}), ModuleClient_RS_TitreErreurReseau.Texte(),
            true};
}

TMessageLien MessageRefusLogin(TypeResultatReponseLogin resultat) {
    switch (resultat) {
    case MotDePasseIncorrect:
    case LoginInconnu:
        return {ModuleClient_RS_IdentifiantIncorrect.Texte(), ModuleClient_RS_TitreAccesImpossible.Texte(), true};
    case ConnexionInternetInterdite:
        return {ModuleClient_RS_InternetInterdit.Texte(), {}, true};
    case ConnexionRefusee:
        return {ModuleClient_RS_ModeRefuse.Texte(), {}, true};
    // LoginOk and any other result give an empty message.
    default:
        return {};
    }
}
