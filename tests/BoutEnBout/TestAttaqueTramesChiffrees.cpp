// Large enciphered frames through the relay program, which passes them on as
// streams: a user's frames of every clear size modulo 16 are read both ways,
// the one whose envelope ends in a block of padding alone too, and the user
// is neither cut nor black-listed for them.

#include "EssaiOutilsReseau.h"

namespace {

struct AttaqueTramesChiffrees : EssaiOutilsReseau {};

TEST_F(AttaqueTramesChiffrees, LargeFramesOfEveryClearSizeAreReadAndTheirSenderIsNotScored) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
    // The strictest level: a single exchange refused black-lists its sender.
    TParametresRelais parametres;
    parametres.Niveau = 4;
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais(parametres));
    // Echoes past the stream threshold, of bytes that do not deflate, each one
    // byte longer: the clear frames take every size modulo 16 in turn, and
    // the 17th (an echo of 261,926 bytes) is a whole number of the stream
    // road's 64 KiB blocks, whose envelope's padding was never deciphered.
    auto utilisateur = ClientRelais(Login(3) + QStringList{QStringLiteral("--echos"), QStringLiteral("32"),
                                                           QStringLiteral("--taille"), QStringLiteral("261910"),
                                                           QStringLiteral("--echos-varies"), QStringLiteral("--attente"),
                                                           QStringLiteral("60000")});
    EXPECT_EQ(utilisateur->Terminer(120000), 0);
    const QString sortie = utilisateur->Tout();
    EXPECT_TRUE(sortie.contains(QStringLiteral("échos 32 de 261910 octets reçus intacts"))) << sortie.toStdString();
    EXPECT_FALSE(Relais->Tout().contains(QStringLiteral("indéchiffrable"))) << Relais->Tout().toStdString();
    // Neither scored nor black-listed: the user logs in again from its address.
    auto ensuite = ClientRelais(Login(3));
    QString suite;
    EXPECT_EQ(Executer(*ensuite, suite), 0) << suite.toStdString();
}

}  // namespace
