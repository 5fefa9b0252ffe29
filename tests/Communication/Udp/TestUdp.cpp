/*
 * These tests drive the datagram server and client of EssaiUdp over fake sockets and manual
 * timers. Tests activate one or both sides, deliver datagrams from chosen sources through Arriver,
 * then check the present-peer tables, the transports' counters and the orders found in what each
 * socket sent. Presence requests and signals fill the tables, host records complete their entries,
 * and advancing Minuteurs makes silent peers expire. Deactivation sends each reachable peer a
 * disconnection. The limiter, the table cap, source checks, malformed datagrams and bind failures
 * are observed through the counters the transports expose.
 */
#include "Communication/Udp/EssaiUdp.h"

#include "Communication/Adresses/ExceptionsReseau.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Messages/CorpsPresence.h"
#include "Communication/Messages/HostsReseau.h"
#include "Plateforme/Rtl/Ansi.h"

#include <algorithm>
#include <functional>

namespace {

// Builds the body of a presence request naming an application, by default with the client genre,
// written by TypeCorpsDemanderPresence::Ecrire.
QByteArray Presence(const QByteArray& nom, quint8 genre = GP_Client) {
    TypeCorpsDemanderPresence corps;
    corps.GenreApplication = genre;
    corps.NomApplication.FromAnsiString(nom);
    return corps.Ecrire();
}

using Udp = EssaiUdp;

// Only "ZEB", the name ActiverServeur gives the server, gets a presence answer; a change of case,
// an extra letter or an empty name gets none. Each case uses its own last address byte, so each
// case adds its own source.
TEST_F(Udp, APresenceRequestIsAnsweredOnlyForTheApplicationsExactName) {
    ActiverServeur();
    struct TCas {
        const char* Nom;
        quint8 Dernier;
        bool Reponse;
    };
    const TCas cas[] = {{"ZEB", 11, true}, {"zeb", 12, false}, {"ZEBX", 13, false}, {"", 14, false}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const sockaddr_in source = AdresseEssai(c.Dernier, 40001);
        Arriver(SocketServeur, Trame(CM_DEMANDER_PRESENCE, Presence(c.Nom)), source);
        // A present client in every case, asked for its host record.
        QList<quint32> attendus{CM_DEMANDER_HOST};
        if (c.Reponse) attendus.append(CM_SIGNALER_PRESENCE);
        EXPECT_EQ(OrdresVers(SocketServeur, source), attendus);
    }
    // Four distinct sources give four present clients, whether or not they were answered.
    EXPECT_EQ(Serveur->ClientsPresents().NombreArticles(), 4u);
}

// The name has twelve characters: the request carries only the first ten, so it never equals the
// server's full name and is never answered.
TEST_F(Udp, ANameOfMoreThanTenCharactersTravelsCutAndIsNeverAnswered) {
    const QString nom = QStringLiteral("ABCDEFGHIJKL");
    Serveur->SetNomApplication(nom);
    Serveur->PortLocal = QString::number(kPortServeur);
    ASSERT_TRUE(Serveur->Activer());
    SocketServeur = Sockets.DernierSocketUdp();
    Client->SetNomApplication(nom);
    Client->PortLocal = QString::number(kPortClient);
    Client->PortServeur = QString::number(kPortServeur);
    Client->AdresseDiffusion = QStringLiteral("127.255.255.255");
    ASSERT_TRUE(Client->Activer());
    SocketClient = Sockets.DernierSocketUdp();

    // Sent at once on activation, broadcast on the server's port.
    ASSERT_EQ(SocketClient->Envoyes.size(), 1);
    const TSocketUdpEssai::TDatagramme demande = SocketClient->Envoyes[0];
    EXPECT_EQ(ntohl(demande.Adresse.sin_addr.s_addr), 0x7FFFFFFFu);
    EXPECT_EQ(ntohs(demande.Adresse.sin_port), kPortServeur);
    const QList<TypeMessageTraite> messages = MessagesDatagramme(demande.Octets);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].Infos.Genre, GE_Diffusion);
    const TypeCorpsDemanderPresence corps = TypeCorpsDemanderPresence::Lire(messages[0].Corps);
    EXPECT_EQ(corps.NomApplication.ToAnsiString(), "ABCDEFGHIJ");
    EXPECT_EQ(corps.GenreApplication, GP_Client);

    // The client's own request is delivered to the server as if it came from another machine, and
    // the server only asks that source for its host record.
    const sockaddr_in client = AdresseEssai(21, kPortClient);
    Arriver(SocketServeur, demande.Octets, client);
    EXPECT_EQ(OrdresVers(SocketServeur, client), QList<quint32>{CM_DEMANDER_HOST});
}

TEST_F(Udp, TheClientAsksEveryFiveSecondsWhileActive) {
    ActiverClient();
    // After two presence periods the client has sent three requests: one at activation and one at
    // the end of each period.
    Minuteurs.Avancer(TCommunicationUdpClient::kDelaiPresence * 2);
    EXPECT_EQ(SocketClient->Envoyes.size(), 3);
    Client->Desactiver(MDA_Aucun);
    // After deactivation the client's socket is either gone or no longer the latest one; the
    // further advance only checks that the timers still run without it.
    EXPECT_TRUE(Sockets.SocketsUdp().empty() || Sockets.DernierSocketUdp() != SocketClient);
    Minuteurs.Avancer(TCommunicationUdpClient::kDelaiPresence * 2);
}

TEST_F(Udp, AClientsOwnBroadcastComingBackCreatesNoServer) {
    ActiverClient();
    Arriver(SocketClient, SocketClient->Envoyes[0].Octets, AdresseSocket(0x7F000001, kPortClient));
    EXPECT_EQ(Client->ServeursPresents().NombreArticles(), 0u);
    // The same from another port of the machine is a server.
    Arriver(SocketClient, Trame(CM_SIGNALER_PRESENCE), AdresseSocket(0x7F000001, kPortServeur));
    EXPECT_EQ(Client->ServeursPresents().NombreArticles(), 1u);
}

TEST_F(Udp, ALimiterThatRefusesDropsADatagramBeforeAnythingElse) {
    ActiverServeur();
    // Zero presence signals per second allowed, with a 30 s limitation period once the limit is
    // tripped.
    Serveur->Limiteur().SetNombreSignalerPresenceParSecondeMaximum(0);
    Serveur->Limiteur().SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(30);
    // Two datagrams in one second saturate it; empty ones create nothing.
    Arriver(SocketServeur, QByteArray(), AdresseEssai(9));
    Arriver(SocketServeur, QByteArray(), AdresseEssai(9));
    ASSERT_TRUE(Serveur->Limiteur().SignalerPresenceEnLimitation());
    const sockaddr_in nouveau = AdresseEssai(10);
    // Once limited, a valid request from a new source makes no client and draws no reply: it is
    // dropped before it is read.
    Arriver(SocketServeur, Trame(CM_DEMANDER_PRESENCE, Presence("ZEB")), nouveau);
    EXPECT_EQ(Serveur->ClientsPresents().NombreArticles(), 0u);
    EXPECT_TRUE(SocketServeur->Envoyes.isEmpty());
}

// Sources can be forged by the thousand: a full table makes room for a new
// one by dropping the peer heard from least recently, never by refusing.
TEST_F(Udp, AFullTableOfPresentPeersGivesTheLeastRecentlyHeardPlaceToANewSource) {
    ActiverServeur();
    ActiverClient();
    // Raised so the burst of presence signals below is never limited.
    Serveur->Limiteur().SetNombreSignalerPresenceParSecondeMaximum(1000);
    // Both sides run the same scenario through their common TCommunicationUdp base, each with its
    // own socket and table.
    struct TCas {
        const char* Cote;
        TCommunicationUdp* Transport;
        TSocketUdpEssai* Socket;
        std::function<QList<sockaddr_in>()> Presents;
    };
    // A generic lambda, so it lists the addresses of either the server's client table or the
    // client's server table.
    const auto adresses = [](auto& table) {
        QList<sockaddr_in> liste;
        for (const quint32 numero : table.ListeNumeros()) liste.append(table.Donnees(numero).Adresse.EnSockAddrIn());
        return liste;
    };
    const TCas cas[] = {
        {"serveur", Serveur.get(), SocketServeur, [&] { return adresses(Serveur->ClientsPresents()); }},
        {"client", Client.get(), SocketClient, [&] { return adresses(Client->ServeursPresents()); }}};
    // A peer is identified by address and port together; every source here uses port 40000 plus
    // its last byte.
    const auto present = [](const QList<sockaddr_in>& liste, quint8 dernier) {
        const sockaddr_in cherchee = AdresseEssai(dernier, 40000 + dernier);
        return std::any_of(liste.begin(), liste.end(), [&](const sockaddr_in& a) {
            return a.sin_addr.s_addr == cherchee.sin_addr.s_addr && a.sin_port == cherchee.sin_port;
        });
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Cote);
        // Trace with a cap of 3: 60, 61 and 62 fill the table; 60 is heard again; 63 evicts 61; 64
        // evicts 62. That makes two evictions and no refusal.
        c.Transport->NombreMaxPairsPresents = 3;
        const auto arriver = [&](quint8 dernier) {
            Arriver(c.Socket, Trame(CM_SIGNALER_PRESENCE), AdresseEssai(dernier, 40000 + dernier));
        };
        for (quint8 dernier = 60; dernier < 63; ++dernier) arriver(dernier);
        // 60 heard again: 61 is now the least recently heard, then 62.
        arriver(60);
        arriver(63);
        EXPECT_EQ(c.Presents().size(), 3);
        EXPECT_FALSE(present(c.Presents(), 61));
        EXPECT_TRUE(present(c.Presents(), 60) && present(c.Presents(), 63));
        arriver(64);
        EXPECT_FALSE(present(c.Presents(), 62));
        EXPECT_TRUE(present(c.Presents(), 64));
        EXPECT_EQ(c.Transport->PairsEvinces(), 2u);
        EXPECT_EQ(c.Transport->SourcesRefusees(), 0u);
        // The peer given back its place is a newcomer again, at the price of the least recently heard (60).
        arriver(61);
        EXPECT_TRUE(present(c.Presents(), 61));
        EXPECT_FALSE(present(c.Presents(), 60));
        // No room at all: refused and counted.
        c.Transport->NombreMaxPairsPresents = 0;
        arriver(65);
        EXPECT_FALSE(present(c.Presents(), 65));
        EXPECT_EQ(c.Transport->SourcesRefusees(), 1u);
        // A refused source is not answered, not even with a host request.
        EXPECT_TRUE(OrdresVers(c.Socket, AdresseEssai(65, 40065)).isEmpty());
    }
}

// An evicted peer's expiry goes with it: it never removes the newcomer.
TEST_F(Udp, AnEvictedPeersExpiryIsForgotten) {
    ActiverServeur();
    // Trace with one place and expiry E: 70 arrives at 0; at E/2 71 evicts it; at E+1, when 70
    // would have expired, 71 is still there; at 3E/2+1, E after 71 arrived, the table is empty.
    Serveur->NombreMaxPairsPresents = 1;
    Arriver(SocketServeur, Trame(CM_SIGNALER_PRESENCE), AdresseEssai(70, 40070));
    Minuteurs.Avancer(TCommunicationUdp::kDelaiExpiration / 2);
    Arriver(SocketServeur, Trame(CM_SIGNALER_PRESENCE), AdresseEssai(71, 40071));
    Minuteurs.Avancer(TCommunicationUdp::kDelaiExpiration / 2 + 1);
    EXPECT_EQ(Serveur->ClientsPresents().NombreArticles(), 1u);
    Minuteurs.Avancer(TCommunicationUdp::kDelaiExpiration / 2);
    EXPECT_EQ(Serveur->ClientsPresents().NombreArticles(), 0u);
}

TEST_F(Udp, ASourceWithoutPortOrNotUnicastMakesNoPeerAndIsSentNothing) {
    ActiverServeur();
    const sockaddr_in sources[] = {AdresseEssai(70, 0), AdresseSocket(0, 40000), AdresseSocket(0xFFFFFFFFu, 40000),
                                   AdresseSocket(0xE0000001u, 40000)};
    for (const sockaddr_in& source : sources) Arriver(SocketServeur, Trame(CM_DEMANDER_PRESENCE, Presence("ZEB")), source);
    EXPECT_EQ(Serveur->ClientsPresents().NombreArticles(), 0u);
    EXPECT_EQ(Serveur->SourcesRefusees(), 4u);
    EXPECT_TRUE(SocketServeur->Envoyes.isEmpty());
}

TEST_F(Udp, APeerThatCannotBeReachedKeepsNoOtherFromItsDatagram) {
    ActiverServeur();
    for (quint8 dernier = 80; dernier < 83; ++dernier)
        Arriver(SocketServeur, Trame(CM_DEMANDER_PRESENCE, Presence("ZEB")), AdresseEssai(dernier));
    // The fake socket fails any send to 81; only the sends made by the deactivation are looked at
    // afterwards.
    SocketServeur->AdressesInjoignables.append(ntohl(AdresseEssai(81).sin_addr.s_addr));
    const qsizetype avant = Sockets.EnvoisUdp.size();
    ASSERT_TRUE(Serveur->Desactiver(MDA_Silencieux));
    const QList<TSocketUdpEssai::TDatagramme> envoyes = Sockets.EnvoisUdp.mid(avant);
    // The failed send to 81 does not stop the others: 80 and 82 still get theirs, in table order,
    // and one failure is counted.
    ASSERT_EQ(envoyes.size(), 2);
    EXPECT_EQ(envoyes[0].Adresse.sin_addr.s_addr, AdresseEssai(80).sin_addr.s_addr);
    EXPECT_EQ(envoyes[1].Adresse.sin_addr.s_addr, AdresseEssai(82).sin_addr.s_addr);
    EXPECT_EQ(Serveur->EnvoisEchoues(), 1u);
}

TEST_F(Udp, OnlyADatagramFromTheBoundPortAsksWhetherItsSourceIsLocal) {
    ActiverClient();
    Arriver(SocketClient, Trame(CM_SIGNALER_PRESENCE), AdresseSocket(0x7F000001, kPortServeur));
    // QuestionsAdresseLocale counts how often the socket is asked whether a source is local. A
    // source on another port causes no question; only one on the client's own bound port causes
    // one.
    EXPECT_EQ(SocketClient->QuestionsAdresseLocale, 0);
    Arriver(SocketClient, SocketClient->Envoyes[0].Octets, AdresseSocket(0x7F000001, kPortClient));
    EXPECT_EQ(SocketClient->QuestionsAdresseLocale, 1);
}

TEST_F(Udp, AServerSilentForTwentySecondsDisappearsWithOneNotice) {
    ActiverClient();
    int changements = 0;
    QList<qint32> deconnectes;
    Client->SurChangementServeursPresents = [&](TCommunicationUdpClient&) { ++changements; };
    Client->SurClientDeconnecte = [&](qint32 ident, qint32) { deconnectes.append(ident); };
    const sockaddr_in serveur = AdresseEssai(20, kPortServeur);
    Arriver(SocketClient, Trame(CM_SIGNALER_PRESENCE), serveur);
    ASSERT_EQ(Client->ServeursPresents().NombreArticles(), 1u);
    EXPECT_EQ(OrdresVers(SocketClient, serveur), QList<quint32>{CM_DEMANDER_HOST});
    EXPECT_EQ(changements, 1);

    // Any datagram within the 20 s keeps it.
    Minuteurs.Avancer(19000);
    Arriver(SocketClient, Trame(CM_SIGNALER_PRESENCE), serveur);
    Minuteurs.Avancer(19000);
    EXPECT_EQ(Client->ServeursPresents().NombreArticles(), 1u);
    Minuteurs.Avancer(1000);
    EXPECT_EQ(Client->ServeursPresents().NombreArticles(), 0u);
    EXPECT_EQ(changements, 2);
    EXPECT_EQ(deconnectes, QList<qint32>{1});
}

TEST_F(Udp, AServersHostRecordIsKeptInItsFormsAndOtherSizesChangeNothing) {
    ActiverClient();
    const sockaddr_in serveur = AdresseEssai(20, kPortServeur);
    Arriver(SocketClient, Trame(CM_SIGNALER_PRESENCE), serveur);
    QList<qint32> recus;
    Client->SurReceptionHostServeur = [&](TCommunicationIp&, qint32 ident, const sockaddr_in&,
                                          const TypeEnvoiHostServeur&) {
        recus.append(ident);
        return true;
    };
    quint32 numero = 0;
    TypeServeurIP avant;
    ASSERT_TRUE(Client->LireServeur(1, numero, avant));

    // 200 bytes: no form of a server's record.
    Arriver(SocketClient, Trame(CM_ENVOYER_HOST, QByteArray(200, 'A')), serveur);
    TypeServeurIP apres;
    ASSERT_TRUE(Client->LireServeur(1, numero, apres));
    EXPECT_FALSE(apres.Visible);
    EXPECT_TRUE(apres.Host.isEmpty());
    EXPECT_TRUE(recus.isEmpty());

    // A 402-byte server record is accepted: it makes the entry visible, copies the host, file, TCP
    // port and base identifier, and calls the callback once with ident 1.
    Arriver(SocketClient, Trame(CM_ENVOYER_HOST, HostServeur(QStringLiteral("SERVEUR-ECOLE"), QStringLiteral("Base.zeb"), 49500)),
            serveur);
    ASSERT_TRUE(Client->LireServeur(1, numero, apres));
    EXPECT_TRUE(apres.Visible);
    EXPECT_EQ(apres.Host, "SERVEUR-ECOLE");
    EXPECT_EQ(apres.Fichier, "Base.zeb");
    EXPECT_EQ(apres.PortTCPEcoute, 49500);
    EXPECT_EQ(apres.IdentifiantBase, "BASE-1");
    EXPECT_EQ(recus, QList<qint32>{1});
}

TEST_F(Udp, HostRecordsAreExchangedBetweenAClientAndAServer) {
    ActiverServeur();
    // Both fill-in callbacks are set before the client is activated, so every record they send is
    // already filled.
    Serveur->SurRemplirHostServeur = [](TCommunicationIp&, qint32, TypeEnvoiHostServeur& host) {
        host.NomFichier = TypeChaineCourte50Ansi(QStringLiteral("Ecole.zeb"));
        host.PortTCP = 49600;
    };
    Client->SurRemplirHostClient = [](TCommunicationIp&, qint32, TypeEnvoiHostClient& host) {
        host.Genre = GP_Client;
        host.Host = TypeChaineCourte31Ansi(QStringLiteral("POSTE-12"));
    };
    ActiverClient();
    // The datagrams are carried by hand, so each side is given a fixed address as the source of
    // the other's datagrams.
    const sockaddr_in adresseClient = AdresseSocket(0x0A000002, kPortClient);
    const sockaddr_in adresseServeur = AdresseSocket(0x0A000001, kPortServeur);
    // Carries each side's datagrams to the other until both are quiet.
    qsizetype lusClient = 0, lusServeur = 0;
    // Each round delivers what the client has sent since the last round, then what the server has
    // sent since; up to 10 rounds, stopping at the first round that carries nothing.
    for (int tour = 0; tour < 10; ++tour) {
        const auto envoyes = SocketClient->Envoyes.mid(lusClient);
        lusClient = SocketClient->Envoyes.size();
        for (const auto& d : envoyes) Arriver(SocketServeur, d.Octets, adresseClient);
        const auto reponses = SocketServeur->Envoyes.mid(lusServeur);
        lusServeur = SocketServeur->Envoyes.size();
        for (const auto& d : reponses) Arriver(SocketClient, d.Octets, adresseServeur);
        if (envoyes.isEmpty() && reponses.isEmpty()) break;
    }
    quint32 numero = 0;
    TypeServeurIP serveur;
    ASSERT_TRUE(Client->LireServeur(1, numero, serveur));
    EXPECT_TRUE(serveur.Visible);
    EXPECT_EQ(serveur.Fichier, "Ecole.zeb");
    EXPECT_EQ(serveur.PortTCPEcoute, 49600);
    TypeClientIP client;
    ASSERT_TRUE(Serveur->LireClient(1, numero, client));
    EXPECT_EQ(client.Host, "POSTE-12");
    EXPECT_EQ(client.GenreClient, GP_Client);
    // The server's entry for the client records that it came over UDP.
    EXPECT_EQ(client.Proto, UDP);
}

TEST_F(Udp, ACutDatagramLosesItsRemainderAloneAndSpoilsNothingAfterIt) {
    ActiverClient();
    const sockaddr_in serveur = AdresseEssai(20, kPortServeur);
    const QByteArray host = Trame(CM_ENVOYER_HOST, HostServeur(QStringLiteral("S"), QStringLiteral("F"), 1));
    // The first datagram holds a full presence signal followed by half of a host frame: the cut
    // remainder alone is lost, the signal is still answered, and the next datagram is answered
    // too.
    Arriver(SocketClient, Trame(CM_SIGNALER_PRESENCE) + host.left(host.size() / 2), serveur);
    Arriver(SocketClient, Trame(CM_SIGNALER_PRESENCE), serveur);
    EXPECT_EQ(OrdresVers(SocketClient, serveur), (QList<quint32>{CM_DEMANDER_HOST, CM_DEMANDER_HOST}));
    // A datagram cut short is not counted as malformed.
    EXPECT_EQ(Client->DatagrammesMalformes(), 0u);
}

TEST_F(Udp, AMalformedDatagramIsCountedButNeverScoredAgainstItsSource) {
    TClassBlackListageClientServeur blackListage{Horloge};
    blackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 300);
    blackListage.DeclarerEvenement(QStringLiteral("EchangeDonnées"), true, true, 100, 0);
    Serveur->BlackListage = &blackListage;
    ActiverServeur();
    const sockaddr_in source = AdresseEssai(30);
    // Five 7-byte datagrams that cannot be read are counted as malformed, yet they add nothing to
    // the blacklist's address table.
    for (int i = 0; i < 5; ++i) Arriver(SocketServeur, QByteArray("\x07\x00\x00\x00\xFF\xFF\xFF", 7), source);
    EXPECT_EQ(Serveur->DatagrammesMalformes(), 5u);
    EXPECT_EQ(blackListage.TableIP().NombreArticles(), 0u);
    // The address stays a present client all the same.
    EXPECT_EQ(Serveur->ClientsPresents().NombreArticles(), 1u);
    // Cleared before the local blacklist goes out of scope, since the server only holds a pointer
    // to it.
    Serveur->BlackListage = nullptr;
}

TEST_F(Udp, ANetworkOrderIsHandedOnUnderItsSendersIdent) {
    ActiverServeur();
    QList<qint32> idents;
    Serveur->SurOrdreReseau = [&](TCommunicationIp&, const sockaddr_in&, const TypeCorpsEnvoyerOrdreReseau& requete) {
        idents << requete.Destination.IdentConnexion << requete.IdentifiantInterlocuteur;
        EXPECT_EQ(requete.NomClasse, "TORDREESSAI");
        EXPECT_EQ(requete.Ordre, QByteArrayView("abc"));
    };
    TypeCorpsEnvoyerOrdreReseau corps;
    corps.Destination = {0, GE_Unique};
    corps.NomClasse = QStringLiteral("TORDREESSAI");
    corps.IdentifiantInterlocuteur = 8;
    const QByteArray ordre("abc");
    corps.Ordre = ordre;
    // The first source, .40, becomes present peer 1, and the sender of the order, .41, becomes
    // peer 2.
    Arriver(SocketServeur, Trame(CM_DEMANDER_PRESENCE, Presence("ZEB")), AdresseEssai(40));
    Arriver(SocketServeur, Trame(CM_ENVOYER_OrdreReseau, corps.Ecrire(), 77), AdresseEssai(41));
    // The order is handed on under the ident the server gave its sender (2), not the 77 written in
    // the frame, together with the interlocutor 8 carried in the body.
    EXPECT_EQ(idents, (QList<qint32>{2, 8}));
}

TEST_F(Udp, DeactivationTellsEveryPresentPeerAndEmptiesTheTable) {
    ActiverServeur();
    QList<qint32> deconnectes;
    Serveur->SurClientDeconnecte = [&](qint32 ident, qint32) { deconnectes.append(ident); };
    Arriver(SocketServeur, Trame(CM_DEMANDER_PRESENCE, Presence("ZEB")), AdresseEssai(50));
    Arriver(SocketServeur, Trame(CM_DEMANDER_PRESENCE, Presence("ZEB")), AdresseEssai(51));
    const qsizetype avant = Sockets.EnvoisUdp.size();
    // A silent deactivation removes both clients, reports idents 1 then 2, and sends each one a
    // single CM_DECONNEXION datagram, in the order they arrived.
    ASSERT_TRUE(Serveur->Desactiver(MDA_Silencieux));
    EXPECT_EQ(Serveur->ClientsPresents().NombreArticles(), 0u);
    EXPECT_EQ(deconnectes, (QList<qint32>{1, 2}));
    const QList<TSocketUdpEssai::TDatagramme> envoyes = Sockets.EnvoisUdp.mid(avant);
    ASSERT_EQ(envoyes.size(), 2);
    for (const TSocketUdpEssai::TDatagramme& d : envoyes) {
        const QList<TypeMessageTraite> messages = MessagesDatagramme(d.Octets);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].OrdreId, CM_DECONNEXION);
    }
    EXPECT_EQ(envoyes[0].Adresse.sin_addr.s_addr, AdresseEssai(50).sin_addr.s_addr);
    EXPECT_EQ(envoyes[1].Adresse.sin_addr.s_addr, AdresseEssai(51).sin_addr.s_addr);
}

// The fake factory makes binding fail with a given code, and each code must raise its own
// exception class, compared by ClassName; the third case, a bare code, expects the general
// EErreurReseau.
TEST_F(Udp, ABindThatFailsRaisesTheErrorOfItsCode) {
    struct TCas {
        qint32 Code;
        const char* Classe;
    };
    const TCas cas[] = {{kErreurUdpAdresseUtilisee, "EActivationImpossible"},
                        {kErreurUdpNomSansAdresse, "EConversionPortImpossible"},
                        {10013, "EErreurReseau"}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Classe);
        Possede<TCommunicationUdpServeur> serveur(Creer<TCommunicationUdpServeur>(Services));
        serveur->SurActivation = [&](TCommunicationIp&) { ADD_FAILURE() << "activé"; };
        Sockets.ErreurLiaisonUdp = c.Code;
        try {
            serveur->Activer();
            ADD_FAILURE() << "rien n'a été levé";
        } catch (const EExceptionReseau& e) {
            EXPECT_EQ(QString(e.ClassName()), c.Classe);
        }
        // A failed bind never fires the activation callback and leaves the transport inactive; the
        // code is reset so that later transports can bind.
        EXPECT_FALSE(serveur->EstActif());
        Sockets.ErreurLiaisonUdp = 0;
    }
}

}  // namespace
