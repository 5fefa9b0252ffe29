// What one outside client, or an intermediary speaking for others, can make
// the relay's link and the other users pay: wrong passwords through the
// relay, children announced under a victim's address, broadcasts that name
// an inside ident. The relay program and the stand-in data server, each a
// process of its own on the loopback network, the clients from addresses of
// their own.

#include "EssaiOutilsReseau.h"

#include <QElapsedTimer>

#include <iostream>

namespace {

struct AttaqueIntermediaire : EssaiOutilsReseau {
    static inline const QString kFautif = QStringLiteral("127.0.0.5");
    static inline const QString kUtilisateur = QStringLiteral("127.0.0.6");

    // A scripted client of the relay from that local address.
    std::unique_ptr<TProcessusEssai> ClientDepuis(const QString& adresseLocale, const QStringList& options) {
        return ClientRelais(QStringList{QStringLiteral("--adresse-locale"), adresseLocale} + options);
    }
    // Whether a user from that address logs in through the relay and is served.
    bool Servi(const QString& adresseLocale, int utilisateur) {
        auto client = ClientDepuis(adresseLocale, Login(utilisateur) + QStringList{QStringLiteral("--echos"), QStringLiteral("1")});
        QString sortie;
        const bool servi = Executer(*client, sortie) == 0;
        if (!servi) ADD_FAILURE() << sortie.toStdString();
        return servi;
    }
    // Wrong passwords tried by one client from that address, one link.
    void MauvaisMotsDePasse(const QString& adresseLocale, int essais) {
        auto fautif = ClientDepuis(adresseLocale, Login(5, QStringLiteral("FAUX")) +
                                                      QStringList{QStringLiteral("--essais-login"), QString::number(essais)});
        QString sortie;
        EXPECT_EQ(Executer(*fautif, sortie), 1) << sortie.toStdString();
        EXPECT_FALSE(sortie.contains(QStringLiteral("résultat 0"))) << sortie.toStdString();
    }
    // The relay never lost its link to the data server.
    void LienIntact() {
        const QString sortie = Relais->Tout();
        EXPECT_FALSE(sortie.contains(QStringLiteral("suspendu"))) << sortie.toStdString();
        EXPECT_EQ(sortie.count(QStringLiteral("En service : port TCP")), 1) << sortie.toStdString();
    }
};

// The data server scores a relayed client under the pair (relay, client's
// address): three refused passwords cost the relay nothing there (the
// stand-in's limit is three refused passwords and one connection), while the
// relay black-lists the offender's own address.
TEST_F(AttaqueIntermediaire, ThreeWrongPasswordsThroughTheRelayRefuseTheOffenderAtTheRelayAlone) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 3}));  // three refused passwords black-list
    MauvaisMotsDePasse(kFautif, 3);
    EXPECT_TRUE(Servi(kUtilisateur, 7));
    EXPECT_TRUE(Refuse(kFautif)) << Relais->Tout().toStdString();
    LienIntact();
}

// Without a black-list at the relay, the refused passwords reach the data
// server, which cuts the client once they black-list it there: it refuses
// new connections for that address through the relay, and only those.
TEST_F(AttaqueIntermediaire, ThirtyWrongPasswordsThroughTheRelayLeaveItsLinkUpAndOtherUsersServed) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 1}));
    MauvaisMotsDePasse(kFautif, 30);
    EXPECT_TRUE(Servi(kUtilisateur, 7));
    // The offender's next connection gets no inside one, hence no ident.
    auto fautif = ClientDepuis(kFautif, Login(5) + QStringList{QStringLiteral("--attente"), QStringLiteral("3000")});
    QString sortie;
    EXPECT_NE(Executer(*fautif, sortie), 0) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("résultat 0"))) << sortie.toStdString();
    EXPECT_TRUE(Servi(kUtilisateur, 9));
    LienIntact();
}

// An intermediary logged in through the relay announces its children under
// a victim's address and fails their passwords: its own link, the victim's
// own connections and its children from other addresses stay; only its new
// children under that address are refused.
TEST_F(AttaqueIntermediaire, AnIntermediaryFailingUnderAVictimsAddressNeverBlackListsTheVictim) {
    // The outside clients reach the data server from the relay's address
    // here: only the relay's black-listing is under test.
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--limite-blacklistage"), QStringLiteral("1000000000")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 4}));  // three refused passwords black-list
    const QString intermediaire = QStringLiteral("127.0.0.7"), victime = QStringLiteral("127.0.0.9");
    const auto enfants = [&](const QString& adresse, int nombre, const QString& motDePasse) {
        QStringList options = Login(5) + QStringList{QStringLiteral("--intermediaire"), QStringLiteral("--enfants"),
                                                     QString::number(nombre), QStringLiteral("--adresse-enfants"), adresse};
        if (!motDePasse.isEmpty()) options << QStringLiteral("--mot-de-passe-enfants") << motDePasse;
        auto client = ClientDepuis(intermediaire, options);
        QString sortie;
        Executer(*client, sortie);
        return sortie;
    };
    QString sortie = enfants(victime, 3, QStringLiteral("FAUX"));
    ASSERT_TRUE(sortie.contains(QStringLiteral("enfants accordés 3 sur 3"))) << sortie.toStdString();
    ASSERT_TRUE(sortie.contains(QStringLiteral("enfants authentifications 3 refusées 3"))) << sortie.toStdString();
    EXPECT_TRUE(Servi(victime, 7));
    sortie = enfants(victime, 1, {});
    EXPECT_TRUE(sortie.contains(QStringLiteral("enfants accordés 0 sur 1"))) << sortie.toStdString();
    sortie = enfants(QStringLiteral("127.0.0.10"), 1, {});
    EXPECT_TRUE(sortie.contains(QStringLiteral("enfants accordés 1 sur 1"))) << sortie.toStdString();
    // Last: the probe's malformed bytes black-list the address it comes from.
    EXPECT_FALSE(Refuse(intermediaire)) << Relais->Tout().toStdString();
    EXPECT_FALSE(Refuse(victime)) << Relais->Tout().toStdString();
    LienIntact();
}

// Each child of an intermediary retries its password twenty times: past
// three refusals its pair is black-listed, and its next try is cut, by the
// relay (level 3) or, without a black-list there, by the data server through
// the relay. Each child gets its own three tries, and the intermediary's
// link stays up.
TEST_F(AttaqueIntermediaire, AChildRetryingItsPasswordIsCutOnceItsPairIsBlackListed) {
    const struct {
        const char* Nom;
        QStringList Serveur;
        int Niveau;
    } cas[] = {{"cut at the relay", {}, 3},
               // There three refused passwords (330 points each) black-list too.
               {"cut at the data server", {QStringLiteral("--limite-blacklistage"), QStringLiteral("990")}, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        ASSERT_NO_FATAL_FAILURE(Demarrer(c.Serveur));
        ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = c.Niveau}));
        auto intermediaire = ClientDepuis(
            QStringLiteral("127.0.0.7"),
            Login(5) + QStringList{QStringLiteral("--intermediaire"), QStringLiteral("--enfants"), QStringLiteral("2"),
                                   QStringLiteral("--adresse-enfants"), QStringLiteral("10.0.0.1"),
                                   QStringLiteral("--adresses-enfants"), QStringLiteral("2"),
                                   QStringLiteral("--mot-de-passe-enfants"), QStringLiteral("FAUX"),
                                   QStringLiteral("--essais-enfants"), QStringLiteral("20"), QStringLiteral("--echos"),
                                   QStringLiteral("1")});
        QString sortie;
        EXPECT_EQ(Executer(*intermediaire, sortie), 0) << sortie.toStdString();
        for (const QString& ligne : {QStringLiteral("enfants accordés 2 sur 2"),
                                     QStringLiteral("enfants authentifications 6 refusées 6"),
                                     QStringLiteral("enfants coupés 2")})
            EXPECT_TRUE(sortie.contains(ligne)) << sortie.toStdString();
        EXPECT_TRUE(Servi(kUtilisateur, 7));
        LienIntact();
        Relais->Arreter();
        Relais->Terminer();
        Serveur->Arreter();
        Serveur->Terminer();
    }
}

// An intermediary announces children under 1,050 made-up addresses and
// fails three passwords through each: its pairs hold an eighth of the
// relay's black-list (1,000 records at level 3), its other children are
// refused at once, and the black-list keeps room for everyone else: an
// address never seen before is let in, and a user logged in from another
// address is still served.
TEST_F(AttaqueIntermediaire, MadeUpAddressesOfOneIntermediaryNeverFillTheBlackList) {
    // The data server trusts its relay: only the relay's black-list is under test.
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--adresse-privilegiee"), QStringLiteral("127.0.0.1")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 3}));
    constexpr int kAdresses = 1050, kParIntermediaire = 1000 / 8;
    const QString jamaisVue = QStringLiteral("127.0.0.8"), mot = QStringLiteral("après");
    // Its bound is the whole test's: it waits for the message sent last.
    auto utilisateur = ClientDepuis(kUtilisateur, Login(7) + QStringList{QStringLiteral("--attendre-message"), mot,
                                                                         QStringLiteral("--echos"), QStringLiteral("1"),
                                                                         QStringLiteral("--attente"), QStringLiteral("300000")});
    ASSERT_TRUE(utilisateur->AttendreLigne(QStringLiteral("^login utilisateur 7 ")).hasMatch()) << utilisateur->Tout().toStdString();
    auto intermediaire = ClientDepuis(
        QStringLiteral("127.0.0.7"),
        Login(5) + QStringList{QStringLiteral("--intermediaire"), QStringLiteral("--enfants"), QString::number(kAdresses),
                               QStringLiteral("--adresse-enfants"), QStringLiteral("10.0.0.1"),
                               QStringLiteral("--adresses-enfants"), QString::number(kAdresses),
                               QStringLiteral("--mot-de-passe-enfants"), QStringLiteral("FAUX"),
                               QStringLiteral("--essais-enfants"), QStringLiteral("3"), QStringLiteral("--attente"),
                               QStringLiteral("60000")});
    QString sortie;
    Executer(*intermediaire, sortie);
    const auto ligne = [&](const QString& motif) {
        return QRegularExpression(QStringLiteral("^") + motif + QStringLiteral("$"), QRegularExpression::MultilineOption)
            .match(sortie);
    };
    const QRegularExpressionMatch accordes = ligne(QStringLiteral("enfants accordés (\\d+) sur %1").arg(kAdresses));
    const QRegularExpressionMatch refuses = ligne(QStringLiteral("enfants refusés (\\d+)"));
    const QRegularExpressionMatch echecs = ligne(QStringLiteral("enfants authentifications (\\d+) refusées (\\d+)"));
    ASSERT_TRUE(accordes.hasMatch() && refuses.hasMatch() && echecs.hasMatch()) << sortie.toStdString();
    EXPECT_EQ(accordes.captured(1).toInt(), kParIntermediaire) << sortie.toStdString();
    EXPECT_EQ(refuses.captured(1).toInt(), kAdresses - kParIntermediaire);
    EXPECT_EQ(echecs.captured(2).toInt(), 3 * kParIntermediaire);
    // Right after: a new address, then the user already logged in.
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_TRUE(Servi(jamaisVue, 9));
    const qint64 admission = chrono.elapsed();
    auto expediteur = ClientDepuis(jamaisVue, Login(11) + QStringList{QStringLiteral("--message-a"), QStringLiteral("LOGIN 7"),
                                                                      QStringLiteral("--texte-message"), mot});
    EXPECT_EQ(Executer(*expediteur, sortie), 0) << sortie.toStdString();
    EXPECT_EQ(Executer(*utilisateur, sortie), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("message reçu « %1 »").arg(mot))) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("coupé par le serveur"))) << sortie.toStdString();
    std::cout << "enfants accordés " << accordes.captured(1).toStdString() << ", refusés "
              << refuses.captured(1).toStdString() << " ; adresse jamais vue servie en " << admission << " ms"
              << std::endl;
    LienIntact();
}

// What cannot be scored does not try. An intermediary fills its share of
// the relay's black-list with 125 live children (level 3: 1,000 records);
// 1,050 new addresses connect and push those idle pairs' records out; the
// intermediary fills its share again with 125 children under new
// addresses. One of the first children, whose pair has no record and can
// take none, then tries wrong passwords: it is cut at once, or after at
// most three refusals; the intermediary's link stays up.
TEST_F(AttaqueIntermediaire, AChildWhosePairsRecordWasPushedOutIsCutBeforeItCanGuess) {
    // The data server trusts its relay: only the relay's black-list is under test.
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--adresse-privilegiee"), QStringLiteral("127.0.0.1")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 3}));
    constexpr int kPart = 1000 / 8, kNouvelles = 1050, kEssais = 20;
    const QString part = QString::number(kPart);
    // Its bound is the whole test's: it waits for the go-ahead between its steps.
    auto intermediaire = ClientDepuis(
        QStringLiteral("127.0.0.7"),
        Login(5) + QStringList{QStringLiteral("--intermediaire"), QStringLiteral("--enfants"), part,
                               QStringLiteral("--adresse-enfants"), QStringLiteral("10.0.0.1"),
                               QStringLiteral("--adresses-enfants"), part, QStringLiteral("--attendre-entree"),
                               QStringLiteral("--enfants-ensuite"), part, QStringLiteral("--mot-de-passe-enfants"),
                               QStringLiteral("FAUX"), QStringLiteral("--essais-enfants"), QString::number(kEssais),
                               QStringLiteral("--enfants-essayant"), QStringLiteral("1"), QStringLiteral("--attente"),
                               QStringLiteral("300000")});
    ASSERT_TRUE(intermediaire->AttendreLigne(QStringLiteral("^enfants accordés %1 sur %1$").arg(part), 300000).hasMatch())
        << intermediaire->Tout().toStdString();
    ASSERT_TRUE(intermediaire->AttendreLigne(QStringLiteral("^en attente de l'entrée$")).hasMatch())
        << intermediaire->Tout().toStdString();
    auto sessions = ClientRelais({QStringLiteral("--sessions"), QString::number(kNouvelles), QStringLiteral("--adresse-locale"),
                                  QStringLiteral("127.1.0.1"), QStringLiteral("--adresses-locales"),
                                  QString::number(kNouvelles), QStringLiteral("--simultanees"), QStringLiteral("50"),
                                  QStringLiteral("--attente"), QStringLiteral("60000")});
    QString sortie;
    ASSERT_EQ(sessions->Terminer(300000), 0) << sessions->Tout().toStdString();
    ASSERT_TRUE(intermediaire->Ecrire("suite\n"));
    EXPECT_EQ(intermediaire->Terminer(300000), 0);
    sortie = intermediaire->Tout();
    const auto nombre = [&](const QString& motif) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^") + motif + QStringLiteral("$"), QRegularExpression::MultilineOption)
                .match(sortie);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    EXPECT_EQ(nombre(QStringLiteral("enfants accordés ensuite (\\d+) sur %1").arg(part)), kPart) << sortie.toStdString();
    const int refus = nombre(QStringLiteral("enfants authentifications \\d+ refusées (\\d+)"));
    EXPECT_GE(refus, 0) << sortie.toStdString();
    EXPECT_LE(refus, 3) << sortie.toStdString();
    EXPECT_EQ(nombre(QStringLiteral("enfants coupés (\\d+)")), 1) << sortie.toStdString();
    std::cout << "mots de passe refusés avant la coupure : " << refus << std::endl;
    LienIntact();
}

// The data server broadcasts to every logged-in client but one of its own
// (a client connected to it directly): the relay passes it to all its
// clients, the one whose outside ident equals that inside ident included.
TEST_F(AttaqueIntermediaire, ABroadcastNamingAnInsideIdentReachesTheOutsideClientOfThatNumber) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    auto demandeur = Client(Login(3) + QStringList{QStringLiteral("--garder"), QStringLiteral("300000")});
    const QRegularExpressionMatch ident = demandeur->AttendreLigne(QStringLiteral("connecté #(\\d+)"));
    ASSERT_TRUE(ident.hasMatch()) << demandeur->Tout().toStdString();
    ASSERT_TRUE(demandeur->AttendreLigne(QStringLiteral("^tenue$")).hasMatch()) << demandeur->Tout().toStdString();
    const qint32 exclu = ident.captured(1).toInt();
    // Outside clients until one has that number at the relay (the data
    // server numbers the relay 1, then this client).
    std::vector<std::unique_ptr<TProcessusEssai>> temoins;
    bool homonyme = false;
    for (int i = 0; i < 4 && !homonyme; ++i) {
        temoins.push_back(ClientRelais(Login(13 + 2 * i) + AttendreDiffusions()));
        const QRegularExpressionMatch m = temoins.back()->AttendreLigne(QStringLiteral("connecté #(\\d+)"));
        ASSERT_TRUE(m.hasMatch()) << temoins.back()->Tout().toStdString();
        ASSERT_TRUE(temoins.back()->AttendreLigne(QStringLiteral("^login utilisateur ")).hasMatch());
        homonyme = m.captured(1).toInt() == exclu;
    }
    ASSERT_TRUE(homonyme) << "aucun client extérieur #" << exclu;
    auto pilote = Client(Login(11) + QStringList{QStringLiteral("--pilotage"), QStringLiteral("diffuser sauf %1").arg(exclu)});
    QString sortie;
    ASSERT_EQ(Executer(*pilote, sortie), 0) << sortie.toStdString();
    for (const auto& temoin : temoins) EXPECT_EQ(Executer(*temoin, sortie), 0) << sortie.toStdString();
}

}  // namespace
