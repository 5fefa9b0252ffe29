// The client module: the component's events moving the start-up state
// machine, the pending failure message, the host records, the login replies
// in window and in service mode.

#include "EssaiModuleClient.h"

#include "Communication/Razide/ServeurRazide.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Relais/ModuleServeur/AdminRazidePublication.h"

namespace {

using ModuleClient = EssaiModuleClient;

// Builds a host record holding only the base's file name and identifier, converted to the record's
// fixed-size short strings.
TypeEnvoiHostServeur Hote(const QString& base, const QString& identifiant) {
    TypeEnvoiHostServeur host;
    host.NomFichier = TypeChaineCourte50Ansi(base);
    host.IdentifiantBase = TypeChaineCourte40Ansi(identifiant);
    return host;
}

TEST_F(ModuleClient, LesEvenementsDuLienDeplacentLaMachine) {
    Client().ConnecterA(QStringLiteral("10.0.0.1"), QStringLiteral("49500"));
    // Starting the connection opens one wait in the UI; the socket's success closes that wait and
    // tells the machine the link is up.
    EXPECT_EQ(Ui->ProfondeurAttente(), 1);  // "Connexion en cours ..."
    Donnees = Sockets.DernierSocket();
    Donnees->ReussirConnexion();
    Executer();
    EXPECT_EQ(Ui->ProfondeurAttente(), 0);
    EXPECT_EQ(Personnalisation->Etats, QList<TypeEtatRazide>{ER_Connecte});

    TypeCorpsEnvoyerIdentConnexion corps;
    corps.IdentAttribue = kPropre;
    DuServeur(kPropre, CM_ENVOYER_IDENT_CONNEXION, corps.Ecrire());
    // A relayed connection's host record, then the relay's own.
    DuServeur(63, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireServeur(Hote(QStringLiteral("autre"), {})));
    EXPECT_EQ(Personnalisation->Etats, QList<TypeEtatRazide>{ER_Connecte});
    EXPECT_EQ(Module->InfosServeurDonnee().GetNomBase(), QString());
    // The relay's own record moves the machine to ER_HoteRecu and supplies the base name and the
    // server identifier.
    DuServeur(kPropre, CM_ENVOYER_HOST,
              CorpsEnvoyerHost::EcrireServeur(Hote(QStringLiteral("Base 2011"), QStringLiteral("ID-7"))));
    EXPECT_EQ(Personnalisation->Etats, (QList<TypeEtatRazide>{ER_Connecte, ER_HoteRecu}));
    EXPECT_EQ(Module->InfosServeurDonnee().GetNomBase(), QStringLiteral("Base 2011"));
    EXPECT_EQ(Module->InfosServeurDonnee().GetNomServeur(), QStringLiteral("ID-7"));

    // The same record through the datagram side changes nothing.
    Personnalisation->Etats.clear();
    // A host record arriving as a datagram, even one for kPropre, changes neither the state nor
    // the base name.
    Client().Udp()->SurReceptionHostServeur(*Client().Udp(), kPropre, AdresseEssai(1),
                                            Hote(QStringLiteral("udp"), QStringLiteral("U")));
    EXPECT_TRUE(Personnalisation->Etats.isEmpty());
    EXPECT_EQ(Module->InfosServeurDonnee().GetNomBase(), QStringLiteral("Base 2011"));

    // A change in the servers present asks the machine to check reconnection once.
    Client().SurChangementServeursPresents();
    EXPECT_EQ(Personnalisation->VerificationsReconnexion, 1);

    // When the peer closes the link, the machine goes back to ER_Debut as its last recorded state.
    Donnees->FermerParPair();
    Executer();
    ASSERT_FALSE(Personnalisation->Etats.isEmpty());
    EXPECT_EQ(Personnalisation->Etats.last(), ER_Debut);
}

TEST_F(ModuleClient, VersionDuServeurSelonLaMachine) {
    Personnalisation->VersionAcceptee = false;
    // The answer is whatever the personalization gives.
    EXPECT_FALSE(Client().OnVerifierVersionServeur(TypeVersion::Creer({20, 0, 1}, {})));
    Personnalisation->VersionAcceptee = true;
    EXPECT_TRUE(Client().OnVerifierVersionServeur(TypeVersion::Creer({20, 0, 1}, {})));
    // With no personalization registered, the version is refused.
    PersonnalisationEnPlace.Retirer();
    EXPECT_FALSE(Client().OnVerifierVersionServeur(TypeVersion::Creer({20, 0, 1}, {})));
    const TServiceEnPlace personnalisationRemise(IPersonnalisationRazide::IID, Personnalisation.get());
}

TEST_F(ModuleClient, ReponsesDeLoginEnModeFenetre) {
    struct Cas {
        TypeResultatReponseLogin Resultat;
        TypeEtatRazide Etat;
        QString Texte;  // empty: no box
        QString Titre;
    };
    // In window mode, since Service is false, each refusal sends the machine back to ER_HoteRecu.
    // A wrong password or unknown login shows one box with a text and a title; the Internet and
    // mode refusals show a box with no title; an unknown group shows no box.
    const Cas cas[] = {
        {LoginOk, ER_Identifie, {}, {}},
        {MotDePasseIncorrect, ER_HoteRecu,
         QStringLiteral("Votre identifiant ou votre mot de passe est incorrect.\r\nVeuillez recommencer."),
         QStringLiteral("Accès à la base impossible !")},
        {LoginInconnu, ER_HoteRecu,
         QStringLiteral("Votre identifiant ou votre mot de passe est incorrect.\r\nVeuillez recommencer."),
         QStringLiteral("Accès à la base impossible !")},
        {ConnexionInternetInterdite, ER_HoteRecu,
         QStringLiteral("Vous n'êtes pas autorisé à vous connecter en modification par Internet !"), {}},
        {ConnexionRefusee, ER_HoteRecu,
         QStringLiteral("Vous n'avez pas l'autorisation de vous connecter dans ce mode ! "), {}},
        {GroupeInconnu, ER_HoteRecu, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Resultat));
        Personnalisation->Etats.clear();
        Ui->OublierBoites();
        // Etats and the boxes are cleared first, so each row sees only its own reply.
        ReponseLogin(c.Resultat);
        // Shown at once, modally, and the login starts again.
        EXPECT_EQ(Personnalisation->Etats, QList<TypeEtatRazide>{c.Etat});
        ASSERT_EQ(Ui->Boites().size(), c.Texte.isEmpty() ? 0 : 1);
        if (!c.Texte.isEmpty()) {
            EXPECT_EQ(Ui->Boites()[0].Texte, c.Texte);
            EXPECT_EQ(Ui->Boites()[0].Titre, c.Titre);
            EXPECT_EQ(Ui->Boites()[0].Type, 0u);
        }
    }
    // In window mode no refusal leads the module to abandon.
    EXPECT_TRUE(Abandons.isEmpty());
}

TEST_F(ModuleClient, EnServiceLesRefusAttendentDePlusEnPlusEtFinissentLeService) {
    Service = true;
    Connecter();
    Personnalisation->Etats.clear();
    // The waits start at kPremiereAttenteMs, for example 5000, 10000, 20000 ms, and double up to
    // kAttenteMaxMs, the same sequence TRefusLogin gives.
    qint64 attendu = TRefusLogin::kPremiereAttenteMs;
    // Every refusal before the limit is answered with a wait and then a new login; the
    // kRefusMax-th refusal is checked after the loop.
    for (qint32 refus = 1; refus < TRefusLogin::kRefusMax; ++refus) {
        SCOPED_TRACE(refus);
        ReponseLogin(MotDePasseIncorrect);
        // Never a modal box: the message closes itself (headless: journalled).
        EXPECT_TRUE(Ui->Boites().isEmpty());
        EXPECT_EQ(Ui->DernierMessage(),
                  QStringLiteral("Votre identifiant ou votre mot de passe est incorrect.\r\nVeuillez recommencer."));
        // The journal entry counts the refusals, for example Refus 1 sur kRefusMax on the first
        // pass.
        EXPECT_TRUE(Evenements().last().contains(QStringLiteral("Refus %1 sur %2.").arg(refus).arg(TRefusLogin::kRefusMax)))
            << Evenements().last().toStdString();
        // The login goes again only once the wait has passed.
        Minuteurs.Avancer(attendu - 1);
        EXPECT_TRUE(Personnalisation->Etats.isEmpty());
        Minuteurs.Avancer(1);
        EXPECT_EQ(Personnalisation->Etats, QList<TypeEtatRazide>{ER_HoteRecu});
        Personnalisation->Etats.clear();
        // This is the next expected wait, capped as TRefusLogin caps it.
        attendu = qMin(attendu * 2, TRefusLogin::kAttenteMaxMs);
    }
    EXPECT_TRUE(Abandons.isEmpty());
    // The last allowed refusal, though of another kind, still counts: the module abandons once,
    // with a reason that names the limit.
    ReponseLogin(LoginInconnu);
    ASSERT_EQ(Abandons.size(), 1);
    EXPECT_TRUE(Abandons[0].contains(QString::number(TRefusLogin::kRefusMax))) << Abandons[0].toStdString();
    // No retry is scheduled after abandoning, even once the longest wait has passed.
    Minuteurs.Avancer(TRefusLogin::kAttenteMaxMs);
    EXPECT_TRUE(Personnalisation->Etats.isEmpty());
}

TEST_F(ModuleClient, EnServiceUnLoginAccordeRemetLeCompteAZero) {
    Service = true;
    Connecter();
    ReponseLogin(ConnexionRefusee);
    // The first refusal's retry is let through before the login is granted.
    Minuteurs.Avancer(TRefusLogin::kPremiereAttenteMs);
    ReponseLogin(LoginOk);
    // A granted login clears the refusal count and leaves the machine identified.
    EXPECT_EQ(Module->RefusLogin().Refus(), 0);
    EXPECT_EQ(Personnalisation->Etats.last(), ER_Identifie);

    // A retry pending when the link goes is dropped: the machine starts over.
    ReponseLogin(ConnexionRefusee);
    // The link closes while the new refusal's retry is still pending.
    Donnees->FermerParPair();
    Executer();
    Personnalisation->Etats.clear();
    // Even the longest wait brings no login back, so the retry was dropped with the link.
    Minuteurs.Avancer(TRefusLogin::kAttenteMaxMs);
    EXPECT_TRUE(Personnalisation->Etats.isEmpty());
}

TEST_F(ModuleClient, DeconnexionParLeServeurDeDonnees) {
    struct Cas {
        const char* Nom;
        qint32 Ident;
        TypeModeDeconnexionApplicatif Cause;
        QString Texte;  // empty: no message
        QString Titre;
    };
    const QString interrompu = QStringLiteral("Votre connexion a été interrompue par l'administrateur système");
    // Ident 0 counts as the relay's own for a server stop. A disconnection for another ident shows
    // nothing, and MDA_Silencieux has no text. Only the address refusal and the suspension carry a
    // title.
    const Cas cas[] = {
        {"administrateur", kPropre, MDA_DeconnexionParAdministrateur, interrompu, {}},
        {"arrêt du serveur, ident 0", 0, MDA_ArretFonctionServeur, interrompu, {}},
        {"adresse interdite", kPropre, MDA_AdresseIpInterdite,
         QStringLiteral("La connexion à la base n'est pas autorisée à partir de ce poste. Son adresse IP est interdite."),
         QStringLiteral("Accès à la base interdit !")},
        {"adresse blacklistée", kPropre, MDA_AdresseIpBlacklistee,
         QStringLiteral("Vous avez dépassé le nombre de mauvaises identifications autorisées.\r\nVotre accès à la base "
                        "est momentanément suspendu.\r\nVeuillez patienter avant de vous reconnecter."),
         QStringLiteral("Accès à la base suspendu !")},
        {"connexion d'un autre", 63, MDA_DeconnexionParAdministrateur, {}, {}},
        {"cause sans message", kPropre, MDA_Silencieux, {}, {}},
    };
    Connecter();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Module->AfficherMessageEnAttente();  // empties the pending message
        // The parameter is a TDateTime span; 1.0 / 24 is one hour.
        Deconnexion(c.Ident, c.Cause, 1.0 / 24);
        EXPECT_EQ(Module->TexteMessage(), c.Texte);
        if (!c.Texte.isEmpty()) {
            EXPECT_EQ(Module->TitreMessage(), c.Titre);
        }
    }
}

TEST_F(ModuleClient, LaSuspensionNeFaitQueCroitre) {
    Connecter();
    // The suspension ends at now plus the span, so an hour from now after the first message.
    const double maintenant = DateHeureLocale(Horloge.Maintenant());
    Deconnexion(kPropre, MDA_AdresseIpBlacklistee, 1.0 / 24);
    EXPECT_NEAR(double(Module->GetFinSuspension()), maintenant + 1.0 / 24, 1e-6);
    // A one-minute suspension would end sooner than the pending one, so the end stays an hour from
    // now; the end only ever moves later.
    Deconnexion(kPropre, MDA_AdresseIpBlacklistee, 1.0 / 1440);
    EXPECT_NEAR(double(Module->GetFinSuspension()), maintenant + 1.0 / 24, 1e-6);
}

TEST_F(ModuleClient, ErreursDeSocketEtMessageEnAttente) {
    struct Cas {
        const char* Nom;
        TypeErreurSocket Type;
        bool Reconnexion;
        QString Titre;
        QString Texte;
    };
    const QString plusAccessible = QStringLiteral(
        "Le serveur n'est plus accessible (erreur n° 104).\r\nVérifiez :\r\n- le fonctionnement du réseau\r\n- le "
        "fonctionnement du serveur");
    // A connection failure says the server cannot be found, or, with automatic reconnection, that
    // it is not yet reachable. Read, send and general failures share the no-longer-reachable text
    // under different titles. The error code, 104 here, is written into the text.
    const Cas cas[] = {
        {"connexion", TypeErreurSocket::Connexion, false, QStringLiteral("Connexion impossible"),
         QStringLiteral("Le serveur est introuvable (erreur n° 104).\r\nVérifiez :\r\n- les paramètres de "
                        "connexion\r\n- l'état du serveur\r\n- la configuration du  réseau")},
        {"connexion en reconnexion automatique", TypeErreurSocket::Connexion, true,
         QStringLiteral("Reconnexion automatique au serveur"), QStringLiteral("Le serveur n'est pas encore accessible")},
        {"lecture", TypeErreurSocket::Lecture, false, QStringLiteral("Connexion interrompue"), plusAccessible},
        {"envoi", TypeErreurSocket::Envoi, false, QStringLiteral("Connexion interrompue"), plusAccessible},
        {"générale", TypeErreurSocket::Generale, false, QStringLiteral("Erreur réseau"), plusAccessible},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Informations->SetReconnexionAutomatique(c.Reconnexion);
        Connecter();
        Donnees->Echouer(c.Type, 104);
        // The client closes the socket itself for every failure except a send failure.
        EXPECT_EQ(Donnees->FermeParProprietaire, c.Type != TypeErreurSocket::Envoi);
        EXPECT_EQ(Module->TitreMessage(), c.Titre);
        EXPECT_EQ(Module->TexteMessage(), c.Texte);
        Executer();
        // The client is deactivated so that the next case's Connecter starts a fresh link.
        Client().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Executer();
        // Shown once: modally unless the relay reconnects by itself.
        Ui->OublierBoites();
        const qint32 messages = Ui->NombreMessages();
        // It is called twice: the first call shows and clears the message, and the second finds
        // nothing to show.
        Module->AfficherMessageEnAttente();
        Module->AfficherMessageEnAttente();
        // With automatic reconnection the message is shown without a box, as one counted message;
        // otherwise it is shown as one modal box.
        EXPECT_EQ(Ui->Boites().size(), c.Reconnexion ? 0 : 1);
        EXPECT_EQ(Ui->NombreMessages() - messages, c.Reconnexion ? 1 : 0);
        EXPECT_EQ(Module->TexteMessage(), QString());
        Horloge.Avancer(10000);
    }
}

TEST_F(ModuleClient, DeuxEchecsSeulLeDernierEstMontre) {
    Connecter();
    // The read failure leaves its message pending, never shown.
    Donnees->Echouer(TypeErreurSocket::Lecture, 5);
    Executer();
    Client().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
    Executer();
    Connecter();
    Donnees->Echouer(TypeErreurSocket::Envoi, 6);
    Service = true;  // self-closing
    // Only the send failure's text, with code 6, is shown; the read failure's message, with code
    // 5, was replaced.
    Module->AfficherMessageEnAttente();
    EXPECT_EQ(Ui->DernierMessage(), MessageErreurSocket(TypeErreurSocket::Envoi, 6, false).Texte);
}

// The data server sends its cause, then closes: the close is that
// disconnection's end, and the cause's text is what the relay shows and
// journals; the next link's failure is a failure of its own again.
TEST_F(ModuleClient, LaCauseDuServeurResteApresLaFermetureQuiLaSuit) {
    struct Cas {
        const char* Nom;
        qint32 Ident;
        TypeModeDeconnexionApplicatif Cause;
        TypeErreurSocket Fermeture;
        qint32 Code;
    };
    // Ident 0 also counts as the relay's own; the close may be reported as a disconnection or as a
    // read failure.
    const Cas cas[] = {
        {"refusé, lu fermé", kPropre, MDA_AdresseIpInterdite, TypeErreurSocket::Deconnexion, 1},
        {"suspendu, lu fermé", kPropre, MDA_AdresseIpBlacklistee, TypeErreurSocket::Lecture, 1},
        {"refusé, ident 0", 0, MDA_AdresseIpInterdite, TypeErreurSocket::Deconnexion, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Connecter();
        const qsizetype journal = Evenements().size();
        // The cause comes first, then the socket closes or fails to read.
        Deconnexion(c.Ident, c.Cause, 1.0 / 1440);
        Donnees->Echouer(c.Fermeture, c.Code);
        Executer();
        // The expected message is built from the cause alone, without the close's kind or code.
        const TMessageLien attendu = MessageDeconnexion(c.Cause, {});
        EXPECT_EQ(Module->TexteMessage(), attendu.Texte);
        EXPECT_EQ(Module->TitreMessage(), attendu.Titre);
        // There is exactly one journal entry, holding the cause's title, a space and its text, so
        // the close adds no entry of its own.
        ASSERT_EQ(Evenements().size(), journal + 1);
        EXPECT_TRUE(Evenements().last().contains(attendu.Titre + u' ' + attendu.Texte)) << Evenements().last().toStdString();
        Client().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Executer();
        Module->AfficherMessageEnAttente();
        Connecter();
        // On a fresh link a read failure is again reported as a socket failure with code 7, not as
        // the earlier cause.
        Donnees->Echouer(TypeErreurSocket::Lecture, 7);
        EXPECT_EQ(Module->TexteMessage(), MessageErreurSocket(TypeErreurSocket::Lecture, 7, false).Texte);
        Client().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Executer();
        Module->AfficherMessageEnAttente();
    }
}

// The machine is told whether the data server gave a cause for ending the
// link (a link left without a login is cut without one); a failure that
// needs no word is forgotten when the machine says so.
TEST_F(ModuleClient, UneFermetureDitSiLeServeurADonneUneCause) {
    const struct {
        const char* Cas;
        TypeModeDeconnexionApplicatif Cause;  // sent first; MDA_Aucun: nothing
        TypeEvenementDemarrage Evenement;
    } cas[] = {
        {"closed without a word", MDA_Aucun, ED_LienPerduSansCause},
        {"closed after its cause", MDA_DeconnexionParAdministrateur, ED_LienPerdu},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        Connecter();
        Personnalisation->Evenements.clear();
        // With MDA_Aucun nothing is sent before the close.
        if (c.Cause != MDA_Aucun) Deconnexion(kPropre, c.Cause);
        Donnees->Echouer(TypeErreurSocket::Deconnexion, 1);  // as a socket tells the peer's close
        Executer();
        ASSERT_FALSE(Personnalisation->Evenements.isEmpty());
        // Every event recorded during the close is of the one expected kind, however many there
        // are.
        EXPECT_EQ(Personnalisation->Evenements,
                  QList<TypeEvenementDemarrage>(Personnalisation->Evenements.size(), c.Evenement));
        // A message is pending in both cases; OublierMessageEnAttente drops it without showing it.
        EXPECT_FALSE(Module->TexteMessage().isEmpty());
        Module->OublierMessageEnAttente();
        EXPECT_TRUE(Module->TexteMessage().isEmpty());
        Client().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Executer();
    }
}

// A suspension ends by itself: the relay comes back then, without a choice.
TEST_F(ModuleClient, UneSuspensionRelanceLaReconnexionAutomatique) {
    Connecter();
    ASSERT_FALSE(Informations->EstReconnexionAutomatique());
    // A forbidden address leaves automatic reconnection off.
    Deconnexion(kPropre, MDA_AdresseIpInterdite);
    EXPECT_FALSE(Informations->EstReconnexionAutomatique());
    // A suspension turns on both automatic reconnection and automatic start-up.
    Deconnexion(kPropre, MDA_AdresseIpBlacklistee, 1.0 / 1440);
    EXPECT_TRUE(Informations->EstReconnexionAutomatique());
    EXPECT_TRUE(Informations->GetMiseEnServiceAutomatique());
}

TEST_F(ModuleClient, HotesDesConnexionsRelayees) {
    Possede<THvServeurRazide> serveur{Creer<THvServeurRazide>(Services)};
    Apparier(*serveur, Client());
    serveur->SetUdpAutorise(false);
    serveur->SetPortTcpServeur(QStringLiteral("49600"));
    serveur->Activer();
    Sockets.DernierServeur()->Accepter(AdresseEssai(4));
    Executer();
    // The connection just accepted holds the ident one below the next one the server would give.
    const qint32 exterieur = serveur->TcpServeur().ProchainIdent() - 1;
    quint32 numero = 0;
    TypeClientIP ligne;
    ASSERT_TRUE(serveur->TcpServeur().LireClient(exterieur, numero, ligne));
    // Its row is rewritten to stand for relayed ident 63, with an HTTP server kind and a host name
    // longer than the record can hold.
    ligne.IdentConnexionServeur = 63;
    ligne.GenreClient = GP_ServeurHttp;
    ligne.Host = QStringLiteral("UN-POSTE-AU-NOM-BIEN-PLUS-LONG-QUE-PERMIS");
    serveur->TcpServeur().EcrireClient(numero, ligne, false);

    TypeEnvoiHostClient host;
    // For ident 63 the record takes the row's kind and the host cut to its first 31 characters.
    Client().RemplirHost(*Client().Tcp(), 63, host);
    EXPECT_EQ(host.Genre, GP_ServeurHttp);
    EXPECT_EQ(host.Host.ToString(), ligne.Host.left(31));
    TypeEnvoiHostClient inconnu;
    // An ident with no row gives an unknown kind and an empty host.
    Client().RemplirHost(*Client().Tcp(), 64, inconnu);
    EXPECT_EQ(inconnu.Genre, GP_Inconnu);
    EXPECT_EQ(inconnu.Host.ToString(), QString());
    serveur->Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
    Executer();
}

TEST_F(ModuleClient, AvantRedemarrageDuServeurDeDonnees) {
    struct Cas {
        bool Service;
        bool ArreteParAdministrateur;
        bool Reconnexion;
        bool MiseEnService;
    };
    // Each row gives service mode and whether the administrator stopped publication, then the
    // expected reconnection and start-up flags. In window mode reconnection comes on, and start-up
    // is kept only if publication was not stopped by the administrator. In service mode
    // reconnection stays off and start-up stays on.
    const Cas cas[] = {
        {false, false, true, true},
        {false, true, true, false},
        {true, true, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Service << c.ArreteParAdministrateur);
        Possede<THvServeurRazide> serveur{Creer<THvServeurRazide>(Services)};
        serveur->SetUdpAutorise(false);
        serveur->SetPortTcpServeur(QStringLiteral("49600"));
        const Ref<TAdminRazidePublication> admin = CreerRef<TAdminRazidePublication>(Ref<IServeur>(serveur.get()));
        TServiceEnPlace serveurEnPlace(IServeur::IID, static_cast<IServeur*>(serveur.get()));
        TServiceEnPlace adminEnPlace(IAdministrationGestionPublication::IID, admin.get());
        admin->DemarrerPublication();
        // Start, stop, start, stop leaves publication stopped by the administrator.
        if (c.ArreteParAdministrateur) {
            admin->ArreterPublication();
            admin->DemarrerPublication();
            admin->ArreterPublication();
        }
        // Both flags start from the same values in every case, so only the disconnection changes
        // them.
        Informations->SetReconnexionAutomatique(false);
        Informations->SetMiseEnServiceAutomatique(true);
        Service = c.Service;
        Deconnexion(0, MDA_DeconnexionParAdministrateurAvantRedemarrage);
        EXPECT_EQ(Module->TexteMessage(), QStringLiteral("Votre connexion a été interrompue par l'administrateur "
                                                         "système avant remise en service."));
        EXPECT_EQ(Informations->EstReconnexionAutomatique(), c.Reconnexion);
        EXPECT_EQ(Informations->GetMiseEnServiceAutomatique(), c.MiseEnService);
        // In every case the local server ends up inactive.
        EXPECT_FALSE(serveur->EstActif());
        // The registrations are removed before Executer runs and before the server and admin go
        // out of scope.
        adminEnPlace.Retirer();
        serveurEnPlace.Retirer();
        Executer();
    }
}

TEST_F(ModuleClient, SauverParametresPasseParLaMachine) {
    // Saving goes through the personalization and is counted once.
    Module->SauverParametres();
    EXPECT_EQ(Personnalisation->Sauvegardes, 1);
    // Seen through IGestionClient, the module gives its own client component.
    EXPECT_EQ(Ref<IGestionClient>(Module.get())->GetClient(), &Client());
}

}  // namespace
