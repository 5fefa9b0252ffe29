// A client component and a server component standing alone, over real
// sockets on the loopback network (broadcasts to 127.255.255.255), every
// wait bounded. Both live in this process: the server works with its own
// user base and parties, put in the registry while it handles a message.

#include "Communication/ClientServeur/Client.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Services/SansEcran.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"

#include "BoucleLocale.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace essai_ordres;

namespace {

// The server is created and activated with UDP before the client, because the client is built from
// it. Party genre 8 goes into the client-side manager with this client as its only communicator,
// so orders sent to Partie travel over this link.
struct BoucleLocaleClientServeur : EssaiBoucleComposants {
    Possede<TServeurBoucle> Serveur;
    Possede<THvClient> Client;
    QList<QString> Logins;

    void SetUp() override {
        EssaiBoucleComposants::SetUp();
        Serveur = CreerServeur();
        ASSERT_TRUE(ActiverAvecUdp(*Serveur));

        Client = CreerClient(*Serveur);
        // Each login answer is kept as "user/status/result", with the enums as ints, so a test
        // compares plain strings such as "5/0/0".
        Client->SurReponseLogin = [this](qint32, quint8, quint32 utilisateur, quint32, TypeStatutConnection statut,
                                         TypeResultatReponseLogin resultat) {
            Logins << QStringLiteral("%1/%2/%3").arg(utilisateur).arg(int(statut)).arg(int(resultat));
        };
        const Ref<IInterlocuteurServeur> partie =
            CreerInterlocuteurServeur(8, nullptr, 3, {Ref<ICommuniquantReseau>(Client.get())});
        GestionnaireClient->Ajouter({8}, partie);
        Partie = partie;
    }
    void TearDown() override {
        // The client is dropped before the server it was built from, and the party is released
        // before the base fixture tears down.
        Client.reset();
        Serveur.reset();
        Partie = nullptr;
        EssaiBoucleComposants::TearDown();
    }

    // Finds the server over UDP, connects and gets its ident.
    void Connecter() {
        Client->Activer(kTransportUdp);
        ASSERT_TRUE(Attendre([&] { return Client->GetIdentConnexion() != 0; }));
        // The party takes the ident the server gave, so orders sent through it are addressed to
        // this connection.
        Partie->SetIdentConnexion(Client->GetIdentConnexion());
    }
    void Identifier(const QString& login, const QString& motDePasse) {
        EssaiBoucleComposants::Identifier(*Client, login, motDePasse);
    }
    static QStringList Utilisateurs(TBaseXiUtilisateurs& base) {
        // Gives one line per user, "ident login name", with the login deciphered. The lines are
        // sorted, so two bases compare equal whatever their record numbers.
        QStringList lignes;
        TXiUtilisateur& table = base.Utilisateurs();
        for (quint32 numero : table.ListeNumeros()) {
            const TypeUtilisateur& u = table.Donnees(numero);
            lignes << QStringLiteral("%1 %2 %3").arg(u.Ident).arg(LoginCrypteEnChaine(u.LoginUtilisateur), u.NomUtilisateur);
        }
        lignes.sort();
        return lignes;
    }

    Ref<IInterlocuteurServeur> Partie;
};

TEST_F(BoucleLocaleClientServeur, AClientFindsLogsInFetchesTheBaseAndGetsItsOrdersReply) {
    Connecter();
    Identifier(QStringLiteral("login 5"), QStringLiteral("mdp 5"));
    ASSERT_TRUE(Attendre([&] { return !Logins.isEmpty(); }));
    // User 5 was granted, with status 0 and result 0.
    EXPECT_EQ(Logins, QList<QString>{QStringLiteral("5/0/0")});
    TBaseXiUtilisateurs& copie = BaseClient.Service->Base();
    TBaseXiUtilisateurs& origine = BaseServeur->Base();
    EXPECT_EQ(Utilisateurs(copie), Utilisateurs(origine));
    EXPECT_EQ(copie.Groupes().NombreArticles(), origine.Groupes().NombreArticles());
    EXPECT_EQ(copie.Profils().NombreArticles(), origine.Profils().NombreArticles());
    EXPECT_EQ(copie.Affectations().NombreArticles(), origine.Affectations().NombreArticles());
    // After authentication the first stream format entry is enciphered.
    EXPECT_EQ(Client->TcpClient().InfosFluxDonnees.Format[0].Format, FT_Chiffre);

    Possede<TOrdreEssai> ordre = OrdreEssai(3, Partie);
    // A value-3 test order goes through the party over the live link; "Valeur 3" can only come
    // back if the server executed it and replied.
    const Ref<IResultat> resultat = ordre->Executer(nullptr, 0);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), "Valeur 3");
}

TEST_F(BoucleLocaleClientServeur, WrongPasswordsAreRefusedScoredAndThreeBlackListTheAddress) {
    Connecter();
    for (int i = 1; i <= 3; ++i) {
        Identifier(QStringLiteral("LOGIN 5"), QStringLiteral("FAUX"));
        // Each wait ends on the next answer, or earlier if the server drops the link.
        ASSERT_TRUE(Attendre([&] { return Logins.size() == i || !Client->TcpActif(); }));
    }
    EXPECT_EQ(Logins, (QList<QString>{QStringLiteral("0/6/3"), QStringLiteral("0/6/3"), QStringLiteral("0/6/3")}));
    // The next connection from the address is refused.
    Client->Desactiver(MDA_Aucun, kTransportTcp, true);
    ASSERT_TRUE(Attendre([&] { return !Client->TcpActif(); }));
    // ProchainIdent moves once the server accepts the new connection. The wait therefore needs
    // both an accept and a closed link, which separates a refusal after accept from a connection
    // that never arrived.
    const qint32 avant = Serveur->TcpServeur().ProchainIdent();
    Client->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(Serveur->TcpServeur().PortEcoute()));
    ASSERT_TRUE(Attendre([&] { return Serveur->TcpServeur().ProchainIdent() > avant && !Client->TcpActif(); }));
    EXPECT_EQ(Client->GetIdentConnexion(), 0);
}

}  // namespace
