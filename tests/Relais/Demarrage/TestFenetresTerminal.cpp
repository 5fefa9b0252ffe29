// The login asked on a terminal: the prompt, one line read from the event
// loop into the start-up's login, the lines a pipe holds kept for the next
// prompt, and the end of the input ending the run.

#include "EssaiDemarrage.h"

#include "Relais/Demarrage/FenetresTerminal.h"

#include <QCoreApplication>

#include <unistd.h>

using namespace EssaiDemarrage;

namespace {

struct FenetresTerminal : Demarrage {
    int Tube[2] = {-1, -1};
    QString Ecrit;
    QStringList Abandons;
    Ref<TFenetresRazideTerminal> Terminal;
    std::unique_ptr<TServiceEnPlace> EnregistrementMachine, EnregistrementDialogue;

    FenetresTerminal() {
        EXPECT_EQ(::pipe(Tube), 0);
        Terminal = CreerRef<TFenetresRazideTerminal>(
            Tube[0], [this](const QString& texte) { Ecrit += texte; },
            [this](const QString& titre, const QString& raison) { Abandons << titre + QStringLiteral(" : ") + raison; });
        Machine->SetFenetres(Terminal);
        EnregistrementMachine = std::make_unique<TServiceEnPlace>(
            IPersonnalisationRazide::IID, static_cast<IPersonnalisationRazide*>(Machine.get()));
        EnregistrementDialogue = std::make_unique<TServiceEnPlace>(
            IFenetreVerificationMDP::IID, static_cast<IFenetreVerificationMDP*>(Terminal.get()));
    }
    ~FenetresTerminal() override {
        EnregistrementDialogue.reset();
        EnregistrementMachine.reset();
        Machine->SetFenetres({});
        Terminal = nullptr;
        Fermer();
        if (Tube[0] >= 0) ::close(Tube[0]);
    }
    void Taper(const QByteArray& octets) { ASSERT_EQ(::write(Tube[1], octets.constData(), octets.size()), octets.size()); }
    void Fermer() {
        if (Tube[1] >= 0) ::close(Tube[1]);
        Tube[1] = -1;
    }
    // The host record: the dialog shown, then what the loop reads.
    void Demander() {
        Machine->SetEtat(ER_HoteRecu);
        Etape();
        for (int i = 0; i < 20 && Terminal->EnAttente(); ++i) QCoreApplication::processEvents();
    }
};

TEST_F(FenetresTerminal, UneLigneLueDevientLeLogin) {
    struct TCas {
        const char* Nom;
        QByteArray Entree;
        bool Fin;               // the input closed after it
        QString MotDePasse;     // sent, empty: none
    };
    const TCas cas[] = {
        {"une ligne", "motdepasse\n", false, "MOTDEPASSE"},
        {"fin de ligne CRLF", "mdp\r\n", false, "MDP"},
        {"ligne vide", "\n", false, ""},
        {"dernière ligne sans fin", "dernier", true, "DERNIER"},  // the input closed: last
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Ecrit.clear();
        Echanges.Identites.clear();
        Taper(c.Entree);
        if (c.Fin) Fermer();
        Demander();
        EXPECT_EQ(Ecrit, QStringLiteral("Mot de passe de SPR : \n"));
        ASSERT_EQ(Machine->GetEtat(), ER_EnvoiLogin);
        Etape();
        EXPECT_EQ(Echanges.Identites, (QStringList{"INV", "", "SPR", c.MotDePasse}));
        EXPECT_FALSE(Terminal->EnAttente());
        EXPECT_TRUE(Abandons.isEmpty());
    }
}

TEST_F(FenetresTerminal, UnTubeGardeLaLigneSuivantePourLeRefus) {
    Taper("premier\nsecond\n");
    Demander();
    Etape();
    EXPECT_EQ(Echanges.Identites.value(3), QStringLiteral("PREMIER"));
    // Refused: the dialog again, answered from what was read already.
    Demander();
    Etape();
    EXPECT_EQ(Echanges.Identites.value(3), QStringLiteral("SECOND"));
}

TEST_F(FenetresTerminal, LaFinDeLEntreeArreteLeProgramme) {
    Taper("premier\n");
    Fermer();
    Demander();
    Etape();
    ASSERT_TRUE(Abandons.isEmpty());
    // Refused, and no line left.
    Demander();
    EXPECT_EQ(Machine->GetEtat(), ER_SaisieIdentification);
    ASSERT_EQ(Abandons.size(), 1);
    EXPECT_TRUE(Abandons[0].contains(QStringLiteral("Fin de l'entrée standard")));
}

TEST_F(FenetresTerminal, UnDialogueMasqueNeLitPlus) {
    Machine->SetEtat(ER_HoteRecu);
    Etape();
    ASSERT_TRUE(Terminal->EnAttente());
    // The link lost meanwhile: the start hides the dialog.
    Machine->SetEtat(ER_Debut);
    Etape();
    EXPECT_FALSE(Terminal->EnAttente());
    Taper("tard\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteServeur);
    // Kept for the next prompt.
    Demander();
    EXPECT_EQ(Machine->GetEtat(), ER_EnvoiLogin);
}

// The data server cuts the link while the prompt waits: the prompt stays,
// and the line typed goes to a login on a fresh link.
TEST_F(FenetresTerminal, UnLienCoupePendantLInviteGardeLInvite) {
    Machine->SetEtat(ER_HoteRecu);
    Etape();
    ASSERT_TRUE(Terminal->EnAttente());
    Machine->Signaler(ED_LienPerduSansCause);
    Etape();
    EXPECT_TRUE(Terminal->EnAttente());
    EXPECT_EQ(Ecrit, QStringLiteral("Mot de passe de SPR : "));
    Taper("tard\n");
    for (int i = 0; i < 20 && Terminal->EnAttente(); ++i) QCoreApplication::processEvents();
    EXPECT_EQ(Machine->GetEtat(), ER_Connexion);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_ConnexionEnCours);
    Machine->SetEtat(ER_HoteRecu);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteReponseLogin);
    EXPECT_EQ(Echanges.Identites.value(3), QStringLiteral("TARD"));
    EXPECT_FALSE(Terminal->EnAttente());
}

}  // namespace
