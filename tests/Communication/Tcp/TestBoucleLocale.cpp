// A client and a server over real sockets on 127.0.0.1, every wait bounded.

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsOrdreReseau.h"

#include "EssaiTcp.h"

#include "Communication/ApplicationEssai.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QDir>

#include <algorithm>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

constexpr qint64 kAttenteMax = 10000;

// Each test starts with a server on a port the system picks and a client connected to it over
// 127.0.0.1. SetUp returns only once the client holds its ident and the server's host record.
// TearDown destroys both ends before the application.
struct BoucleLocale : ::testing::Test {
    std::unique_ptr<QCoreApplication> Application;
    TJournauxEnregistres Journaux;
    TServicesTransport Services;
    IFabriqueMinuteurs& Minuteurs = FabriqueMinuteursSysteme();
    TClassBlackListageClientServeur BlackListage;
    Possede<TCommunicationTcpServeur> Serveur;
    Possede<TCommunicationTcpClient> Client;
    // The ident the server gave this client, read once the host record has come. The first test
    // expects 1.
    qint32 Ident = 0;
    // Set by the client's host-record callback. SetUp waits on it, so no test starts before the
    // link is fully set up.
    bool HostRecu = false;

    void SetUp() override {
        // The application must exist before any socket or timer is created, because they run on
        // its event loop.
        Application = ApplicationEssai();
        BlackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 1000000);
        BlackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotMachine, 1000000);
        Serveur.reset(Creer<TCommunicationTcpServeur>(Services));
        Serveur->BlackListage = &BlackListage;
        Serveur->AdresseLocale = QStringLiteral("127.0.0.1");
        // Port "0" lets the system choose a free port. PortEcoute then reports it, and the client
        // is pointed at it below.
        Serveur->PortLocal = QStringLiteral("0");
        // The owner's part: the new connection learns its ident.
        Serveur->SurIdentConnexion = [this](TCommunicationTcp&, qint32 demandeur, qint32 attribue) {
            // Only a connection that asked with ident 0 is answered, and the answer is addressed
            // to the ident it was just given.
            if (demandeur == 0) Serveur->EnvoyerIdentConnexion(attribue, 0, attribue);
        };
        // Every network order is allowed, so SurOrdreReseau sees each order the tests send.
        Serveur->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return true; };
        ASSERT_TRUE(Serveur->Activer());
        ASSERT_NE(Serveur->PortEcoute(), 0);
        Client.reset(Creer<TCommunicationTcpClient>(Services));
        Client->AdresseServeur = QStringLiteral("127.0.0.1");
        Client->PortServeur = QString::number(Serveur->PortEcoute());
        Client->SurRemplirHostClient = [](TCommunicationIp&, qint32, TypeEnvoiHostClient& host) {
            // GenreClient is checked against this value once the server has stored the record.
            host.Genre = GP_Client;
            host.Host = TypeChaineCourte31Ansi(QStringLiteral("poste"));
        };
        Client->SurReceptionHostServeur = [this](TCommunicationIp&, qint32, const sockaddr_in&,
                                                 const TypeEnvoiHostServeur&) { return HostRecu = true; };
        ASSERT_TRUE(Client->Activer());
        ASSERT_TRUE(Attendre([&] { return HostRecu; }));
        Ident = Client->IdentConnexionPropre();
    }
    void TearDown() override {
        Client.reset();
        Serveur.reset();
        // The sockets go from the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The application goes last, after the deferred deletions above have run on its loop.
        Application.reset();
    }
    // Runs the system timers' wait until the condition holds or kAttenteMax passes. Callers treat
    // false as a timeout.
    bool Attendre(const std::function<bool()>& condition) { return Minuteurs.AttendreQue(condition, kAttenteMax); }

    // Orders each way, all written before either side reads; their numbers
    // and bodies (that do not compress) come back whole and in order.
    void Echanger(qint32 nombre = 1000) {
        QList<qint32> recusServeur;
        QList<qint32> recusClient;
        qint32 corpsAlteres = 0;
        Serveur->SurOrdreReseau = [&](TCommunicationIp&, const sockaddr_in&,
                                      const TypeCorpsEnvoyerOrdreReseau& requete) {
            // Orders whose destination ident is not this client's are ignored and not counted.
            if (requete.Destination.IdentConnexion != Ident) return;
            // AutorisationsSpeciales carries the frame's number, and the body is checked against
            // Corps of that same number.
            const qint32 numero = requete.AutorisationsSpeciales;
            recusServeur << numero;
            if (requete.Ordre != Corps(numero)) ++corpsAlteres;
        };
        Client->SurReponseOrdreReseau = [&](const TypeInfosEchange&, const QString& nom, QByteArrayView corps) {
            // The reply's name carries the number as decimal text, from QString::number(i) below.
            recusClient << nom.toInt();
            if (corps != Corps(nom.toInt())) ++corpsAlteres;
        };
        QList<qint32> attendus;
        for (qint32 i = 0; i < nombre; ++i) {
            attendus << i;
            const QByteArray corps = Corps(i);
            TypeCorpsEnvoyerOrdreReseau requete;
            requete.Destination = Client->DestinationUnique(0);
            requete.NomClasse = QStringLiteral("TOrdreEssai");
            requete.AutorisationsSpeciales = i;
            requete.Ordre = corps;
            Client->EnvoyerOrdreReseau(requete);
            Serveur->RepondreOrdreReseau(Serveur->DestinationUnique(Ident), QString::number(i), Corps(i));
        }
        // The received lists are compared whole with 0..nombre-1. A frame lost, doubled or swapped
        // fails even when the counts match.
        ASSERT_TRUE(Attendre([&] { return recusServeur.size() == nombre && recusClient.size() == nombre; }));
        EXPECT_EQ(recusServeur, attendus);
        EXPECT_EQ(recusClient, attendus);
        EXPECT_EQ(corpsAlteres, 0);
    }
    static QByteArray Corps(qint32 i) {
        // The length is i % 300, so frames 0, 300, 600… are empty and the mean length is 149.5
        // bytes. For 8,000 frames that gives about 1.2 MB each way.
        QByteArray corps(i % 300, Qt::Uninitialized);
        // The seed mixes i first, so neighbouring numbers give unrelated bytes. Only the
        // generator's top byte is kept, because its low bits repeat quickly.
        quint32 graine = quint32(i) * 2654435761u + 1;
        for (char& octet : corps) {
            graine = graine * 1103515245u + 12345u;
            octet = char(graine >> 24);
        }
        return corps;
    }
};

TEST_F(BoucleLocale, IdentAndHostRecordsThenAThousandFramesEachWayInBothFormats) {
    // It is the first connection this server has taken.
    EXPECT_EQ(Ident, 1);
    TypeClientIP client;
    quint32 numero = 0;
    ASSERT_TRUE(Serveur->LireClient(Ident, numero, client));
    EXPECT_EQ(client.GenreClient, GP_Client);
    Echanger();
    // Enciphered both ways under one key.
    ChiffrerInfosFluxDonnees(Client->InfosFluxDonnees, QStringLiteral("cle de session"));
    // The server's stored record for this client gets the same key as the client's own flow info.
    // EcrireClient then applies it, so the second Echanger runs enciphered.
    ChiffrerInfosFluxDonnees(client.InfosFluxDonnees, QStringLiteral("cle de session"));
    Serveur->EcrireClient(numero, client, false);
    Echanger();
}

// Every connected TCP socket of this process on 127.0.0.1, with whether it
// sends without delay.
std::vector<bool> SocketsConnectesSansDelai() {
    std::vector<bool> sansDelai;
    // Each entry's name is a descriptor number. System is needed because the links to sockets
    // point to no real file.
    for (const QString& nom : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const int fd = nom.toInt();
        int type = 0, ecoute = 0, option = 0;
        socklen_t taille = sizeof type;
        sockaddr_in adresse{};
        socklen_t tailleAdresse = sizeof adresse;
        // Descriptors that are not stream sockets, including the directory being listed, fail here
        // or are skipped.
        if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &taille) != 0 || type != SOCK_STREAM) continue;
        taille = sizeof ecoute;
        // Listening sockets are left out: only connected ends carry frames.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &ecoute, &taille) != 0 || ecoute) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&adresse), &tailleAdresse) != 0 || adresse.sin_family != AF_INET)
            continue;
        taille = sizeof option;
        // A failed read of TCP_NODELAY counts as a delaying socket, so it fails the test.
        sansDelai.push_back(getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &option, &taille) == 0 && option != 0);
    }
    return sansDelai;
}

TEST_F(BoucleLocale, BothEndsSendEachFrameWithoutWaitingForAnAcknowledgement) {
    // The client's socket, which connected out, and the one the server
    // accepted (a former test's may still be closing).
    const std::vector<bool> sansDelai = SocketsConnectesSansDelai();
    EXPECT_GE(sansDelai.size(), 2u);
    EXPECT_EQ(std::count(sansDelai.begin(), sansDelai.end(), false), 0);
}

TEST_F(BoucleLocale, ABurstBeyondTheSystemsBuffersArrivesWholeAndInOrderBothWays) {
    // About 1.2 MB each way, written at once: beyond what the system takes
    // before either side reads, the rest waits in Qt's and our queues.
    Echanger(8000);
}

TEST_F(BoucleLocale, AClientThatLeavesIsRemovedAndTheEventsFireOnce) {
    int deconnectes = 0;
    int deconnexions = 0;
    TypeModeDeconnexionApplicatif cause = MDA_Aucun;
    Serveur->SurClientDeconnecte = [&](qint32, qint32) { ++deconnectes; };
    Serveur->SurDeconnexion = [&](TCommunicationTcp&, qint32, qint32) { ++deconnexions; };
    Serveur->OnDeconnexionApplicatif = [&](TCommunicationTcp&, qint32, TypeModeDeconnexionApplicatif c, TDateTime) {
        cause = c;
    };
    // The server must learn the silent cause and report each of its events exactly once.
    ASSERT_TRUE(Client->Desactiver(MDA_Silencieux));
    ASSERT_TRUE(Attendre([&] { return Serveur->ClientsConnectes().NombreArticles() == 0; }));
    Minuteurs.AttendreQue([] { return false; }, 300);  // nothing more comes
    EXPECT_EQ(cause, MDA_Silencieux);
    EXPECT_EQ(deconnectes, 1);
    EXPECT_EQ(deconnexions, 1);
}

TEST_F(BoucleLocale, AClientCutByTheServerIsToldWhyAndEndsOnce) {
    int deconnexions = 0;
    TypeModeDeconnexionApplicatif cause = MDA_Aucun;
    Client->SurDeconnexion = [&](TCommunicationTcp&, qint32, qint32) { ++deconnexions; };
    Client->OnDeconnexionApplicatif = [&](TCommunicationTcp&, qint32, TypeModeDeconnexionApplicatif c, TDateTime) {
        cause = c;
    };
    Serveur->DeconnecterClientParIdent(Ident, MDA_DeconnexionParAdministrateur, TDateTime());
    // Both sides are awaited: the client going inactive, and the server dropping its record.
    ASSERT_TRUE(Attendre([&] { return !Client->EstActif(); }));
    ASSERT_TRUE(Attendre([&] { return Serveur->ClientsConnectes().NombreArticles() == 0; }));
    EXPECT_EQ(cause, MDA_DeconnexionParAdministrateur);
    EXPECT_EQ(deconnexions, 1);
}

TEST_F(BoucleLocale, ASocketMayBeDestroyedInsideItsErrorCallback) {
    quint16 port = 0;
    {
        // The server is closed when the block ends, so connecting to its port is refused and the
        // socket's error callback fires.
        QTcpServer ferme;  // a port nobody listens on any more
        ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost, 0));
        port = ferme.serverPort();
    }
    std::unique_ptr<ISocketTcp> socket = FabriqueSocketsSysteme().CreerSocketTcp();
    bool erreur = false;
    TEvenementsSocket evenements;
    evenements.Erreur = [&](TypeErreurSocket, qint32) {
        erreur = true;
        // The socket is destroyed within its own callback. The test passes if nothing touches it
        // afterwards and the pointer is left empty.
        socket.reset();
    };
    socket->DefinirEvenements(std::move(evenements));
    socket->Connecter(QStringLiteral("127.0.0.1"), port);
    EXPECT_TRUE(Attendre([&] { return erreur; }));
    EXPECT_FALSE(socket);
}

// The bytes a socket took, written in blocks until it takes no more: what
// the system holds for it.
QByteArray RemplirSocket(ISocketTcp& socket) {
    QByteArray pris;
    // Each byte depends on the block's rank and its position modulo 251. For example, byte 0 is 0
    // in block 0 and 131 in block 1, so a shifted or repeated block changes the bytes compared.
    for (qint64 rang = 0;; ++rang) {
        QByteArray bloc(64 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < bloc.size(); ++i) bloc[i] = char((rang * 131 + i) % 251);
        const qint64 n = socket.Envoyer(bloc.constData(), bloc.size());
        if (n > 0) pris += bloc.first(n);
        // A partial write, zero or a failure ends the filling. Only bytes actually taken are kept.
        if (n < bloc.size()) return pris;
    }
}

TEST_F(BoucleLocale, WhatAClosingSocketTookReachesThePeerWholeThoughTheSocketIsDestroyedAtOnce) {
    // A peer that reads nothing until the socket is gone. Closing a socket
    // whose input is unread resets the link, which drops what the system
    // still holds for the peer.
    const struct {
        const char* nom;
        bool fermer;
        bool entreeNonLue;
    } cas[] = {
        {"closed, then destroyed", true, false},
        {"closed over unread input, then destroyed", true, true},
        {"destroyed connected, over unread input", false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTcpServer ecoute;
        ASSERT_TRUE(ecoute.listen(QHostAddress::LocalHost, 0));
        // The baseline lets the later check wait for this case's own background close only.
        const qint32 fermetures = FermeturesSocketsEnCours();  // a former test's may still be under way
        std::unique_ptr<ISocketTcp> socket = FabriqueSocketsSysteme().CreerSocketTcp();
        bool connecte = false;
        bool ferme = false;
        TEvenementsSocket evenements;
        evenements.Connecte = [&] { connecte = true; };
        evenements.Ferme = [&] { ferme = true; };
        socket->DefinirEvenements(std::move(evenements));
        socket->Connecter(QStringLiteral("127.0.0.1"), ecoute.serverPort());
        ASSERT_TRUE(Attendre([&] { return connecte && ecoute.hasPendingConnections(); }));
        const std::unique_ptr<QTcpSocket> pair(ecoute.nextPendingConnection());
        // A one-byte read buffer keeps Qt from draining the system's buffer, so the socket's sends
        // back up and RemplirSocket stops.
        pair->setReadBufferSize(1);
        if (c.entreeNonLue) {
            // Unread input is the case where a close resets the link. The wait makes sure all 256
            // KiB reached the system before filling begins.
            pair->write(QByteArray(256 * 1024, 'e'));
            ASSERT_TRUE(Attendre([&] { return pair->bytesToWrite() == 0; }));
        }
        const QByteArray pris = RemplirSocket(*socket);
        ASSERT_GT(pris.size(), 0);
        if (c.fermer) socket->Fermer();
        socket.reset();
        // The peer reads now, to the end of the stream.
        pair->setReadBufferSize(0);
        QByteArray recus;
        const bool fin = Attendre([&] {
            // Reading on every poll keeps the receive window open until the stream ends. The
            // readAll after the loop catches any bytes left at the end.
            recus += pair->readAll();
            return pair->state() == QAbstractSocket::UnconnectedState;
        });
        recus += pair->readAll();
        EXPECT_TRUE(fin);
        EXPECT_EQ(recus.size(), pris.size());
        EXPECT_TRUE(recus == pris);
        // The close the socket left running in the background must finish within the bound.
        EXPECT_TRUE(Attendre([&] { return FermeturesSocketsEnCours() <= fermetures; }));
        EXPECT_FALSE(ferme);  // its owner went first
    }
}

TEST_F(BoucleLocale, ALinkHasBytesToWriteOutUntilItsPeerHasReadThemAll) {
    // What a stopping program waits for before it closes its sockets.
    QByteArray corps(8 * 1024 * 1024, Qt::Uninitialized);  // that does not compress
    quint32 graine = 1;
    for (char& octet : corps) {
        graine = graine * 1103515245u + 12345u;
        octet = char(graine >> 24);
    }
    QByteArray recu;
    Client->SurReponseOrdreReseau = [&](const TypeInfosEchange&, const QString&, QByteArrayView c) { recu = c.toByteArray(); };
    EXPECT_FALSE(Serveur->EmissionEnCours());
    Serveur->RepondreOrdreReseau(Serveur->DestinationUnique(Ident), QStringLiteral("TOrdreEssai"), corps);
    EXPECT_TRUE(Serveur->EmissionEnCours());
    ASSERT_TRUE(Attendre([&] { return !Serveur->EmissionEnCours(); }));
    EXPECT_TRUE(Attendre([&] { return recu.size() == corps.size(); }));
    // Only the server sent, so once the body has arrived the client has nothing left to write.
    EXPECT_FALSE(Client->EmissionEnCours());
}

}  // namespace
