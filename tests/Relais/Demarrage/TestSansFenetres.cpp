// Without windows (a run in a terminal, or a service), nobody picks the
// data server again: after a failed attempt or a lost link the machine
// comes back by itself with waits that double, gives up after 30 minutes by
// ending the program with a failing status, and sends a login accepted once
// again without asking (asking only after a refusal).

#include "EssaiDemarrage.h"

using namespace EssaiDemarrage;

namespace {

constexpr qint64 kMinuteSansFenetres = 60000;

struct SansFenetresDemarrage : Demarrage {
    SansFenetresDemarrage() {
        SansFenetres = true;
        Recommencer();
        Infos->SetAdresseServeur(QStringLiteral("serveur"));
        Infos->SetPortServeur(QStringLiteral("49500"));
    }
    qsizetype Connexions() const { return Echanges.Appels.filter(QStringLiteral("ConnecterA")).size(); }
    // The client module: the attempt failed or the link went.
    void Perdre() {
        Machine->SetEtat(ER_Debut);
        Derouler();
    }
    // Logged in through the dialog with that password, then in service.
    void SeConnecter(const QString& motDePasse) {
        Machine->SetEtat(ER_HoteRecu);
        Derouler();
        ASSERT_EQ(Machine->GetEtat(), ER_SaisieIdentification);
        Machine->Connecter(QStringLiteral("SPR"), motDePasse);
        Derouler();
        Machine->SetEtat(ER_Identifie);
        Derouler();
        ASSERT_EQ(Machine->GetEtat(), ER_EnService);
    }
};

TEST_F(SansFenetresDemarrage, LesAttentesDoublentDepuisLaPerte) {
    Machine->SetEtat(ER_Connexion);
    Derouler();
    ASSERT_EQ(Connexions(), 1);
    // The first attempt after the loss starts at once.
    Perdre();
    EXPECT_TRUE(Infos->EstReconnexionAutomatique());
    EXPECT_EQ(Connexions(), 2);
    Minuteurs.Avancer(2 * kMinuteSansFenetres);
    Perdre();
    EXPECT_EQ(Connexions(), 3);
    // Each later one waits as long as the ones before it took: attempts at
    // 2, 4, 8 minutes after the loss.
    struct TCas {
        bool Perte;      // the attempt before fails first
        qint64 Avance;   // minutes
        qsizetype Connexions;
    };
    const TCas cas[] = {{true, 1, 3}, {false, 1, 4}, {true, 3, 4}, {false, 1, 5}};
    for (const TCas& c : cas) {
        if (c.Perte) Perdre();
        Minuteurs.Avancer(c.Avance * kMinuteSansFenetres);
        Derouler();
        EXPECT_EQ(Connexions(), c.Connexions) << Horloge.Monotone();
    }
    EXPECT_EQ(Application->CodeSortie(), kSortieNormale);
}

// Suspended by the data server, the relay tries nothing before the
// suspension's end, then again at once.
TEST_F(SansFenetresDemarrage, UneSuspensionRetardeLaReconnexionJusquASaFin) {
    Machine->SetEtat(ER_Connexion);
    Derouler();
    ASSERT_EQ(Connexions(), 1);
    Suspendre(3 * kMinuteSansFenetres);
    Perdre();
    EXPECT_EQ(Connexions(), 1);
    Minuteurs.Avancer(3 * kMinuteSansFenetres - 1000);
    Derouler();
    EXPECT_EQ(Connexions(), 1);
    Minuteurs.Avancer(2000);
    Derouler();
    EXPECT_EQ(Connexions(), 2);
    EXPECT_EQ(Application->CodeSortie(), kSortieNormale);
}

TEST_F(SansFenetresDemarrage, UneReconnexionAbandonneeArreteLeProgramme) {
    Machine->SetEtat(ER_Connexion);
    Derouler();
    Perdre();
    Minuteurs.Avancer(30 * kMinuteSansFenetres + 1);
    Perdre();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteServeur);
    EXPECT_EQ(Application->CodeSortie(), kSortieEchec);
    EXPECT_TRUE(Application->Plateforme().Terminated());
    EXPECT_TRUE(EvenementsJournal().join(u'\n').contains(QStringLiteral("reconnexion abandonnée")));
}

TEST_F(SansFenetresDemarrage, UnLoginAccepteEstRenvoyeSansDemander) {
    Machine->SetEtat(ER_Connexion);
    Derouler();
    SeConnecter(QStringLiteral("mdp"));
    EXPECT_FALSE(Infos->EstReconnexionAutomatique());
    // The link lost: reconnected, the same identities sent, no dialog.
    Perdre();
    Machine->SetEtat(ER_HoteRecu);
    Oublier();
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteReponseLogin);
    EXPECT_EQ(Echanges.Identites, (QStringList{"INV", "", "SPR", "MDP"}));
    EXPECT_FALSE(Fenetres->Appels().contains(QStringLiteral("DialogueConnexion.Activer(1)")));
    // Refused (the password changed meanwhile): the dialog comes back.
    Machine->SetEtat(ER_HoteRecu);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_SaisieIdentification);
    EXPECT_TRUE(Fenetres->EstVisible(FR_DialogueConnexion) && Fenetres->EstActive(FR_DialogueConnexion));
}

TEST_F(SansFenetresDemarrage, UnServiceRelitSaLigneDeCommandeApresLesAttentes) {
    Service(MotDePasseChiffre(QStringLiteral("secret")));
    Derouler();
    ASSERT_EQ(Connexions(), 1);
    Perdre();
    EXPECT_EQ(Connexions(), 2);
    Minuteurs.Avancer(kMinuteSansFenetres);
    Perdre();
    EXPECT_EQ(Connexions(), 3);
    Perdre();
    EXPECT_EQ(Connexions(), 3);  // waits as long as the attempts before took
    Minuteurs.Avancer(kMinuteSansFenetres);
    Derouler();
    EXPECT_EQ(Connexions(), 4);
    EXPECT_EQ(Machine->GetEtat(), ER_ConnexionEnCours);
    EXPECT_TRUE(Echanges.Appels.contains(QStringLiteral("ConnecterA(H:49500)")));
}

TEST_F(SansFenetresDemarrage, UnMessageQuiSeFermeSeulReveilleLaMachine) {
    // Journalled for 5 s as a self-closing box: nobody closes it, and its
    // end is no event of the loop.
    Ui->AfficherMessageAvecDelai(QStringLiteral("Connexion impossible"), {}, 5000, 8, 3);
    Machine->SetEtat(ER_Connexion);
    const qsizetype avant = Minuteurs.NombreActifs();
    EXPECT_TRUE(Etape());
    EXPECT_EQ(Machine->GetEtat(), ER_Connexion);
    EXPECT_EQ(Minuteurs.NombreActifs(), avant + 1);
    Minuteurs.Avancer(5000);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_ConnexionEnCours);
}

}  // namespace
