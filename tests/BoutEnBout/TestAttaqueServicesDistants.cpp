// The data server's remote user-base services, called between processes:
// by a client that has its missing initial articles created, and by the
// relay, which tells the data server that a server program on a loaded
// profile has left, having asked for the services only once logged in. The
// stand-in describes their article numbers as references: they travel as
// idents, each side numbering the articles of its own copy. Told to, it
// describes them under names of its own and as plain Cardinals, as a data
// server made apart may: the relay binds them by number and shape.

#include "EssaiOutilsReseau.h"

namespace {

using AttaqueServicesDistants = EssaiOutilsReseau;

TEST_F(AttaqueServicesDistants, TheMissingInitialArticlesAreCreatedByTheDataServer) {
    // The supervisor alone: the guest and its assignment are missing.
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--utilisateurs"), QStringLiteral("1")}));
    const QStringList etapes{QStringLiteral("--login"), QStringLiteral("SPR"), QStringLiteral("--mot-de-passe"),
                             kMotDePasseSPR, QStringLiteral("--articles-initiaux")};
    const struct {
        const char* nom;
        const char* cree;  // the data server's line
    } cas[] = {
        {"the guest", "^service : utilisateur créé 2 « Invité » login INV genre 1$"},
        // Fetched at the next login, the guest now gets its assignment.
        {"its assignment", "^service : affectation créée 2 profil 1 utilisateur 2 groupe 1$"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto client = Client(etapes);
        QString sortie;
        ASSERT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("articles initiaux : SPR 1 INV 2 MonoProfil 1"))) << sortie.toStdString();
        EXPECT_TRUE(Serveur->AttendreLigne(QString::fromUtf8(c.cree)).hasMatch()) << Serveur->Tout().toStdString();
    }
    // Nothing is missing any more: nothing more is asked.
    auto client = Client(etapes);
    QString sortie;
    ASSERT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
    EXPECT_FALSE(Serveur->ChercherLigne(QStringLiteral("^service : .*créée? 3 "), 0).hasMatch()) << Serveur->Tout().toStdString();
}

TEST_F(AttaqueServicesDistants, AServerProgramLeavingTheRelayUnloadsItsProfileOnTheDataServer) {
    // The relay serves the data server's profile 1, which is loaded.
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--profil-annonce"), QStringLiteral("1")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    // The relay's login is written after all it sent before: nothing of the
    // remote services was asked before it.
    ASSERT_TRUE(Serveur->AttendreLigne(QStringLiteral("^login #\\d+ ")).hasMatch()) << Serveur->Tout().toStdString();
    EXPECT_FALSE(Serveur->ChercherLigne(QStringLiteral("(?i)^ordre refusé avant login #\\d+ TOrdreInvocationService$"), 0)
                     .hasMatch())
        << Serveur->Tout().toStdString();

    // A client program leaving tells nothing; a server program on the
    // relay's profile, which the data server has loaded, unloads it.
    for (const bool serveur : {false, true}) {
        SCOPED_TRACE(serveur);
        auto client = ClientRelais(serveur ? QStringList{QStringLiteral("--genre-serveur")} : QStringList{});
        QString sortie;
        ASSERT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
    }
    const QString decharge = QStringLiteral("^service : état profil 1 connexion 2147483647 chargé 0 en service 0$");
    ASSERT_TRUE(Serveur->AttendreLigne(decharge).hasMatch()) << Serveur->Tout().toStdString();
    EXPECT_EQ(Serveur->Lignes().filter(QRegularExpression(decharge)).size(), 1) << Serveur->Tout().toStdString();
}

TEST_F(AttaqueServicesDistants, TheProfileChangedIsTheRelaysOneWhereTheCopiesNumberItApart) {
    // Profile 2 deleted on the data server: its profiles 3 to 5 are the
    // relay's 2 to 4. The relay serves ident 5 (loaded) under its number 4,
    // which on the data server names another profile: the number travels as
    // the ident, and only profile 5 changes.
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--profils"), QStringLiteral("5"),
                                      QStringLiteral("--supprimer-profil"), QStringLiteral("2"),
                                      QStringLiteral("--profil-annonce"), QStringLiteral("5")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    ASSERT_TRUE(Serveur->AttendreLigne(QStringLiteral("^login #\\d+ ")).hasMatch()) << Serveur->Tout().toStdString();

    auto client = ClientRelais({QStringLiteral("--genre-serveur")});
    QString sortie;
    ASSERT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
    const QString decharge = QStringLiteral("^service : état profil 5 connexion 2147483647 chargé 0 en service 0$");
    ASSERT_TRUE(Serveur->AttendreLigne(decharge).hasMatch()) << Serveur->Tout().toStdString();
    EXPECT_EQ(Serveur->Lignes().filter(QRegularExpression(QStringLiteral("^service : état profil "))).size(), 1)
        << Serveur->Tout().toStdString();
}

TEST_F(AttaqueServicesDistants, ADataServerNamingItsOperationsItsOwnWayIsServedByNumber) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--profil-annonce"), QStringLiteral("1"),
                                      QStringLiteral("--descriptions-autres-noms")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    ASSERT_TRUE(Serveur->AttendreLigne(QStringLiteral("^login #\\d+ ")).hasMatch()) << Serveur->Tout().toStdString();

    auto client = ClientRelais({QStringLiteral("--genre-serveur")});
    QString sortie;
    ASSERT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
    // The plain Cardinal carries the relay's number, the data server's too
    // where no profile was deleted.
    const QString decharge = QStringLiteral("^service : état profil 1 connexion 2147483647 chargé 0 en service 0$");
    ASSERT_TRUE(Serveur->AttendreLigne(decharge).hasMatch()) << Serveur->Tout().toStdString() << Relais->Tout().toStdString();
    // Said once, when the relay bound the services.
    const QRegularExpression liee(QStringLiteral("opération \\d+ \\(ModifierEtatProfilServeur\\) liée sous d'autres noms$"));
    ASSERT_TRUE(Relais->ChercherLigne(liee.pattern()).hasMatch()) << Relais->Tout().toStdString();
    EXPECT_EQ(Relais->Lignes().filter(liee).size(), 1) << Relais->Tout().toStdString();
    EXPECT_FALSE(Relais->ChercherLigne(QStringLiteral("refusée, elle ne sera pas appelée"), 0).hasMatch())
        << Relais->Tout().toStdString();
}

}  // namespace
