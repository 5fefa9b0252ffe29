/*
 * Runs a relay's two halves as one object. The constructor pairs them, points the client half's
 * callbacks at member flags (FHote, FVersionRefusee, FLogin, FDemarre) and sets up the server
 * half. Demarrer then drives the start in a fixed order, waiting on those flags, with each wait
 * bounded by FOptions.Attente through the timer factory, so a silent data server ends the start
 * with false instead of a hang. Once FDemarre is set, a TCP deactivation of the client half is
 * reported once through SurLienPerdu. The destructor stops both halves before releasing the party
 * and the objects.
 */
#include "RelaisEssai.h"

#include "NiveauSecurite.h"
#include "TraceTrames.h"

#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Services/InformationApplication.h"

// FMinuteurs is bound by reference to the factory that services.Minuteurs designates, so that
// factory must outlive the relay. FServeur and FClient are created in the initializer list, before
// the body pairs them.
TRelaisEssai::TRelaisEssai(const TServicesTransport& services, const TOptionsRelais& options)
    : FOptions(options),
      FMinuteurs(*services.Minuteurs),
      FServeur(Creer<THvServeurRazide>(services)),
      FClient(Creer<THvClientRazide>(services)) {
    Apparier(*FServeur, *FClient);
    THvClientRazide& c = *FClient;
    c.SetNomApplication(QStringLiteral("ZEB"));
    c.SetGenreApplication(GP_Razide);
    c.StatutDemande = DemandeInvite;
    // The client half's answer delay is the same bound that Attendre puts on each step of
    // Demarrer.
    c.DelaiAttenteReponse = options.Attente;
    // The first three numbers of the relay's own version.
    c.OnVerifierVersionServeur = [this](const TypeVersion& version) {
        const Ref<IInformationApplication> information = GetInformationApplication();
        const QByteArray propre = information ? information->GetVersion().Numeros : QByteArray();
        EcrireLigne(QStringLiteral("version serveur %1").arg(TypeVersion::ToString(version)));
        FVersionRefusee = propre.size() < 3 || version.Numeros.size() < 3 || propre.left(3) != version.Numeros.left(3);
        if (FVersionRefusee) EcrireLigne(QStringLiteral("version refusée"));
        // Returning false refuses the server. FVersionRefusee also ends Demarrer's first wait
        // early, and that wait reports the refusal.
        return !FVersionRefusee;
    };
    c.SurReceptionHostServeur = [this](THvClient& client, qint32 ident, const TypeEnvoiHostServeur&) {
        // Only the host record for the relay's own connection counts. Demarrer waits for it
        // together with a non-zero connection ident.
        if (ident == client.GetIdentConnexion()) FHote = true;
        return true;
    };
    c.SurReponseLogin = [this](qint32 ident, quint8, quint32 utilisateur, quint32 etendu, TypeStatutConnection statut,
                               TypeResultatReponseLogin resultat) {
        // Answers for other connections are ignored. FLogin having a value is what ends Demarrer's
        // login wait.
        if (ident != FClient->GetIdentConnexion()) return;
        EcrireLigne(QStringLiteral("login relais utilisateur %1 étendu %2 statut %3 résultat %4")
                        .arg(utilisateur)
                        .arg(etendu)
                        .arg(int(statut))
                        .arg(int(resultat)));
        FLogin = {statut, resultat};
    };
    c.DeconnexionApplicatif = [this](THvClientServeur&, qint32 ident, TypeModeDeconnexionApplicatif cause, TDateTime) {
        // A cause for connection 0 or for the relay's own connection is written out; causes for
        // any other connection are ignored.
        if (ident == 0 || ident == FClient->GetIdentConnexion())
            EcrireLigne(QStringLiteral("déconnecté par le serveur de données, cause %1").arg(int(cause)));
    };
    // A change of the user base, told by the data server, in the relay's copy.
    c.SurChangementUtilisateurs = [](TypeGenreModif genre, quint32 ident) {
        EcrireLigne(QStringLiteral("base du relais : utilisateur %1 genre %2").arg(ident).arg(int(genre)));
    };
    c.SurDesactivationTcp = [this](THvClientServeur&) {
        // Acts only after a completed start, because Demarrer reports a loss during the start
        // itself. Clearing FDemarre makes SurLienPerdu fire at most once.
        if (!FDemarre) return;
        FDemarre = false;
        EcrireLigne(QStringLiteral("lien perdu avec le serveur de données"));
        if (SurLienPerdu) SurLienPerdu();
    };
    // The party of kind 8 uses the client half as its communicating object. It is registered only
    // when a party manager exists, and it gets its connection ident only in Demarrer.
    FPartie = CreerInterlocuteurServeur(8, nullptr, 3, {Ref<ICommuniquantReseau>(FClient.get())});
    if (const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs())
        gestionnaire->Ajouter({8}, FPartie);

    THvServeurRazide& s = *FServeur;
    s.SetNomApplication(QStringLiteral("ZEB"));
    s.SetGenreApplication(GP_Razide);
    s.SetUdpAutorise(options.Udp);
    s.Tcp()->AdresseLocale = options.Adresse;
    s.SetPortUdpServeur(QString::number(options.PortUdp));
    s.SetPortTcpServeur(QString::number(options.PortTcp));
    s.DelaiAttenteReponse = options.Attente;
    // Outside clients are told the relay's own version.
    s.RemplirHost = [](TCommunicationIp&, qint32, TypeEnvoiHostServeur& host) {
        if (const Ref<IInformationApplication> information = GetInformationApplication())
            host.VersionBase.Definir(VersionVersNetVersion(information->GetVersion()));
    };
    // The level is applied first, so a DelaiSortieBlackListage given in the options replaces the
    // level's exit delay in both the address and the machine slot.
    AppliquerNiveauSecurite(options.Niveau, s.BlackListage(), s.GetLimitationDemandeDePresence());
    if (options.DelaiSortieBlackListage)
        for (const auto slot : {TClassBlackListageClientServeur::SlotAdresse, TClassBlackListageClientServeur::SlotMachine})
            s.BlackListage().SetDelaiSortieBlackList(slot, std::chrono::milliseconds(*options.DelaiSortieBlackListage));
    // Frames on the outside clients' side are prefixed "aval" and frames on the data server's side
    // "amont", so one trace can tell the two directions apart.
    if (options.Trace) {
        BrancherTraceTrames(s, QStringLiteral("aval "));
        BrancherTraceTrames(c, QStringLiteral("amont "));
    }
}

TRelaisEssai::~TRelaisEssai() {
    // Cleared first so the client half's TCP deactivation below does not call SurLienPerdu during
    // destruction.
    FDemarre = false;
    FServeur->Desactiver(MDA_ArretFonctionServeur, 0, true);
    FClient->Desactiver(MDA_Aucun, 0, true);
    // The manager is emptied before FPartie and the halves are released, since the registered
    // party holds the client half as its communicating object.
    if (const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs()) gestionnaire->Vider();
    FPartie = nullptr;
    FClient.reset();
    FServeur.reset();
}

// True when condition holds within FOptions.Attente ms. False on timeout.
bool TRelaisEssai::Attendre(const std::function<bool()>& condition) {
    return FMinuteurs.AttendreQue(condition, FOptions.Attente);
}

bool TRelaisEssai::Demarrer() {
    THvClientRazide& c = *FClient;
    c.ConnecterA(FOptions.AdresseServeur, QString::number(FOptions.PortServeur));
    // The wait ends on success (an ident and the host record), on a version refusal or on a lost
    // link. Because a met condition does not say which of these happened, the refusal and the link
    // are checked again afterwards.
    const auto lie = [&] { return (c.GetIdentConnexion() != 0 && FHote) || FVersionRefusee || !c.TcpActif(); };
    if (!Attendre(lie) || FVersionRefusee || !c.TcpActif()) {
        EcrireLigne(FVersionRefusee ? QStringLiteral("serveur de données refusé")
                                    : QStringLiteral("serveur de données injoignable"));
        return false;
    }
    // The party can take the connection ident only once the link has one.
    FPartie->SetIdentConnexion(c.GetIdentConnexion());
    EcrireLigne(QStringLiteral("connecté au serveur de données #%1").arg(c.GetIdentConnexion()));

    // The login fetches the user base into the relay's copy before it is answered.
    c.DemanderIdentification(c.GetIdentConnexion(), 0, ChaineEnLoginCrypte(QStringLiteral("INV")),
                             ChaineEnMotDePasseCrypte(QString()), ChaineEnLoginCrypte(QStringLiteral("SPR")),
                             ChaineEnMotDePasseCrypte(FOptions.MotDePasse));
    // The wait stops on an answer or on a lost link. A timeout, no answer, or any result other
    // than LoginOk ends the start.
    if (!Attendre([&] { return FLogin.has_value() || !c.TcpActif(); }) || !FLogin || FLogin->second != LoginOk) {
        EcrireLigne(QStringLiteral("login du relais refusé"));
        return false;
    }

    FServeur->Activer();  // UDP too unless it is not allowed
    // With Udp false, only TCP listening is required.
    if (!FServeur->TcpActif() || (FOptions.Udp && !FServeur->UdpActif())) {
        EcrireLigne(QStringLiteral("écoute impossible"));
        return false;
    }
    // The link is checked again, since it may have dropped while the server half was activating.
    // Setting FDemarre only here is what arms SurLienPerdu.
    FDemarre = c.TcpActif();
    if (!FDemarre) {
        EcrireLigne(QStringLiteral("lien perdu avec le serveur de données"));
        return false;
    }
    // The UDP port shows as 0 when UDP is not active. The bound ports are printed, not the
    // options, so a 0 option shows the ephemeral port actually given.
    EcrireLigne(QStringLiteral("écoute udp %1 tcp %2")
                    .arg(FServeur->UdpActif() ? FServeur->UdpServeur().PortLie() : 0)
                    .arg(FServeur->TcpServeur().PortEcoute()));
    return true;
}
