// Writing frames on a link: in pieces, behind the queue, within the cap.

#include "EssaiTcp.h"

namespace {

struct EcritureTcp : EssaiServeur {
    TSocketEssai* Socket = nullptr;
    TConnexionTcp* Lien = nullptr;

    void SetUp() override {
        EssaiServeur::SetUp();
        Socket = Accepter(10);
        Socket->Ecrits.clear();
        Socket->Envois.clear();
        Socket->AvantSuite.clear();
    }
    // A frame of `taille` bytes handed to the router, as the codec hands it.
    void Ecrire(qsizetype taille, char octet = 'x', qint32 ident = 1) {
        static_cast<IHoteCodec&>(*Serveur).EnvoyerTrameTransport({ident, GE_Unique}, QByteArray(taille, octet));
    }
};

TEST_F(EcritureTcp, AFrameIsWrittenInPiecesOfAtMost1024Bytes) {
    Ecrire(5000);
    EXPECT_EQ(Socket->Envois, (QList<qint64>{1024, 1024, 1024, 1024, 904}));
    // The system may hold every piece but the last, which sends them all.
    EXPECT_EQ(Socket->AvantSuite, (QList<bool>{true, true, true, true, false}));
    EXPECT_EQ(Socket->Ecrits, QByteArray(5000, 'x'));
}

TEST_F(EcritureTcp, WhatTheSocketDoesNotTakeIsQueuedAndWrittenWhenItHasRoom) {
    Socket->Prises = {1024, 300};
    Ecrire(5000);
    EXPECT_EQ(Socket->Envois, (QList<qint64>{1024, 1024}));
    EXPECT_EQ(Socket->Ecrits.size(), 1324);
    // A frame sent meanwhile waits behind the queued bytes.
    Socket->Prises = {0};
    Ecrire(10, 'y');
    EXPECT_EQ(Socket->Ecrits.size(), 1324);
    Socket->Ecouler();
    EXPECT_EQ(Socket->Ecrits, QByteArray(5000, 'x') + QByteArray(10, 'y'));
    // The queue's last write lets go what the frame's first pieces left held.
    EXPECT_FALSE(Socket->AvantSuite.last());
    EXPECT_FALSE(Socket->FermeParProprietaire);
}

TEST_F(EcritureTcp, TooManyUnsentBytesCountingTheSocketsOwnCutTheLink) {
    Serveur->OctetsNonEnvoyesMax = 100000;
    Socket->Capacite = 99900;
    Ecrire(99900);
    EXPECT_FALSE(Socket->FermeParProprietaire);
    Ecrire(200);
    EXPECT_TRUE(Socket->FermeParProprietaire);
}

TEST_F(EcritureTcp, AWriteErrorInTheMiddleOfAFrameCutsTheLink) {
    Socket->Prises = {1024, -1};
    Ecrire(5000);
    EXPECT_TRUE(Socket->FermeParProprietaire);
    // One before any byte of the frame leaves the link as it is.
    TSocketEssai* autre = Accepter(11);
    autre->Prises = {-1};
    Ecrire(10, 'z', 2);
    EXPECT_FALSE(autre->FermeParProprietaire);
}

TEST_F(EcritureTcp, AWriteErrorWhileTheQueueIsWrittenCutsTheLink) {
    Socket->Prises = {1024, 300};
    Ecrire(5000);
    EXPECT_FALSE(Socket->FermeParProprietaire);
    Socket->Prises = {-1};
    Socket->Ecouler();
    EXPECT_TRUE(Socket->FermeParProprietaire);
}

}  // namespace
