// The login decision of a server that stands alone, and its cancellation.

#include "Communication/ClientServeur/Serveur.h"

#include "Communication/Messages/CorpsLogin.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

namespace {

// The login text that marks a guest; DeciderLogin refuses it unless the request is
// DemandeModifRestreinte or DemandeInvite, and NommerClient then names the client by its extended
// login.
const QString kInvite = QStringLiteral("INV");

// Four process kinds count as servers; on a guest request, DeciderLogin accepts them only when the
// user found is AdminPotentiel.
bool GenreServeur(TypeGenreProcess genre) {
    return genre == GP_Serveur || genre == GP_ServeurHttp || genre == GP_Razide || genre == GP_ServiceWeb;
}

}  // namespace

// When RetransmettreLogin takes the request, nothing more happens here. A connection with no
// client row is dropped without a reply. Otherwise DeciderLogin sets the status and result, and
// the row is stored before the peer gets its answer.
bool THvServeur::TraiterDemandeLogin(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                     QByteArrayView corps) {
    const TypeCorpsDemanderLogin demande = TypeCorpsDemanderLogin::Lire(corps);
    if (RetransmettreLogin(infos.IdentConnexion, demande.IdentProfilServeur, demande.Statut)) return true;
    quint32 numero = 0;
    TypeClientIP client;
    if (!TcpServeur().LireClient(infos.IdentConnexion, numero, client)) return true;
    TypeStatutConnection statut = NonAutorise;
    TypeResultatReponseLogin resultat = LoginOk;
    DeciderLogin(client, demande.IdentProfilServeur, demande.Statut, statut, resultat);
    // The decision may have written the row: read it again.
    TcpServeur().LireClient(infos.IdentConnexion, numero, client);
    client.Statut = statut;
    // This relies on the enum's order: any status after AutoriseConsult clears the stored login. A
    // Razide client at or before it is pointed at the published base instead.
    if (statut > AutoriseConsult)
        client.Login = ChaineEnLoginCrypte(QString());
    else if (client.GenreClient == GP_Razide)
        client.GenreBaseDemandee = GBD_BasePubliee;
    // Naming runs after the login may have been cleared, so the stored identity matches the final
    // login.
    NommerClient(client);
    // The row is written before the reply, so it already holds the final status when the peer
    // learns it.
    TcpServeur().EcrireClient(numero, client, true);
    TcpServeur().EnvoyerReponseLogin(infos.IdentConnexion, statut, resultat);
    return true;
}

// DeciderLogin fills S (status) and E (result) step by step and writes interim statuses to the
// stored row through ecrire. The row is read afresh by connection ident each time, so the client
// passed in is never changed here.
void THvServeur::DeciderLogin(TypeClientIP& client, quint32 identProfil, TypeStatutConnection demande,
                              TypeStatutConnection& S, TypeResultatReponseLogin& E) {
    quint32 numero = 0;
    TypeClientIP ecrit;
    // If the row is gone, ecrire does nothing. With baseNulle set, it also clears the requested
    // base.
    const auto ecrire = [&](TypeStatutConnection statut, bool baseNulle) {
        if (!TcpServeur().LireClient(client.IdentConnexion, numero, ecrit)) return;
        ecrit.Statut = statut;
        if (baseNulle) {
            ecrit.GenreBaseDemandee = GBD_Nul;
            ecrit.StrBaseDemandee.clear();
        }
        TcpServeur().EcrireClient(numero, ecrit, false);
    };
    // An automatic request starts as DemandeModif, but demande is kept so that a consult-only
    // group can lower it to DemandeConsult. Every request ordered before DemandeModif is refused
    // as UtilisateurDejaLogue.
    S = demande == DemandeAutomatique ? DemandeModif : demande;
    E = LoginOk;
    if (S < DemandeModif) {
        S = NonAutorise;
        E = UtilisateurDejaLogue;
        return;
    }
    if (client.EstConnecte()) ecrire(S, false);
    const QString login = LoginCrypteEnChaine(client.Login);
    // A guest login used for any other request is refused and scored as a failed Identification
    // event, which feeds the black list.
    if (login == kInvite && S != DemandeModifRestreinte && S != DemandeInvite) {
        S = NonAutorise;
        E = MotDePasseIncorrect;
        ScorerClient(client, QStringLiteral("Identification"), true, QStringLiteral("Login en tant qu'invité"));
        return;
    }
    TXiUtilisateur* utilisateurs = GetTableUtilisateurs();
    TXiAffectationUtilisateur* affectations = GetTableAffectationsUtilisateurs();
    TXiProfilServeur* profils = GetTableProfilsServeurs();
    TypeUtilisateur utilisateur;
    // Guest requests from any kind but GP_Client look the user up by extended login. If there is
    // no user table, numeroUtilisateur is 0, which gives LoginInconnu.
    const TypeLoginCrypte& cle = S == DemandeInvite && client.GenreClient != GP_Client ? client.LoginEtendu
                                                                                        : client.Login;
    const quint32 numeroUtilisateur = utilisateurs ? utilisateurs->ChercherParLogin(cle, utilisateur) : 0;
    if (numeroUtilisateur == 0) {
        S = NonAutorise;
        E = LoginInconnu;
        return;
    }
    if (S == DemandeInvite) {
        if (GenreServeur(client.GenreClient) && !utilisateur.AdminPotentiel) {
            S = NonAutorise;
            E = GroupeInconnu;
        }
    } else if (identProfil != 0) {
        // A missing profile table, affectation table or profile gives 0, which leads to
        // GroupeInconnu.
        const quint32 profil = profils ? profils->NumeroDepuisIdent(identProfil) : 0;
        TypeGroupeUtilisateurs groupe;
        const quint32 numeroGroupe =
            profil != 0 && affectations ? affectations->LireGroupeUtilisateur(numeroUtilisateur, profil, groupe) : 0;
        if (numeroGroupe == 0) {
            S = NonAutorise;
            E = GroupeInconnu;
        } else {
            // For example, an automatic request with a GA_Consult group ends as DemandeConsult and
            // then AutoriseConsult. An explicit DemandeModif with that group is refused.
            if (groupe.Autorisations == GA_ModifRestreinte)
                S = DemandeModifRestreinte;
            else if (groupe.Autorisations == GA_Consult && demande == DemandeAutomatique)
                S = DemandeConsult;
            if (S == DemandeModif && groupe.Autorisations == GA_Consult) {
                S = NonAutorise;
                E = MotDePasseIncorrect;
            }
            if (client.GenreClient == GP_ServiceWeb) S = AutoriseModif;
            if (S == DemandeModif) S = AutoriseModif;
        }
    } else {
        // Without a profile ident, no group is checked.
        S = AutoriseModif;
    }
    // Every path that reaches here clears the row's requested base.
    ecrire(S, true);
    if (S == DemandeModifRestreinte) {
        // Only a GU_Invite user approved by the handler is let in. Whatever the handler puts in
        // refus, a refusal reports ConnexionRefusee.
        TypeResultatReponseLogin refus = ConnexionRefusee;
        if (utilisateur.GenreUtilisateur != GU_Invite || !SurVerifierAccesRestreint ||
            !SurVerifierAccesRestreint(client.IdentEtendu, client.LoginEtendu, refus)) {
            S = NonAutorise;
            E = ConnexionRefusee;
        } else {
            S = AutoriseModifRestreinte;
        }
        ecrire(S, false);
    } else if (S == DemandeConsult) {
        S = AutoriseConsult;
        ecrire(S, false);
    }
    // A missing handler accepts. A refusal reports the handler's result, which stays LoginOk if
    // the handler left it unset. Only an acceptance rewrites the row.
    if (S == DemandeInvite && login == kInvite) {
        TypeResultatReponseLogin resultat = LoginOk;
        bool accepte = false;
        const auto verifier = [&](const TOnVerifierAccesInvite& v) {
            return !v || v(client.IdentEtendu, resultat);
        };
        switch (client.GenreClient) {
        case GP_Serveur: accepte = verifier(SurVerifierAccesServeur); break;
        case GP_Client:
            accepte = !SurVerifierAccesEtendu ||
                      SurVerifierAccesEtendu(client.IdentEtendu, client.LoginEtendu, resultat);
            break;
        case GP_ServeurHttp:
        case GP_ServiceWeb: accepte = verifier(SurVerifierAccesServeurHttp); break;
        case GP_Razide: accepte = verifier(SurVerifierAccesRazide); break;
        default: accepte = false; break;
        }
        E = accepte ? LoginOk : resultat;
        S = accepte ? AutoriseModif : NonAutorise;
        if (accepte) ecrire(S, false);
    }
}

// The identity is empty for a client that is not connected. Otherwise it is the user's name, or
// the login text itself when no user matches or the name is empty.
void THvServeur::NommerClient(TypeClientIP& client) {
    client.StrIdentiteClient.clear();
    if (!client.EstConnecte()) return;
    const bool invite = LoginCrypteEnChaine(client.Login) == kInvite && !LoginCrypteEnChaine(client.LoginEtendu).isEmpty();
    const TypeLoginCrypte& login = invite ? client.LoginEtendu : client.Login;
    TypeUtilisateur utilisateur;
    TXiUtilisateur* utilisateurs = GetTableUtilisateurs();
    if (utilisateurs && utilisateurs->ChercherParLogin(login, utilisateur) != 0)
        client.StrIdentiteClient = utilisateur.NomUtilisateur;
    if (client.StrIdentiteClient.isEmpty()) client.StrIdentiteClient = LoginCrypteEnChaine(login);
}

bool THvServeur::TraiterAnnulationLogin(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                        QByteArrayView corps) {
    // A body that is not empty, or an unknown connection, is ignored without reply. Otherwise both
    // logins and passwords, the status, the modes, the base and the stream info are reset.
    // LoginAnnule runs only after the row is stored.
    if (!corps.isEmpty()) return true;
    quint32 numero = 0;
    TypeClientIP client;
    if (!TcpServeur().LireClient(infos.IdentConnexion, numero, client)) return true;
    client.Login = client.LoginEtendu = ChaineEnLoginCrypte(QString());
    client.MotDePasse = client.MotDePasseEtendu = ChaineEnMotDePasseCrypte(QString());
    client.Statut = NonAutorise;
    client.ModeDeLogin = 0;
    client.ModeExclusif = false;
    client.ModeExclusifVerrouille = false;
    client.GenreBaseDemandee = GBD_Nul;
    client.StrBaseDemandee.clear();
    client.StrIdentiteClient.clear();
    InitialiserInfosFluxDonnees(client.InfosFluxDonnees);
    TcpServeur().EcrireClient(numero, client, false);
    LoginAnnule(client);
    return true;
}
