// The server's share of descriptors: one address holds a quarter of those
// the process may hold, logged in or not; near the limit the oldest links
// not logged in make room for newcomers.

#include "EssaiTcp.h"

#include <algorithm>
#include <vector>

namespace {

struct DescripteursServeur : EssaiServeur {
    TServeurEssai& Ecoute() { return *Sockets.DernierServeur(); }
    // A connection from that address: its ident, 0 when refused at once.
    qint32 Arriver(quint8 dernier) {
        const qint32 prochain = Serveur->ProchainIdent();
        TSocketEssai* socket = Ecoute().Accepter(AdresseEssai(dernier, quint16(50000 + Serveur->ProchainIdent())));
        const qint32 ident = socket && !socket->FermeParProprietaire && Serveur->ProchainIdent() != prochain ? prochain : 0;
        Executer();
        return ident;
    }
    bool Present(qint32 ident) {
        quint32 numero = 0;
        TypeClientIP client;
        return Serveur->LireClient(ident, numero, client);
    }
};

TEST_F(DescripteursServeur, OneAddressHoldsAQuarterOfTheDescriptorsLoggedInOrNot) {
    Ecoute().DescripteursMaxEssai = 16;  // a quarter: 4
    std::vector<qint32> idents;
    for (int i = 0; i < 4; ++i) idents.push_back(Arriver(40));
    ASSERT_EQ(std::count(idents.begin(), idents.end(), 0), 0);
    Loguer(idents[0], GP_Client);
    EXPECT_EQ(Arriver(40), 0);
    EXPECT_NE(Arriver(41), 0);  // another address
    // One gone gives its place back.
    quint32 numero = 0;
    TypeClientIP client;
    ASSERT_TRUE(Serveur->LireClient(idents[0], numero, client));
    static_cast<TSocketEssai*>(client.SocketClient)->FermerParPair();
    Executer();
    EXPECT_NE(Arriver(40), 0);
    // Unbounded, no share.
    Ecoute().DescripteursMaxEssai = 0;
    EXPECT_NE(Arriver(40), 0);
}

TEST_F(DescripteursServeur, PastSevenEighthsTheOldestLinkNotLoggedInMakesRoom) {
    Ecoute().DescripteursMaxEssai = 64;  // seven eighths: 56; a quarter: 16
    std::vector<qint32> idents;
    for (quint8 adresse = 0; adresse < 4; ++adresse)
        for (int i = 0; i < 14; ++i) idents.push_back(Arriver(50 + adresse));
    ASSERT_EQ(std::count(idents.begin(), idents.end(), 0), 0);
    // The first logs in: it never gives its place.
    Loguer(idents[0], GP_Client);
    const qint32 nouveau = Arriver(60);
    EXPECT_NE(nouveau, 0);
    Executer();
    EXPECT_TRUE(Present(idents[0]));
    EXPECT_FALSE(Present(idents[1]));
    EXPECT_TRUE(Present(idents[2]));
    // At the listener's reserve, the same: without a link to cut, refused.
    Ecoute().Sature = true;
    EXPECT_NE(Arriver(61), 0);
    Executer();
    EXPECT_FALSE(Present(idents[2]));
    EXPECT_TRUE(Present(idents[3]));
    // Everyone logged in: refused.
    for (qint32 ident = 1; ident < Serveur->ProchainIdent(); ++ident)
        if (Present(ident)) Loguer(ident, GP_Client);
    EXPECT_EQ(Arriver(62), 0);
}

}  // namespace
