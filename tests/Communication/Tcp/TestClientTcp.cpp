/*
 * Drives the TCP client against a fake socket, fake timers and a fake clock. The fixture
 * configures a server address and port, activates the client and keeps the socket it opens. Tests
 * then complete the connection, feed frames built by `Pair` into that socket, advance or run the
 * timers, and read back through `Pair` what the client wrote. They cover the ident exchange,
 * keep-alives, identification positions, connect errors, synchronous waits on a link carrying
 * other clients' answers, disconnections, cut or malformed frames, and listen mode. A socket
 * exists only after `Activer`, and `Connecter` must come before anything is expected to leave.
 */
#include "Communication/Adresses/TextesTransport.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsIdentification.h"
#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Messages/CorpsTraitementLong.h"
#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Plateforme/Rtl/Format.h"

#include "EssaiTcp.h"
#include "ServiceEnPlace.h"

#include <set>

namespace {

struct ClientTcp : EssaiTransport {
    // Built on the fixture's clock; `UiEnPlace`, declared after it, is constructed with `Ui`
    // already made and publishes it under the user-interface IID.
    Ref<TServicesInterfaceUtilisateurSansEcran> Ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    Possede<TCommunicationTcpClient> Client{Creer<TCommunicationTcpClient>(Services)};
    TSocketEssai* Socket = nullptr;

    const TServiceEnPlace UiEnPlace{IServicesInterfaceUtilisateur::IID, Ui.get()};

    void SetUp() override {
        // The blanks around the address are deliberate: the host requested must come out trimmed,
        // while error messages quote the address as entered.
        Client->AdresseServeur = QStringLiteral(" 10.0.0.1 ");
        Client->PortServeur = QStringLiteral("49600");
        ASSERT_TRUE(Client->Activer());
        // `Activer` opens the connection attempt, so the socket it made is the factory's most
        // recent one.
        Socket = Sockets.DernierSocket();
        ASSERT_TRUE(Socket);
    }
    void TearDown() override {
        // The client goes first, then the loop runs, so whatever its destruction leaves pending is
        // handled while the fake sockets and timers still exist.
        Client.reset();
        Executer();
    }
    void Connecter() {
        Socket->ReussirConnexion();
        Executer();
    }
    // One frame from the server with the given ident and order, then the timers run so the client
    // processes it.
    void Recevoir(qint32 ident, quint32 ordreId, const QByteArray& corps = {}) {
        Socket->Arriver(Pair.Trame(ident, ordreId, corps));
        Minuteurs.Executer();
    }
    // Body of an ident message: `demandeur` is the ident asking, `attribue` the one given; the
    // client keeps `attribue` as its own.
    static QByteArray IdentConnexion(qint32 demandeur, qint32 attribue) {
        TypeCorpsEnvoyerIdentConnexion corps;
        corps.IdentDemandeur = demandeur;
        corps.IdentAttribue = attribue;
        return corps.Ecrire();
    }
};

TEST_F(ClientTcp, ConnectsToTheServersAddressWithoutBlanks) {
    EXPECT_EQ(Socket->HoteDemande, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(Socket->PortDemande, 49600);
    int connexions = 0;
    Client->SurConnexion = [&](TCommunicationTcp&, qint32, qint32) { ++connexions; };
    Connecter();
    EXPECT_TRUE(Client->Connecte());
    EXPECT_EQ(connexions, 1);
}

TEST_F(ClientTcp, TheIdentGivenIsKeptAndAnsweredWithTheHostRecordOnce) {
    Connecter();
    Recevoir(7, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(0, 7));
    EXPECT_EQ(Client->IdentConnexionPropre(), 7);
    // The same ident again must not trigger a second host record, hence exactly one frame written
    // below.
    Recevoir(7, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(0, 7));  // repeated
    const QList<TypeMessageTraite> envoyes = Pair.Lire(*Socket);
    ASSERT_EQ(envoyes.size(), 1);
    EXPECT_EQ(envoyes[0].OrdreId, CM_ENVOYER_HOST);
    EXPECT_EQ(envoyes[0].Corps.size(), 305);
    EXPECT_EQ(qint32(envoyes[0].Infos.IdentConnexion), 7);
}

TEST_F(ClientTcp, AKeepAliveLeavesAfterSixtySecondsWithoutTraffic) {
    Client->SetKeepAlive(true);
    Connecter();
    // Nothing may leave 1 ms short of sixty seconds.
    Minuteurs.Avancer(59999);
    EXPECT_TRUE(Pair.Lire(*Socket).isEmpty());
    Client->EnvoyerOrdre(Client->DestinationParDefaut(), CM_DEMANDER_HOST);  // postpones it
    // The order sent above restarts the count, so 59999 ms later only that order has left and the
    // keep-alive follows 1 ms after.
    Minuteurs.Avancer(59999);
    EXPECT_EQ(Pair.Ordres(*Socket), QList<quint32>{CM_DEMANDER_HOST});
    Minuteurs.Avancer(1);
    EXPECT_EQ(Pair.Ordres(*Socket), QList<quint32>{CM_KEEP_ALIVE});
    // Then one every sixty seconds while nothing else leaves.
    Minuteurs.Avancer(59999);
    EXPECT_TRUE(Pair.Lire(*Socket).isEmpty());
    Minuteurs.Avancer(1);
    EXPECT_EQ(Pair.Ordres(*Socket), QList<quint32>{CM_KEEP_ALIVE});
    // Switched off, none leaves any more.
    Client->SetKeepAlive(false);
    Minuteurs.Avancer(120000);
    EXPECT_TRUE(Pair.Lire(*Socket).isEmpty());
}

TEST_F(ClientTcp, IdentificationPositionsAreDistinctAndScatterTheChallenge) {
    Connecter();
    TypeLoginCrypte login;
    CrypterChaine(QStringLiteral("DUPONT"), &login, sizeof login);
    for (int essai = 0; essai < 20; ++essai) {
        Client->EnvoyerIdentification(0, 1, login, login);
        std::set<int> positions;
        // Only the low five bits count as a position in the 32-byte block, so 16 distinct values
        // are required on every attempt.
        for (const quint8 p : Client->PositionsIdentification()) positions.insert(p & 0x1F);
        EXPECT_EQ(positions.size(), 16u);
    }
    const QList<TypeMessageTraite> envoyes = Pair.Lire(*Socket);
    ASSERT_EQ(envoyes.size(), 20);
    const TypeCorpsDemanderIdentification corps = TypeCorpsDemanderIdentification::Lire(envoyes.last().Corps);
    EXPECT_EQ(corps.ModeLogin, 1);
    // The envelope, deciphered with the login as both keys, holds the 16 raw position bytes, high
    // bits included.
    const QByteArray clair = TChiffreurClientServeur(login, login).Dechiffrer(corps.Enveloppe);
    EXPECT_EQ(clair, QByteArray(reinterpret_cast<const char*>(Client->PositionsIdentification().data()), 16));
    std::array<quint8, 16> defi{};
    for (size_t i = 0; i < 16; ++i) defi[i] = quint8(100 + i);
    const std::array<quint8, 32> bloc = Client->DisperserOctets(defi);
    // Challenge byte i must land at the block index given by position i's low five bits, e.g.
    // defi[0] = 100 at index `positions[0] & 0x1F`.
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(bloc[Client->PositionsIdentification()[i] & 0x1F], defi[i]);
}

TEST_F(ClientTcp, AConnectErrorShowsOneSelfClosingMessageAndEndsTheLink) {
    Socket->EchouerConnexion();
    Executer();
    EXPECT_FALSE(Client->EstActif());
    EXPECT_EQ(Ui->NombreMessages(), 1);
    EXPECT_EQ(Ui->DernierMessage(),
              Format(Type_CommIp_RS_ErreurReseauFormat.Texte(), {QStringLiteral("Connexion impossible"),
                                                                 QStringLiteral(" 10.0.0.1 ")}) +
                  u'\n' + Type_CommIp_RS_VerifierParametresCommunication.Texte());
    // A second failure while the first message is up shows nothing more.
    ASSERT_TRUE(Client->Activer());
    Sockets.DernierSocket()->EchouerConnexion();
    Executer();
    EXPECT_EQ(Ui->NombreMessages(), 1);
}

TEST_F(ClientTcp, ASynchronousSendEndsWithTheAnswerOrItsTimeOut) {
    Connecter();
    // The server answers 10 ms after the request.
    auto reponse = Minuteurs.CreerMinuteur(
        [&] {
            TypeCorpsRepondreOrdreUtil corps;
            corps.Code = 3;
            corps.Valeur = 42;
            Socket->Arriver(Pair.Trame(0, CM_REPONDRE_ORDRE_UTIL, corps.Ecrire()));
        },
        true);
    // The answer timer fires at 10 ms inside the synchronous wait, which advances the fake clock,
    // so the call returns true with the code and value stored.
    reponse->Demarrer(10);
    EXPECT_TRUE(Client->EnvoyerOrdreSynchrone(Client->DestinationParDefaut(), CM_DEMANDER_HOST, {}, 1000));
    EXPECT_EQ(Client->CodeReponseOrdreUtil, 3);
    EXPECT_EQ(Client->ValeurReponseOrdreUtil, 42u);
    // A silent server: the wait ends after its time-out, without an answer.
    const qint64 debut = Horloge.Monotone();
    EXPECT_FALSE(Client->EnvoyerOrdreSynchrone(Client->DestinationParDefaut(), CM_DEMANDER_HOST, {}, 1000));
    // With no answer the wait moves the clock by exactly its 1000 ms time-out.
    EXPECT_EQ(Horloge.Monotone() - debut, 1000);
    EXPECT_TRUE(Client->AttenteTerminee());
}

// On an intermediary's link the answers to its clients' orders arrive while
// it waits for its own: only the answer to its request ends the wait.
TEST_F(ClientTcp, OnlyTheAnswerToItsOwnRequestEndsASynchronousWait) {
    Connecter();
    Recevoir(7, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(0, 7));
    QList<std::pair<qint32, quint32>> transmises;
    Client->SurReponseOrdreUtil = [&](qint32 ident, quint8, quint32 valeur) { transmises.append({ident, valeur}); };
    auto util = [](quint32 valeur) {
        TypeCorpsRepondreOrdreUtil corps;
        corps.Code = 1;
        corps.Valeur = valeur;
        return corps.Ecrire();
    };
    auto traitementLong = [](quint8 accorde) {
        TypeCorpsRepondreTraitementLong corps;
        corps.Accorde = accorde;
        return corps.Ecrire();
    };
    struct TReponse {
        qint32 Ident;
        quint32 OrdreId;
        QByteArray Corps;
    };
    // Each case sends `Requete` under ident 7 while answers arrive at 10, 20… ms; ident 9 stands
    // for a child link. The call returns true only when `Fin` is under 1000.
    struct Cas {
        const char* Nom;
        quint32 Requete;
        QList<TReponse> Reponses;  // 10 ms apart
        qint64 Fin;                 // when the wait ends (1000: its time-out)
    };
    const QByteArray demandeLong(403, '\0');
    const Cas cas[] = {
        {"a child's answer, then ours", CM_DEMANDER_HOST,
         {{9, CM_REPONDRE_ORDRE_UTIL, util(90)}, {7, CM_REPONDRE_ORDRE_UTIL, util(70)}}, 20},
        {"only a child's answer", CM_DEMANDER_HOST, {{9, CM_REPONDRE_ORDRE_UTIL, util(91)}}, 1000},
        {"a long-processing answer to a user order", CM_DEMANDER_HOST,
         {{7, CM_REPONDRE_TRAITEMENT_LONG, traitementLong(1)}, {7, CM_REPONDRE_ORDRE_UTIL, util(71)}}, 20},
        {"a user order's answer to a long-processing request", CM_ENVOYER_TRAITEMENT_LONG,
         {{7, CM_REPONDRE_ORDRE_UTIL, util(72)}, {7, CM_REPONDRE_TRAITEMENT_LONG, traitementLong(1)}}, 20},
        {"a child's long-processing answer", CM_ENVOYER_TRAITEMENT_LONG,
         {{9, CM_REPONDRE_TRAITEMENT_LONG, traitementLong(1)}}, 1000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        transmises.clear();
        // Both stored results are reset so each case starts from zero and a value left by an
        // earlier case cannot pass.
        Client->ValeurReponseOrdreUtil = 0;
        Client->TraitementLongAccorde = 0;
        // Kept until the end of the case so the timers are not destroyed before they fire.
        std::vector<std::unique_ptr<IMinuteur>> arrivees;
        for (qsizetype i = 0; i < c.Reponses.size(); ++i) {
            const TReponse r = c.Reponses[i];
            arrivees.push_back(Minuteurs.CreerMinuteur(
                [this, r] { Socket->Arriver(Pair.Trame(r.Ident, r.OrdreId, r.Corps)); }, true));
            arrivees.back()->Demarrer(10 * (i + 1));
        }
        const QByteArray corps = c.Requete == CM_ENVOYER_TRAITEMENT_LONG ? demandeLong : QByteArray();
        const qint64 debut = Horloge.Monotone();
        // For the first case: ident 9's answer at 10 ms does not end the wait, ident 7's at 20 ms
        // does, so the call returns true after 20 ms.
        EXPECT_EQ(Client->EnvoyerOrdreSynchrone(Client->DestinationParDefaut(), c.Requete, corps, 1000), c.Fin < 1000);
        EXPECT_EQ(Horloge.Monotone() - debut, c.Fin);
        Executer();
        // The last answer kept is the link's own; a child's goes on to the owner.
        QList<std::pair<qint32, quint32>> attendues;
        quint32 propre = 0;
        quint8 accorde = 0;
        // Every user-order answer, the link's own included, is forwarded in arrival order; only
        // ident 7's sets the stored value and the grant. For the third case: forwarded {(7,71)},
        // value 71, grant 1.
        for (const TReponse& r : c.Reponses) {
            if (r.OrdreId == CM_REPONDRE_TRAITEMENT_LONG) {
                if (r.Ident == 7) accorde = TypeCorpsRepondreTraitementLong::Lire(r.Corps).Accorde;
                continue;
            }
            const quint32 valeur = TypeCorpsRepondreOrdreUtil::Lire(r.Corps).Valeur;
            attendues.append({r.Ident, valeur});
            if (r.Ident == 7) propre = valeur;
        }
        EXPECT_EQ(transmises, attendues);
        EXPECT_EQ(Client->ValeurReponseOrdreUtil, propre);
        EXPECT_EQ(Client->TraitementLongAccorde, accorde);
    }
}

// Frames behind a disconnection on the link (which stops a processing pass)
// are not left waiting for further bytes: the next may be long in coming.
TEST_F(ClientTcp, FramesBehindAChildsDisconnectionInOneReadAreProcessed) {
    Connecter();
    Recevoir(7, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(0, 7));
    QList<qint32> deconnectes;
    QList<qint32> identsRecus;
    Client->OnDeconnexionApplicatif = [&](TCommunicationTcp&, qint32 ident, TypeModeDeconnexionApplicatif, TDateTime) {
        deconnectes << ident;
    };
    Client->SurIdentConnexionRecue = [&](qint32, qint32 attribue) { identsRecus << attribue; };
    TypeCorpsDeconnexion deconnexion;
    deconnexion.Cause = MDA_Silencieux;
    // Both frames come in one read; the second must be handled in the same `Executer` even though
    // the first is a disconnection.
    Socket->Arriver(Pair.Trame(9, CM_DECONNEXION, deconnexion.Ecrire()) +
                    Pair.Trame(7, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(5, 10)));
    Executer();
    EXPECT_EQ(deconnectes, QList<qint32>{9});
    EXPECT_EQ(identsRecus, QList<qint32>{10});
    EXPECT_TRUE(Client->EstActif());
}

TEST_F(ClientTcp, TheServersClosingDeactivatesTheLinkOnce) {
    Connecter();
    int deconnexions = 0;
    Client->SurDeconnexion = [&](TCommunicationTcp&, qint32, qint32) { ++deconnexions; };
    // The peer closing must deactivate the link and report exactly one disconnection.
    Socket->FermerParPair();
    Executer();
    EXPECT_FALSE(Client->EstActif());
    EXPECT_FALSE(Client->Connecte());
    EXPECT_EQ(deconnexions, 1);
}

}  // namespace

namespace {

TEST_F(ClientTcp, ACutLinkIsDeactivatedEvenWhenTheOwnerRefuses) {
    Connecter();
    Client->SurRequeteDesactivation = [](TCommunicationIp&) { return false; };
    QByteArray message(5000, '\0');
    quint32 alea = 1;
    // High bytes of a linear congruential sequence, so compression cannot shrink the 5000 bytes
    // below one 1024-byte piece.
    for (char& octet : message) octet = char((alea = alea * 1103515245u + 12345u) >> 24);  // not compressible
    // The socket takes the first 1024-byte piece and then fails, leaving a partly written frame.
    Socket->Prises = {1024, -1};  // a frame cut in the middle
    Client->EnvoyerMessageReseau(Client->DestinationUnique(0), message);
    // The link is closed and deactivated although the deactivation request handler returns false.
    EXPECT_TRUE(Socket->FermeParProprietaire);
    EXPECT_FALSE(Client->EstActif());
    Executer();
}

TEST_F(ClientTcp, AMalformedFrameFromTheServerIsDroppedWithoutABlackListingObject) {
    Connecter();
    // Bytes that do not form a valid frame must leave the link active, and the ident exchange that
    // follows must still work.
    Socket->Arriver(QByteArray("\x07\x01\x00\x00\x00\x00", 6));
    Executer();
    EXPECT_TRUE(Client->EstActif());
    Recevoir(7, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(0, 7));
    EXPECT_EQ(Client->IdentConnexionPropre(), 7);
}

// No `SetUp`: nothing is activated, so each test sets the connection mode and ports before calling
// `Activer`.
struct ClientTcpEcoute : EssaiTransport {
    Possede<TCommunicationTcpClient> Client{Creer<TCommunicationTcpClient>(Services)};
};

TEST_F(ClientTcpEcoute, InListenModeTheFirstCallerIsTheLinkAndLaterOnesAreNotTaken) {
    Client->ModeConnexion = 1;
    Client->PortLocal = QStringLiteral("49601");
    int connexions = 0;
    Client->SurConnexion = [&](TCommunicationTcp&, qint32, qint32) { ++connexions; };
    // In this mode `Activer` creates a listener on `PortLocal` rather than a socket to a server.
    ASSERT_TRUE(Client->Activer());
    TServeurEssai* ecoute = Sockets.DernierServeur();
    ASSERT_TRUE(ecoute);
    EXPECT_EQ(ecoute->Port(), 49601);
    TSocketEssai* premier = ecoute->Accepter(AdresseEssai(1));
    TSocketEssai* second = ecoute->Accepter(AdresseEssai(2));
    ASSERT_TRUE(premier);
    EXPECT_TRUE(Client->Connecte());
    EXPECT_EQ(connexions, 1);
    // The second caller may be refused outright or accepted and closed by the client at once;
    // either way it does not become the link.
    if (second) {
        EXPECT_TRUE(second->FermeParProprietaire);
    }
    Client->EnvoyerOrdre(Client->DestinationParDefaut(), CM_DEMANDER_HOST);
    // Orders go to the first caller only.
    EXPECT_EQ(Pair.Ordres(*premier), QList<quint32>{CM_DEMANDER_HOST});
    // Same teardown order as the other fixture: client first, then the loop.
    Client.reset();
    Executer();
}

}  // namespace
