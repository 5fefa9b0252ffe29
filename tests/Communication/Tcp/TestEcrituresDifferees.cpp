// Small frames written while received frames are processed leave when the
// pass ends, in full pieces, whichever transport they are for.

#include "EssaiTcp.h"

#include "Communication/Messages/CorpsOrdreReseau.h"

namespace {

struct EcrituresDifferees : EssaiServeur {
    // Each network order received runs this, under its link's ident.
    std::function<void(qint32 ident)> SurOrdre;

    void SetUp() override {
        EssaiServeur::SetUp();
        Serveur->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return true; };
        Serveur->SurOrdreReseau = [this](TCommunicationIp&, const sockaddr_in&,
                                         const TypeCorpsEnvoyerOrdreReseau& requete) {
            SurOrdre(requete.Destination.IdentConnexion);
        };
    }
    static QByteArray OrdrePourPasse(qint32 ident) {
        TypeCorpsEnvoyerOrdreReseau corps;
        corps.Destination = {ident, GE_Unique};
        corps.NomClasse = QStringLiteral("TOrdre");
        return corps.Ecrire();
    }
    // `nombre` network orders arrive in one read and are processed.
    void Arriver(TSocketEssai& socket, qint32 ident, int nombre) {
        QByteArray lot;
        for (int i = 0; i < nombre; ++i) lot += Pair.Trame(ident, CM_ENVOYER_OrdreReseau, OrdrePourPasse(ident));
        socket.Arriver(lot);
        Executer();
    }
    // Frame bytes handed to a transport's router, as its codec hands them.
    static void Ecrire(TCommunicationTcpServeur& transport, qint32 ident, const QByteArray& trame) {
        static_cast<IHoteCodec&>(transport).EnvoyerTrameTransport({ident, GE_Unique}, trame);
    }
};

TEST_F(EcrituresDifferees, FramesWrittenDuringAPassLeaveAtItsEndInFullPiecesUnlessLargeOrPilingUp) {
    const struct {
        int Ordres;
        qsizetype Taille;  // of each frame written back
        qsizetype EcritsPendant;  // bytes written before the pass ends
        QList<qint64> Envois;
        qsizetype Rafales;  // writes whose last piece lets the system send
    } cas[] = {
        {1, 200, 0, {200}, 1},
        {10, 200, 0, {1024, 976}, 1},
        {6, 1023, 0, {1024, 1024, 1024, 1024, 1024, 1018}, 1},
        // A frame of one piece or more goes at once, as outside a pass.
        {3, 1024, 3072, {1024, 1024, 1024}, 3},
        // Past one pass's worth gathered, the queue goes, then the frame.
        {40, 500, 17000, QList<qint64>(16, 1024) + QList<qint64>{116, 500, 1024, 1024, 952}, 3},
    };
    quint8 adresse = 10;
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Ordres << " x " << c.Taille);
        TSocketEssai* socket = Accepter(adresse);
        socket->Ecrits.clear();
        socket->Envois.clear();
        socket->AvantSuite.clear();
        const qint32 ident = adresse - 9;
        QByteArray attendus;
        qsizetype ecritsPendant = -1;
        SurOrdre = [&](qint32 source) {
            const QByteArray trame(c.Taille, char('a' + attendus.size() / c.Taille % 26));
            attendus += trame;
            Ecrire(*Serveur, source, trame);
            ecritsPendant = socket->Ecrits.size();
        };
        Arriver(*socket, ident, c.Ordres);
        EXPECT_EQ(ecritsPendant, c.EcritsPendant);
        EXPECT_EQ(socket->Ecrits, attendus);
        EXPECT_EQ(socket->Envois, c.Envois);
        EXPECT_EQ(socket->AvantSuite.count(false), c.Rafales);
        EXPECT_FALSE(socket->AvantSuite.last());
        ++adresse;
    }
}

TEST_F(EcrituresDifferees, FramesForAnotherTransportsLinkWaitForTheEndOfThePass) {
    // A relay's halves: what one pass receives is written on the other.
    Possede<TCommunicationTcpServeur> autre(Creer<TCommunicationTcpServeur>(Services));
    autre->BlackListage = &BlackListage;
    ASSERT_TRUE(autre->Activer());
    TSocketEssai* amont = Sockets.DernierServeur()->Accepter(AdresseEssai(20));
    TSocketEssai* source = Sockets.Serveurs().front()->Accepter(AdresseEssai(21));
    Executer();
    amont->Ecrits.clear();
    amont->Envois.clear();
    qsizetype ecritsPendant = -1;
    SurOrdre = [&](qint32) {
        Ecrire(*autre, 1, QByteArray(300, 'u'));
        ecritsPendant = amont->Ecrits.size();
    };
    Arriver(*source, 1, 3);
    EXPECT_EQ(ecritsPendant, 0);
    EXPECT_EQ(amont->Ecrits, QByteArray(900, 'u'));
    EXPECT_EQ(amont->Envois, (QList<qint64>{900}));
    // A transport that goes during the pass takes its gathered frames along.
    SurOrdre = [&](qint32) {
        Ecrire(*autre, 1, QByteArray(10, 'v'));
        autre.reset();
    };
    Arriver(*source, 1, 1);
    EXPECT_FALSE(source->FermeParProprietaire);
}

TEST_F(EcrituresDifferees, AWaitInsideAHandlerSeesTheFramesLeaveAndAClosingLinkWritesThemFirst) {
    TSocketEssai* socket = Accepter(30);
    Pair.Lire(*socket);
    QList<quint32> vusPendantAttente;
    SurOrdre = [&](qint32 ident) {
        Serveur->EnvoyerMessageReseau(Serveur->DestinationUnique(ident), "message");
        // A nested wait runs the event loop.
        Minuteurs.Executer();
        vusPendantAttente = Pair.Ordres(*socket);
        Serveur->DeconnecterClientParIdent(ident, MDA_DeconnexionParAdministrateur, TDateTime());
    };
    Envoyer(*socket, 1, CM_ENVOYER_OrdreReseau, OrdrePourPasse(1));
    EXPECT_EQ(vusPendantAttente, QList<quint32>{CM_ENVOYER_MESSAGE});
    // The disconnection message, gathered too, leaves before the close.
    EXPECT_EQ(Pair.Ordres(*socket), QList<quint32>{CM_DECONNEXION});
    EXPECT_TRUE(socket->FermeParProprietaire);
}

}  // namespace
