/*
 * Tests the component shared by client and server over a fake TCP link, driven by a fake clock.
 * Covered are synchronous and asynchronous network orders, how replies are matched to pending
 * orders, time-outs and loss of the link, orders received from the peer, activation rules, the
 * application name and the ports. The fixture plays the peer: Requetes reads the request frames
 * the component wrote, Repondre executes each order locally and writes back its reply or an
 * exception order. A synchronous Executer waits on the clock, so timers started with Dans or
 * RepondreDans before it fire inside that wait; this is how a test acts while an order is
 * outstanding.
 */
#include "Communication/ClientServeur/Client.h"
#include "Communication/ClientServeur/ClientServeur.h"
#include "Communication/ClientServeur/Serveur.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Tcp/EssaiTcp.h"
#include "Communication/Udp/CommunicationUdpClient.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "ServiceEnPlace.h"

using namespace essai_ordres;

namespace {

// The message expected whenever a wait ends because the link was lost or timed out.
const QString kPerteConnexion = QStringLiteral("Erreur réseau : probablement dûe à une perte de connexion");

// A component over a client's transports, keeping its pending orders.
class TComposantEssai : public THvClientServeur {
    // The component runs over client UDP and TCP transports. Conserve and Indicateur let a test
    // choose whether pending orders are kept and whether a wait indicator may show.
    // RecevoirReponse is public so a test can inject a reply as if it came from any transport.
    ORVO_CLASSE(TComposantEssai, THvClientServeur)
public:
    explicit TComposantEssai(const TServicesTransport& services) : THvClientServeur(services) {
        SetUdp(Possede<TCommunicationUdp>(Creer<TCommunicationUdpClient>(services)));
        SetTcp(Possede<TCommunicationTcp>(Creer<TCommunicationTcpClient>(services)));
    }
    bool Conserve = true;
    bool Indicateur = false;
    // A reply as a transport hands it over.
    using THvClientServeur::RecevoirReponse;

protected:
    bool ConserveOrdresEnAttente() override { return Conserve; }
    bool AvecIndicateurAttente() override { return Indicateur; }
};

// The peer executes what it reads and answers in order.
struct ClientServeur : EssaiTransport {
    // Declares the test orders once for the suite, before the peer reads any of them back.
    static void SetUpTestSuite() { DeclarerOrdresEssai(); }

    Ref<TServicesInterfaceUtilisateurSansEcran> Ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    Ref<TGestionnaireInterlocuteurs> Gestionnaire = CreerRef<TGestionnaireInterlocuteurs>();
    Possede<TComposantEssai> Composant{Creer<TComposantEssai>(Services)};
    Ref<IInterlocuteurServeur> Serveur;
    TSocketEssai* Socket = nullptr;
    // Pair holds the timers; the peer itself is Pair_ below.
    std::vector<std::unique_ptr<IMinuteur>> Pair;

    const TServiceEnPlace UiEnPlace{IServicesInterfaceUtilisateur::IID, Ui.get()};
    const TServiceEnPlace GestionnaireEnPlace{IGestionnaireInterlocuteurs::IID, Gestionnaire.get()};

    void SetUp() override {
        Serveur = CreerInterlocuteurServeur(8, nullptr, 3, {Ref<ICommuniquantReseau>(Composant.get())});
        Serveur->SetIdentConnexion(7);
        Gestionnaire->Ajouter({8}, Serveur);
        // Connecter activates TCP toward this address and port.
        Composant->Tcp()->AdresseServeur = QStringLiteral("10.0.0.1");
        Composant->Tcp()->PortServeur = QStringLiteral("49600");
        Connecter();
    }
    void Connecter() {
        Composant->Activer(kTransportTcp);
        Socket = Sockets.DernierSocket();
        ASSERT_TRUE(Socket);
        Socket->ReussirConnexion();
        Executer();
        // Lus holds the byte count written so far, the handshake, so a test can check that nothing
        // more was sent.
        Lus = Socket->Ecrits.size();
    }
    void TearDown() override {
        Pair.clear();
        Gestionnaire->Vider();
        Serveur = nullptr;
        Composant.reset();
        Executer();
    }

    // The requests written since last read, as the peer reads them.
    QList<TypeCorpsEnvoyerOrdreReseau> Requetes() {
        QList<TypeCorpsEnvoyerOrdreReseau> requetes;
        // Only order requests are kept; other frames read here are discarded.
        for (const TypeMessageTraite& m : Pair_.Lire(*Socket)) {
            if (m.OrdreId != CM_ENVOYER_OrdreReseau) continue;
            TypeCorpsEnvoyerOrdreReseau corps = TypeCorpsEnvoyerOrdreReseau::Lire(m.Corps);
            FCorps.append(m.Corps);
            // Ordre is a view into m.Corps, which does not outlive the loop. It is re-pointed at
            // the copy kept in FCorps, as the last corps.Ordre.size() bytes of the body.
            corps.Ordre = QByteArrayView(FCorps.last()).sliced(m.Corps.size() - corps.Ordre.size());
            requetes.append(corps);
        }
        return requetes;
    }
    // The peer treats a request and writes back its reply, or the exception order.
    void Repondre(const TypeCorpsEnvoyerOrdreReseau& requete) {
        // Reads the order in request mode and executes it here. If it throws, the exception is
        // wrapped in an exception order, whose class name replaces the order's in the reply.
        auto lecture = NouveauFormatter(requete.Ordre.toByteArray());
        Possede<TObject> lu = lecture->ReadObject(TFSModeRequete::Instance());
        auto& ordre = dynamic_cast<TOrdreReseau&>(*lu);
        QByteArray reponse;
        QString classe = ordre.ClassName();
        try {
            ordre.ExecuterLocalement();
            reponse = Ecrire(&ordre, TFSModeReponse::Instance());
        } catch (const Exception& e) {
            const Possede<TOrdreDeclencherException> exception(Creer<TOrdreDeclencherException>(e, nullptr));
            reponse = Ecrire(exception.get(), TFSModeReponse::Instance());
            classe = exception->ClassName();
        }
        // The reply is only placed on the socket; it is handled by whichever loop runs events
        // next, usually the component's wait.
        ArriverReponse(classe, reponse);
    }
    // The reply of an order of that value, as its peer writes it.
    static QByteArray Reponse(qint32 valeur) {
        // Executing locally fills in the result, so the reply carries "Valeur n".
        Possede<TOrdreEssai> ordre = OrdreEssai(valeur);
        ordre->ExecuterLocalement();
        return Ecrire(ordre.get(), TFSModeReponse::Instance());
    }
    static QByteArray ReponseException(const QString& message) {
        const Possede<TOrdreDeclencherException> exception(Creer<TOrdreDeclencherException>(Exception(message), nullptr));
        return Ecrire(exception.get(), TFSModeReponse::Instance());
    }
    void ArriverReponse(const QString& classe, const QByteArray& reponse) {
        TypeCorpsRepondreOrdreReseau corps;
        corps.NomClasse = classe;
        corps.Ordre = reponse;
        // Every reply comes from ident 7, the party's connection ident set in SetUp.
        Socket->Arriver(Pair_.Trame(7, CM_REPONDRE_OrdreReseau, corps.Ecrire()));
    }
    // In `ms` (during a wait), the peer answers every request written so far.
    void RepondreDans(qint64 ms) {
        Pair.push_back(Minuteurs.CreerMinuteur(
            [this] {
                // Requetes runs when the timer fires, so only requests written by then are
                // answered, in the order they were written.
                for (const TypeCorpsEnvoyerOrdreReseau& r : Requetes()) Repondre(r);
            },
            true));
        Pair.back()->Demarrer(ms);
    }
    void Dans(qint64 ms, std::function<void()> action) {
        Pair.push_back(Minuteurs.CreerMinuteur(std::move(action), true));
        Pair.back()->Demarrer(ms);
    }

    TPairEssai Pair_;
    QList<QByteArray> FCorps;
    // The byte count on the socket right after the latest Connecter.
    qsizetype Lus = 0;
};

TEST_F(ClientServeur, ASynchronousOrderGetsItsReplyReadIntoItWithTheIndicatorOnlyAfter1500ms) {
    struct TCas {
        qint64 Reponse;
        bool Indicateur;
        int Affiches;
    };
    // Answered at 1000 ms with the indicator allowed, nothing is shown. At 2000 ms one indicator
    // is shown. At 2000 ms with the indicator off, none is shown.
    const TCas cas[] = {{1000, true, 0}, {2000, true, 1}, {2000, false, 0}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Reponse);
        Composant->Indicateur = c.Indicateur;
        const qint32 avant = Ui->AttentesAffichees();
        Possede<TOrdreEssai> ordre = OrdreEssai(3, Serveur);
        RepondreDans(c.Reponse);
        const Ref<IResultat> resultat = ordre->Executer(nullptr, 0);
        ASSERT_TRUE(resultat);
        EXPECT_EQ(resultat->GetMessage(), "Valeur 3");
        EXPECT_EQ(Ui->AttentesAffichees() - avant, c.Affiches);
        // Zero wait depth and no disabled windows mean the wait unwound fully after the reply.
        EXPECT_EQ(Ui->ProfondeurAttente(), 0);
        EXPECT_EQ(Ui->FenetresDesactivees(), 0);
        EXPECT_TRUE(Composant->OrdresEnAttente().empty());
    }
}

TEST_F(ClientServeur, ASecondSynchronousOrderDuringAWaitGetsTheReentranceErrorAndSendsNothing) {
    Possede<TOrdreEssai> premier = OrdreEssai(1, Serveur);
    Possede<TOrdreEssai> second = OrdreEssai(2, Serveur);
    Ref<IResultat> resultatSecond;
    qsizetype envoisPendant = -1;
    Dans(500, [&] {
        // During the first order's wait, one window is disabled.
        EXPECT_EQ(Ui->FenetresDesactivees(), 1);
        const qsizetype avant = Socket->Ecrits.size();
        // The nested synchronous order returns the reentrance error as its result instead of
        // throwing, and writes no byte.
        resultatSecond = second->Executer(nullptr, 0);
        envoisPendant = Socket->Ecrits.size() - avant;
    });
    // Only the first request exists by then, so the peer answers it alone.
    RepondreDans(1000);
    const Ref<IResultat> resultat = premier->Executer(nullptr, 0);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), "Valeur 1");
    ASSERT_TRUE(resultatSecond);
    EXPECT_EQ(resultatSecond->GetMessage(), "EnvoyerOrdreReseauSynchrone : réentrance");
    EXPECT_EQ(envoisPendant, 0);
}

TEST_F(ClientServeur, AnOrderWhoseSynchronousFlagIsOffSendsNothing) {
    Possede<TOrdreEssai> ordre = OrdreEssai(1, Serveur);
    // Returns false and writes nothing past Lus.
    EXPECT_FALSE(Composant->EnvoyerOrdreReseauSynchrone(TypeTransport::Tcp, {7, GE_Unique}, *ordre, 0));
    EXPECT_EQ(Socket->Ecrits.size(), Lus);
}

TEST_F(ClientServeur, TheLinkClosingOrASilentPeerEndsTheWaitAsALostLink) {
    Possede<TOrdreEssai> ordre = OrdreEssai(1, Serveur);
    // The peer closes the link at 500 ms, in the middle of the wait.
    Dans(500, [&] { Socket->FermerParPair(); });
    try {
        ordre->Executer(nullptr, 0);
        ADD_FAILURE() << "rien n'a été levé";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), kPerteConnexion);
    }
    EXPECT_TRUE(Composant->OrdresEnAttente().empty());
    // The lost link leaves no pending order and no window still disabled.
    EXPECT_EQ(Ui->FenetresDesactivees(), 0);
}

TEST_F(ClientServeur, ASilentPeerEndsTheWaitAfterTheTimeOutCuttingTheLinkAndItsLateReplyIsDropped) {
    Composant->DelaiAttenteReponse = 30000;
    Possede<TOrdreEssai> ordre = OrdreEssai(1, Serveur);
    QList<TypeCorpsEnvoyerOrdreReseau> requetes;
    // The request is read at 100 ms but never answered, so the wait runs its full time-out.
    Dans(100, [&] { requetes = Requetes(); });
    const qint64 debut = Horloge.Monotone();
    try {
        ordre->Executer(nullptr, 0);
        ADD_FAILURE() << "rien n'a été levé";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), kPerteConnexion);
    }
    // Exactly 30000 ms passed on the fake clock, the time-out set above.
    EXPECT_EQ(Horloge.Monotone() - debut, 30000);
    ASSERT_EQ(requetes.size(), 1);
    // The link went as a lost one: nothing stays pending.
    EXPECT_FALSE(Composant->TcpActif());
    EXPECT_TRUE(Composant->OrdresEnAttente().empty());
    ordre.reset();
    Executer();
    Connecter();
    // The late reply finds nothing pending: dropped, and the next order is matched.
    Repondre(requetes[0]);
    Executer();
    EXPECT_EQ(Composant->ReponsesInattendues(), 1u);
    Possede<TOrdreEssai> suivant = OrdreEssai(4, Serveur);
    RepondreDans(100);
    const Ref<IResultat> resultat = suivant->Executer(nullptr, 0);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), "Valeur 4");
    EXPECT_TRUE(Composant->OrdresEnAttente().empty());
}

TEST_F(ClientServeur, AnOrderLeftUnansweredSpoilsNoLaterOrderOfItsClass) {
    // A 1000 ms time-out lets each lost order fail quickly.
    Composant->DelaiAttenteReponse = 1000;
    for (const qint32 valeur : {4, 5}) {
        SCOPED_TRACE(valeur);
        Possede<TOrdreEssai> perdu = OrdreEssai(1, Serveur);
        EXPECT_THROW(perdu->Executer(nullptr, 0), Exception);
        // If the time-out cut the link, a fresh one is made. If it left the link up, the timer
        // below also answers the lost order's request first, and that late "Valeur 1" reply must
        // not be taken by suivant.
        if (!Composant->TcpActif()) {
            Executer();
            Connecter();
        }
        Possede<TOrdreEssai> suivant = OrdreEssai(valeur, Serveur);
        RepondreDans(100);
        const Ref<IResultat> resultat = suivant->Executer(nullptr, 0);
        ASSERT_TRUE(resultat);
        EXPECT_EQ(resultat->GetMessage(), QStringLiteral("Valeur %1").arg(valeur));
        EXPECT_TRUE(Composant->OrdresEnAttente().empty());
    }
}

TEST_F(ClientServeur, TheTcpLinkGoingDownEmptiesThePendingList) {
    Possede<TOrdreEssai> a = OrdreEssai(1, Serveur);
    // An asynchronous execution returns no result and leaves one entry pending.
    EXPECT_FALSE(a->Executer(TComportementAsynchrone::Instance(), 0));
    ASSERT_EQ(Composant->OrdresEnAttente().size(), 1u);
    // A forced TCP deactivation drops the pending entry without an answer.
    Composant->Desactiver(MDA_Aucun, kTransportTcp, true);
    EXPECT_TRUE(Composant->OrdresEnAttente().empty());
    a.reset();
    Executer();
    Connecter();
    Possede<TOrdreEssai> b = OrdreEssai(2, Serveur);
    RepondreDans(100);
    const Ref<IResultat> resultat = b->Executer(nullptr, 0);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), "Valeur 2");
}

// Replies from another transport, or (without a pending list) of another
// class than the waiting order's, are dropped; only the exception order is
// executed from a reply.
TEST_F(ClientServeur, RepliesFromElsewhereOrOfAnotherClassAreDroppedWhileWaiting) {
    // Both settings of ConserveOrdresEnAttente are checked.
    for (const bool conserve : {false, true}) {
        SCOPED_TRACE(conserve);
        Composant->Conserve = conserve;
        const quint64 avant = Composant->ReponsesInattendues();
        Possede<TOrdreEssai> ordre = OrdreEssai(3, Serveur);
        Dans(100, [&] {
            // Three replies are injected at 100 ms: a matching class over UDP, an exception over
            // UDP, and another class over TCP. All three count as unexpected, and the real reply
            // at 200 ms still yields "Valeur 3".
            Composant->RecevoirReponse(TypeTransport::Udp, {7, GE_Unique}, QStringLiteral("TOrdreEssai"), Reponse(9));
            Composant->RecevoirReponse(TypeTransport::Udp, {7, GE_Unique}, QStringLiteral("TOrdreDeclencherException"),
                                       ReponseException(QStringLiteral("forgée")));
            Composant->RecevoirReponse(TypeTransport::Tcp, {7, GE_Unique}, QStringLiteral("TCommandeMessage"),
                                       Ecrire(CommandeMessage(QStringLiteral("Autre")).get(), TFSModeReponse::Instance()));
        });
        RepondreDans(200);
        const Ref<IResultat> resultat = ordre->Executer(nullptr, 0);
        ASSERT_TRUE(resultat);
        EXPECT_EQ(resultat->GetMessage(), "Valeur 3");
        EXPECT_EQ(Composant->ReponsesInattendues() - avant, 3u);
        EXPECT_TRUE(Composant->OrdresEnAttente().empty());
    }
}

TEST_F(ClientServeur, ThePeersExceptionIsRaisedInTheRequester) {
    // The peer's execution of -2 throws a file-read exception, which must come back with both its
    // type and its message.
    Possede<TOrdreEssai> ordre = OrdreEssai(-2, Serveur);
    RepondreDans(100);
    try {
        ordre->Executer(nullptr, 0);
        ADD_FAILURE() << "rien n'a été levé";
    } catch (const EExceptionLectureFichier& e) {
        EXPECT_EQ(e.Message(), "Valeur -2");
    }
}

TEST_F(ClientServeur, RepliesAreMatchedInSendingOrderAndOneWithNothingPendingIsDropped) {
    Possede<TOrdreEssai> a = OrdreEssai(1, Serveur);
    // Executing the negative value raises an exception.
    Possede<TOrdreEssai> b = OrdreEssai(-5, Serveur);  // its reply is the exception order
    EXPECT_FALSE(a->Executer(TComportementAsynchrone::Instance(), 0));
    EXPECT_FALSE(b->Executer(TComportementAsynchrone::Instance(), 0));
    ASSERT_EQ(Composant->OrdresEnAttente().size(), 2u);
    Possede<TOrdreEssai> c = OrdreEssai(3, Serveur);
    // The peer answers a, b and c in sending order. Since each reply is matched to the oldest
    // pending order, none is unexpected, even b's exception reply.
    RepondreDans(100);
    const Ref<IResultat> resultat = c->Executer(nullptr, 0);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), "Valeur 3");
    EXPECT_TRUE(Composant->OrdresEnAttente().empty());
    EXPECT_EQ(Composant->ReponsesInattendues(), 0u);

    // A repeat of c's reply finds nothing pending and is counted as unexpected.
    ArriverReponse(QStringLiteral("TOrdreEssai"), Ecrire(c.get(), TFSModeReponse::Instance()));
    Executer();
    EXPECT_EQ(Composant->ReponsesInattendues(), 1u);
}

TEST_F(ClientServeur, AReceivedOrderIsExecutedForItsPartyAndAnsweredOrIgnoredWithoutParty) {
    struct TCas {
        const char* Nom;
        qint32 Genre;
        qint32 Valeur;
        const char* Reponse;  // the class of the reply, none when empty
    };
    // Party 8 exists, so its order is executed and answered, or its exception is answered. Party
    // 99 does not exist, so nothing is answered.
    const TCas cas[] = {{"answered", 8, 3, "TOrdreEssai"},
                        {"its exception answered", 8, -3, "TOrdreDeclencherException"},
                        {"no such party", 99, 3, ""}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TypeCorpsEnvoyerOrdreReseau corps;
        corps.Destination = {7, GE_Unique};
        corps.NomClasse = QStringLiteral("TOrdreEssai");
        corps.IdentifiantInterlocuteur = c.Genre;
        // As a sender that waits writes it: the Synchrone byte, after the class name, set.
        Possede<TOrdreEssai> requete = OrdreEssai(c.Valeur);
        QByteArray synchrone = Ecrire(requete.get(), TFSModeRequete::Instance());
        // The byte right after the encoded class name is the Synchrone flag; setting it asks for a
        // reply.
        synchrone[TexteBinaire("TORDREESSAI").size()] = 1;
        corps.Ordre = synchrone;
        // Drains earlier writes, so only this frame's replies are read below.
        Requetes();
        Socket->Arriver(Pair_.Trame(7, CM_ENVOYER_OrdreReseau, corps.Ecrire()));
        Executer();
        QStringList reponses;
        for (const TypeMessageTraite& m : Pair_.Lire(*Socket))
            if (m.OrdreId == CM_REPONDRE_OrdreReseau)
                reponses << TypeCorpsRepondreOrdreReseau::Lire(m.Corps).NomClasse;
        EXPECT_EQ(reponses, *c.Reponse ? QStringList{c.Reponse} : QStringList{});
    }
}

TEST_F(ClientServeur, ActivationAndDeactivationFollowTheTransportsAndTheOwnersAnswers) {
    // An empty set stands for both transports.
    Composant->Desactiver(MDA_Aucun, TypeEnsembleTransports(), true);
    ASSERT_FALSE(Composant->TcpActif());
    Composant->Activer(kTransportUdp | kTransportTcp);
    EXPECT_TRUE(Composant->UdpActif());
    EXPECT_TRUE(Composant->TcpActif());

    // Unforced, a refusal of the UDP question keeps both up.
    Composant->SurRequeteDesactivationUdp = [](THvClientServeur&) { return false; };
    Composant->Desactiver(MDA_Aucun, TypeEnsembleTransports(), false);
    EXPECT_TRUE(Composant->UdpActif());
    EXPECT_TRUE(Composant->TcpActif());
    Composant->SurRequeteDesactivationUdp = nullptr;
    // An empty set is both.
    Composant->Desactiver(MDA_Aucun, TypeEnsembleTransports(), false);
    EXPECT_FALSE(Composant->UdpActif());
    EXPECT_FALSE(Composant->TcpActif());

    // UDP already up: TCP is not activated.
    Composant->Activer(kTransportUdp);
    // With UDP already up, the request for both leaves TCP down.
    Composant->Activer(kTransportUdp | kTransportTcp);
    EXPECT_TRUE(Composant->UdpActif());
    EXPECT_FALSE(Composant->TcpActif());
    Composant->Desactiver(MDA_Aucun, TypeEnsembleTransports(), true);

    // A refusal of the activation question activates nothing.
    Composant->SurRequeteActivationUdp = [](THvClientServeur&) { return false; };
    // A refused activation question activates neither transport.
    Composant->Activer(kTransportUdp | kTransportTcp);
    EXPECT_FALSE(Composant->UdpActif());
    EXPECT_FALSE(Composant->TcpActif());
}

TEST_F(ClientServeur, TheApplicationsNameIsCutToTenAndCopiedIntoBothTransports) {
    Composant->SetNomApplication(QStringLiteral("ABCDEFGHIJKLMN"));
    // Fourteen characters are cut to the first ten, and the same ten reach both transports.
    EXPECT_EQ(Composant->NomApplication(), "ABCDEFGHIJ");
    EXPECT_EQ(Composant->Udp()->NomApplication(), "ABCDEFGHIJ");
    EXPECT_EQ(Composant->Tcp()->NomApplication(), "ABCDEFGHIJ");
    Composant->SetGenreApplication(GP_Serveur);
    EXPECT_EQ(Composant->Udp()->GenreApplication, GP_Serveur);
    EXPECT_EQ(Composant->Tcp()->GenreApplication, GP_Serveur);
}

// A client calls its server's ports, a server listens on its own: each
// keeps the first it was given and puts it back on reset, on its side only.
struct PortsComposants : EssaiTransport {};

TEST_F(PortsComposants, EachSideKeepsItsFirstPortsAndRestoresThemOnReset) {
    Possede<THvClient> client(Creer<THvClient>(Services));
    Possede<THvServeur> serveur(Creer<THvServeur>(Services));
    const struct {
        const char* Nom;
        THvClientServeur* Composant;
        // Champ is the port this side uses: the server's port for a client, the local port for a
        // server. Autre is the other port.
        QString TCommunicationIp::* Champ;
        QString TCommunicationIp::* Autre;
    } cas[] = {{"client", client.get(), &TCommunicationIp::PortServeur, &TCommunicationIp::PortLocal},
               {"server", serveur.get(), &TCommunicationIp::PortLocal, &TCommunicationIp::PortServeur}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        THvClientServeur& composant = *c.Composant;
        // An empty port is not kept as the first one: after the reset Champ goes back to "49700",
        // not to empty.
        composant.SetPortUdpServeur(QString());
        composant.SetPortUdpServeur(QStringLiteral("49700"));
        composant.SetPortUdpServeur(QStringLiteral("49701"));
        composant.SetPortTcpServeur(QStringLiteral("49600"));
        composant.SetPortTcpServeur(QStringLiteral("49601"));
        EXPECT_EQ(composant.Udp()->*c.Champ, QStringLiteral("49701"));
        EXPECT_EQ(composant.PortTcpServeur(), QStringLiteral("49601"));
        composant.Udp()->*c.Autre = QStringLiteral("1234");
        composant.ReinitialiserPorts();
        EXPECT_EQ(composant.Udp()->*c.Champ, QStringLiteral("49700"));
        EXPECT_EQ(composant.Tcp()->*c.Champ, QStringLiteral("49600"));
        // The reset puts the other port to "0" on both transports.
        EXPECT_EQ(composant.Udp()->*c.Autre, QStringLiteral("0"));
        EXPECT_EQ(composant.Tcp()->*c.Autre, QStringLiteral("0"));
    }
    client.reset();
    serveur.reset();
    Executer();
}

}  // namespace

// A datagram's order left unanswered: no link to cut, its entry goes at the
// time-out, so that it cannot take the reply of the next order of its class.
TEST_F(ClientServeur, AnOrderUnansweredOverUdpLeavesNothingPending) {
    // A 1000 ms time-out, with UDP activated on top of the existing TCP link.
    Composant->DelaiAttenteReponse = 1000;
    Composant->Activer(kTransportUdp);
    ASSERT_TRUE(Composant->UdpActif());
    // The server as a party reached over UDP.
    const Ref<IInterlocuteur> parUdp =
        CreerRef<TInterlocuteurClientUnique>(8, Ref<ICommuniquantReseau>(Composant.get()), TypeTransport::Udp, 7);
    Possede<TOrdreEssai> ordre = OrdreEssai(1, parUdp);
    try {
        ordre->Executer(TComportementSynchrone::Instance(), 0);
        ADD_FAILURE() << "rien n'a été levé";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), kPerteConnexion);
    }
    EXPECT_TRUE(Composant->OrdresEnAttente().empty());
    // The time-out removes the pending entry but leaves the TCP link up.
    EXPECT_TRUE(Composant->TcpActif());
}
