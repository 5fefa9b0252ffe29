/*
 * Checks an IP end point's text form, its sockaddr_in, and its binary serialization written then
 * read back, with every cut-short input refused.
 */
#include "Communication/Adresses/PointTerminalIP.h"

#include "Objets/OutilsFlux.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include <gtest/gtest.h>

namespace {

TEST(PointTerminalIP, TextAndSocketAddress) {
    const Possede<TIPEndPoint> point(Creer<TIPEndPoint>(*TIPAddress::Parse(QStringLiteral("10.0.0.1")), 49600));
    EXPECT_EQ(point->ToString(), QStringLiteral("10.0.0.1:49600"));
    const sockaddr_in adresse = point->EnSockAddrIn();
    static_assert(sizeof adresse == 16);
    QByteArray octets(reinterpret_cast<const char*>(&adresse), sizeof adresse);
    EXPECT_EQ(octets, QByteArray::fromHex("0200C1C00A000001") + QByteArray(8, 0));
}

TEST(PointTerminalIP, WrittenAsAddressThenPortInNetworkOrder) {
    // After the class name text come the address octets 0A000001, then the port C1C0, both high
    // byte first.
    const QByteArray contenu = QByteArray::fromHex("0A000001C1C0");
    const QByteArray attendu = TexteBinaire("TIPENDPOINT") + contenu;
    {
        Possede<TBinaryFormatter> formatter = NouveauFormatter();
        const Possede<TIPEndPoint> point(Creer<TIPEndPoint>(*TIPAddress::Parse(QStringLiteral("10.0.0.1")), 49600));
        formatter->WriteInterface(point.get(), TFSComplet::Instance());
        EXPECT_EQ(Contenu(*formatter), attendu);
    }
    Possede<TBinaryFormatter> lecteur = NouveauFormatter(attendu);
    Possede<TObject> lu = lecteur->ReadObject(TFSComplet::Instance());
    auto* point = dynamic_cast<TIPEndPoint*>(lu.get());
    ASSERT_TRUE(point);
    EXPECT_EQ(point->ToString(), QStringLiteral("10.0.0.1:49600"));
}

TEST(PointTerminalIP, CutContentIsRefusedWithoutAnObject) {
    const QByteArray entier = TexteBinaire("TIPENDPOINT") + QByteArray::fromHex("0A000001C1C0");
    // Each length from 15 up to one byte short of the whole input must give no object and a
    // missing-data status, never a partial end point.
    for (qsizetype taille = 15; taille < entier.size(); ++taille) {
        Possede<TBinaryFormatter> lecteur = NouveauFormatter(entier.left(taille), TModeErreur::Statut);
        EXPECT_FALSE(lecteur->ReadObject(TFSComplet::Instance())) << taille;
        EXPECT_EQ(lecteur->GetStatut(), TStatutLecture::DonneesManquantes) << taille;
    }
}

}  // namespace
