#include "Relais/Demarrage/PersonnalisationRazide.h"

#include "Cadre/Application/ApplicationOrvo.h"
#include "Cadre/Application/Signalement.h"
#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ServiceSystemd/SecretService.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Objets/Services/BoitesMessage.h"
#include "Plateforme/Rtl/Format.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Relais/Demarrage/FenetresRazideSansEcran.h"
#include "Relais/Interfaces/GestionPublication.h"

#include <utility>

namespace {

// The relay logs in as the guest, without password, and as the given
// extended identity.
void NoterIdentites(IInformationsConnexion& infos, const QString& utilisateur, const QString& motDePasse) {
    infos.SetLogin(ChaineEnLoginCrypte(QStringLiteral("INV")));
    infos.SetMotDePasse(ChaineEnMotDePasseCrypte({}));
    infos.SetLoginEtendu(ChaineEnLoginCrypte(utilisateur));
    infos.SetMotDePasseEtendu(ChaineEnMotDePasseCrypte(motDePasse));
}

}  // namespace

void JournaliserDemarrage(const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(PersonnalisationRazide_RS_CategorieJournal.Texte(),
                                   I_JournalEvenements_RS_PrioriteErreur.Texte(), information, detail, 1);
}

TPersonnalisationRazide::TPersonnalisationRazide(TServicesDemarrage services)
    : TObjetInterfacable(true), FServices(std::move(services)), FFenetres(CreerRef<TFenetresRazideSansEcran>()) {
    // A retry falls due only while the relay is still logged in and stopped.
    FReessaiMiseEnService = FServices.Minuteurs->CreerMinuteur(
        [this] {
            if (FEtat == ER_EnService) FEtat = ER_MiseEnService;
        },
        true);
    // Nothing to do but wake the loop: the idle pass that follows runs the step.
    FReveil = FServices.Minuteurs->CreerMinuteur([] {}, true);
}

TPersonnalisationRazide::~TPersonnalisationRazide() = default;

void TPersonnalisationRazide::SetFenetres(const Ref<IFenetresRazide>& fenetres) {
    FFenetres = fenetres ? fenetres : Ref<IFenetresRazide>(CreerRef<TFenetresRazideSansEcran>());
}

bool TPersonnalisationRazide::ModeService() const {
    return FServices.Application && FServices.Application->EstLanceCommeServiceNT();
}

// ---- Windows

void TPersonnalisationRazide::AfficherPrincipale(bool active) {
    FFenetres->Activer(FR_Principale, active);
    FFenetres->Afficher(FR_Principale);
    FFenetres->Masquer(FR_Client);
}

void TPersonnalisationRazide::AfficherClient() {
    FFenetres->RestaurerApplication();
    FFenetres->Masquer(FR_Principale);
    FFenetres->Afficher(FR_Client);
}

void TPersonnalisationRazide::Dialogue(bool visible, bool actif) {
    // Once freed, the dialog is gone for good.
    if (FDialogueLibere) return;
    if (visible) {
        FFenetres->Activer(FR_DialogueConnexion, actif);
        FFenetres->Afficher(FR_DialogueConnexion);
    } else {
        FFenetres->Masquer(FR_DialogueConnexion);
    }
}

void TPersonnalisationRazide::LibererDialogueConnexion() {
    if (FDialogueLibere) return;
    FDialogueLibere = true;
    FFenetres->LibererDialogueConnexion();
}

// ---- Steps

void TPersonnalisationRazide::ExecuterEtape(bool& fait) {
    // These states move on events, not on idle passes, which come at every
    // turn of the loop while the relay serves: nothing to look up then.
    switch (FEtat) {
        case ER_ConnexionEnCours:
        case ER_Connecte:
        case ER_SaisieIdentification:
        case ER_AttenteReponseLogin:
        case ER_EnService: return;
        default: break;
    }
    // The first step shows the message kept from the last failure itself.
    if (FEtat != ER_Debut && GetServicesInterfaceUtilisateur()->MessageEnCours()) {
        // A self-closing box ends with no event of its own to wake the loop.
        if (SansFenetres()) FReveil->Demarrer(kPasReveilMs);
        return;
    }
    const Ref<IInformationsConnexion> infos = GetInformationsConnexion();
    if (!infos || !FGestionClient) return;
    const std::unique_ptr<IClientDemarrage> client = FServices.Client(*FGestionClient);
    switch (FEtat) {
        case ER_Debut:
            // The link is lost or the attempt failed: nobody will choose again.
            if (SansFenetres() && FConnexionTentee && !infos->EstReconnexionAutomatique())
                infos->SetReconnexionAutomatique(true);
            EtapeDebut(fait, client.get());
            break;
        case ER_AttenteServeur: EtapeAttenteServeur(fait, *infos); break;
        case ER_Connexion: EtapeConnexion(fait, *infos, client.get()); break;
        case ER_HoteRecu: EtapeHoteRecu(fait, *infos, client.get()); break;
        case ER_EnvoiLogin: EtapeEnvoiLogin(fait, *infos, client.get()); break;
        case ER_Identifie: EtapeIdentifie(fait, *infos); break;
        case ER_MiseEnService: EtapeMiseEnService(fait); break;
        default: break;
    }
}

void TPersonnalisationRazide::EtapeDebut(bool& fait, IClientDemarrage* client) {
    FMotDePasseDemande = FLienARouvrir = FIdentitesDonnees = FLoginARejouer = false;
    AfficherClient();
    Dialogue(false, false);
    FEtat = ER_AttenteServeur;
    fait = false;
    FGestionClient->AfficherMessageEnAttente();
    if (!client) return;
    client->Desactiver(MDA_Silencieux, kTransportUdp | kTransportTcp, false);
    switch (client->ModeConnexionTcp()) {
        case 0: client->Activer(kTransportUdp); break;
        case 1: client->Activer(kTransportTcp); break;
        default: break;
    }
}

bool TPersonnalisationRazide::SuspensionEnCours() {
    if (!FGestionClient) return false;
    const double fin = double(FGestionClient->GetFinSuspension());
    const double maintenant = double(DateHeureLocale(FServices.Minuteurs->Horloge().Maintenant()));
    if (maintenant > fin) return false;
    // Woken at its end, or before to look again.
    const qint64 reste = qint64((fin - maintenant) * kMillisecondesParJour) + 1;
    FReveil->Demarrer(qBound<qint64>(1, reste, kPasReveilMs * 60));
    return true;
}

bool TPersonnalisationRazide::ReconnexionSansFenetres(IInformationsConnexion& infos) {
    if (FReconnexionAbandonnee || SuspensionEnCours()) return false;
    if (infos.ReconnexionPossible(true, TInformationsConnexion::kEcartMinimumMinutes,
                                  TInformationsConnexion::kDureeMaximumMinutes))
        return true;
    if (infos.EstReconnexionAutomatique()) {
        FReveil->Demarrer(kPasReveilMs);
        return false;
    }
    FReconnexionAbandonnee = true;
    const QString raison = Format(PersonnalisationRazide_RS_ReconnexionAbandonnee_D.Texte(),
                                  {qint32(TInformationsConnexion::kDureeMaximumMinutes)});
    JournaliserDemarrage(raison, {});
    if (TApplicationOrvo* application = Application()) application->EchecDemarrage(raison);
    return false;
}

void TPersonnalisationRazide::EtapeAttenteServeur(bool& fait, IInformationsConnexion& infos) {
    if (SansFenetres() && FConnexionTentee) {
        if (!ReconnexionSansFenetres(infos)) return;
        // A service reads its command line again below; in a terminal the
        // address given at start is kept.
        if (!ModeService()) {
            FEtat = ER_Connexion;
            fait = false;
            return;
        }
    }
    // In window mode the connection window or the reconnection poll moves
    // on; after a suspension, the relay comes back by itself once it ended.
    if (!ModeService()) {
        if (!SansFenetres() && infos.EstReconnexionAutomatique() && double(FGestionClient->GetFinSuspension()) != 0 &&
            !SuspensionEnCours()) {
            if (infos.ReconnexionPossible(true, TInformationsConnexion::kEcartMinimumMinutes,
                                          TInformationsConnexion::kDureeMaximumMinutes)) {
                FEtat = ER_Connexion;
                fait = false;
            } else if (infos.EstReconnexionAutomatique()) {
                FReveil->Demarrer(kPasReveilMs);
            }
        }
        return;
    }
    infos.SetAdresseServeur(TCmdLine::ParamStr(1));
    infos.SetPortServeur(TCmdLine::ParamStr(2));
    FEtat = ER_Connexion;
    fait = false;
}

void TPersonnalisationRazide::EtapeConnexion(bool& fait, IInformationsConnexion& infos, IClientDemarrage* client) {
    FEtat = ER_ConnexionEnCours;
    fait = false;
    FConnexionTentee = true;
    FReveil->Arreter();
    if (FIdentitesDonnees) {
        // The password was given: the windows stay as while the login runs.
        AfficherPrincipale(false);
        Dialogue(true, false);
    } else {
        AfficherClient();
        Dialogue(false, false);
    }
    if (infos.EstReconnexionAutomatique()) infos.NoterTentative();
    if (client) client->ConnecterA(infos.GetAdresseServeur(), infos.GetPortServeur());
}

bool TPersonnalisationRazide::RecupererBase(IClientDemarrage* client) {
    QString detail;
    try {
        if (client && client->RecupererBaseUtilisateurs()) return true;
        detail = PersonnalisationRazide_RS_BaseRefusee.Texte();
    } catch (...) {
        detail = MessageDException(std::current_exception());
    }
    JournaliserDemarrage(PersonnalisationRazide_RS_BaseNonRecuperee.Texte(), detail);
    return false;
}

bool TPersonnalisationRazide::IdentitesDuService(IInformationsConnexion& infos) {
    QString motDePasse;
    try {
        // The installed unit gives a reference to its credential; the
        // password itself is still taken there, as older units give it.
        motDePasse = TCryptageInternet::CryptageStringService(ResoudreParametreSecret(TCmdLine::ParamStr(3)), false);
    } catch (...) {
        const QString raison = Format(PersonnalisationRazide_RS_MotDePasseServiceIllisible_S.Texte(),
                                      {MessageDException(std::current_exception())});
        JournaliserDemarrage(raison, {});
        if (TApplicationOrvo* application = Application()) application->EchecDemarrage(raison);
        return false;
    }
    NoterIdentites(infos, QStringLiteral("SPR"), motDePasse);
    return true;
}

void TPersonnalisationRazide::EtapeHoteRecu(bool& fait, IInformationsConnexion& infos, IClientDemarrage* client) {
    FEtat = ER_SaisieIdentification;
    fait = false;
    FLoginARejouer = false;
    if (!RecupererBase(client)) {
        FEtat = ER_Debut;
        return;
    }
    if (ModeService()) {
        // A password that cannot be read ends the program: it stays waiting meanwhile.
        if (!IdentitesDuService(infos)) return;
        client->SetStatutDemande(DemandeInvite);
        FEtat = ER_EnvoiLogin;
        return;
    }
    AfficherPrincipale(false);
    // Without windows, a login refused since asks again.
    if (std::exchange(FLoginEnAttente, false)) FLoginAccepte = false;
    if (std::exchange(FIdentitesDonnees, false)) {
        FEtat = ER_EnvoiLogin;
        return;
    }
    const bool reprise = FServices.SansFenetres ? FLoginAccepte : infos.EstReconnexionAutomatique();
    if (reprise) {
        // The identities of the previous login are sent again.
        if (!FServices.SansFenetres) infos.SetReconnexionAutomatique(false);
        FEtat = ER_EnvoiLogin;
        return;
    }
    // Before the dialog: a terminal may answer at once.
    FMotDePasseDemande = true;
    Dialogue(true, true);
}

void TPersonnalisationRazide::EtapeEnvoiLogin(bool& fait, IInformationsConnexion& infos, IClientDemarrage* client) {
    AfficherPrincipale(false);
    // Greyed while the login runs.
    if (!ModeService()) Dialogue(true, false);
    // The service's parameters then hold the current connection.
    if (TApplicationOrvo* application = Application()) application->DefinirIdentiteService();
    FEtat = ER_AttenteReponseLogin;
    fait = false;
    FLoginEnAttente = true;
    if (!client) return;
    client->SetStatutDemande(DemandeInvite);
    client->DemanderIdentification(infos.GetLogin(), infos.GetMotDePasse(), infos.GetLoginEtendu(),
                                   infos.GetMotDePasseEtendu());
}

void TPersonnalisationRazide::EtapeIdentifie(bool& fait, IInformationsConnexion& infos) {
    FLoginEnAttente = FLoginARejouer = false;
    FLoginAccepte = true;
    // Back in touch: a later loss gets the whole reconnection time again.
    if (SansFenetres()) infos.SetReconnexionAutomatique(false);
    AfficherPrincipale(true);
    Dialogue(false, false);
    if (infos.GetMiseEnServiceAutomatique()) {
        FEtat = ER_MiseEnService;
    } else {
        FEtat = ER_EnService;
        infos.SetMiseEnServiceAutomatique(true);
    }
    fait = false;
}

void TPersonnalisationRazide::EtapeMiseEnService(bool& fait) {
    FEtat = ER_EnService;
    fait = false;
    FReessaiMiseEnService->Arreter();
    AfficherPrincipale(true);
    Dialogue(false, false);
    try {
        const Ref<IAdministrationGestionPublication> publication = GetAdministrationGestionPublication();
        if (!publication) throw EExceptionGestionPublication(GestionPublication_RS_ActivationImpossible.Texte());
        publication->DemarrerPublication();
        FEchecsMiseEnService = 0;
    } catch (...) {
        EchecMiseEnService(MessageDException(std::current_exception()));
    }
}

void TPersonnalisationRazide::EchecMiseEnService(const QString& message) {
    if (!ModeService()) {
        // The administrator starts it from the main window.
        AfficherMessage(message, {}, BM_Erreur, kBoutonFermer);
        return;
    }
    // No one can press the start button: try again later, then give up.
    ++FEchecsMiseEnService;
    if (FEchecsMiseEnService >= kEchecsMiseEnServiceMax) {
        const QString raison = Format(PersonnalisationRazide_RS_MiseEnServiceAbandonnee_D.Texte(), {FEchecsMiseEnService});
        JournaliserDemarrage(raison, message);
        if (TApplicationOrvo* application = Application()) application->EchecDemarrage(raison + QStringLiteral(" : ") + message);
        return;
    }
    const qint64 attente = kPremiereAttenteMiseEnServiceMs << (FEchecsMiseEnService - 1);
    JournaliserDemarrage(Format(PersonnalisationRazide_RS_MiseEnServiceReportee_DDD.Texte(),
                                {FEchecsMiseEnService, kEchecsMiseEnServiceMax, qint64(attente / 1000)}),
                         message);
    FReessaiMiseEnService->Demarrer(attente);
}

// ---- Moves from outside

TypeEtatRazide TPersonnalisationRazide::EtatApres(TypeEvenementDemarrage evenement) {
    switch (evenement) {
        case ED_ServeurDonne: return ER_Connexion;
        case ED_LienEtabli: return ER_Connecte;
        case ED_HoteRecu: return ER_HoteRecu;
        case ED_LoginAccepte: return ER_Identifie;
        // The login dialog comes back, or the same identities go again.
        case ED_LoginARefaire: return ER_HoteRecu;
        case ED_LienPerdu:
        case ED_LienPerduSansCause: return ER_Debut;
    }
    return ER_Debut;
}

void TPersonnalisationRazide::Signaler(TypeEvenementDemarrage evenement) {
    if (evenement == ED_LienPerduSansCause) {
        // The loss told again (its TCP side deactivated, then the
        // disconnection) once a fresh link is decided.
        if (FEtat == ER_Connexion && FIdentitesDonnees) return;
        // Cut for want of a login while the password waits: opened again
        // once it is given, without a word.
        const bool attente = FEtat == ER_SaisieIdentification && FMotDePasseDemande;
        // Given as the cut came: its login goes again on a fresh link.
        const bool rejeu =
            (FEtat == ER_EnvoiLogin || FEtat == ER_AttenteReponseLogin) && std::exchange(FLoginARejouer, false);
        if (attente || rejeu) {
            if (FGestionClient) FGestionClient->OublierMessageEnAttente();
            if (attente) {
                FLienARouvrir = true;
            } else {
                FIdentitesDonnees = true;
                FEtat = ER_Connexion;
            }
            return;
        }
    }
    FEtat = EtatApres(evenement);
}

void TPersonnalisationRazide::VerifierReconnexion() {
    if (FEtat != ER_AttenteServeur || SuspensionEnCours()) return;
    const Ref<IInformationsConnexion> infos = GetInformationsConnexion();
    if (infos && infos->ReconnexionPossible(true, TInformationsConnexion::kEcartMinimumMinutes,
                                              TInformationsConnexion::kDureeMaximumMinutes))
        FEtat = ER_Connexion;
}

void TPersonnalisationRazide::GetIdentiteParDefaut(QString& titre, QString& utilisateur, bool& utilisateurModifiable) {
    titre.clear();
    utilisateur = QStringLiteral("SPR");
    utilisateurModifiable = false;
}

void TPersonnalisationRazide::Connecter(const QString& utilisateur, const QString& motDePasse) {
    if (const Ref<IInformationsConnexion> infos = GetInformationsConnexion())
        NoterIdentites(*infos, utilisateur, motDePasse);
    // Its link closed meanwhile: a fresh one carries the login.
    FIdentitesDonnees = std::exchange(FLienARouvrir, false);
    FLoginARejouer = std::exchange(FMotDePasseDemande, false) && !FIdentitesDonnees;
    FEtat = FIdentitesDonnees ? ER_Connexion : ER_EnvoiLogin;
}

void TPersonnalisationRazide::Annuler() {
    FMotDePasseDemande = FLienARouvrir = FLoginARejouer = false;
    FEtat = ER_Debut;
}
