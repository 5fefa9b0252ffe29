// The start-up over the real windows: after each step, which window shows
// and takes input; the login dialog opened from the event loop, its answer
// dropped when the start-up hid it meanwhile; the application restored.

#include "Relais/Demarrage/EssaiDemarrage.h"

#include "Relais/Verrouillage/VerificationMDP.h"
#include "RelaisIhm/EcranPrincipal/EcranPrincipalRazide.h"
#include "RelaisIhm/Fenetres/FenetresRazideIhm.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>

namespace {

// The password dialog: answers with its password, after what `Pendant`
// does, unless closed meanwhile.
class TDialogueFenetresEssai : public TObjetInterfacable, public virtual IFenetreVerificationMDP {
    ORVO_CLASSE(TDialogueFenetresEssai, TObjetInterfacable)
public:
    TDialogueFenetresEssai() : TObjetInterfacable(true) {}
    qint32 Affichages = 0;
    qint32 Fermetures = 0;
    QString Utilisateur;
    std::function<void()> Pendant;
    bool Afficher(TDialogueVerificationMDP& dialogue) override {
        ++Affichages;
        FOuvert = true;
        Utilisateur = dialogue.Utilisateur;
        if (Pendant) Pendant();
        dialogue.MotDePasse = QStringLiteral("mdp 1");
        return std::exchange(FOuvert, false);
    }
    void Fermer() override {
        if (std::exchange(FOuvert, false)) ++Fermetures;
    }

private:
    bool FOuvert = false;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IFenetreVerificationMDP>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

struct DemarrageFenetres : EssaiDemarrage::Demarrage {
    Ref<TFenetresRazideIhm> Vraies = CreerRef<TFenetresRazideIhm>();
    std::unique_ptr<TEcranPrincipalRazide> Principale =
        std::make_unique<TEcranPrincipalRazide>(nullptr, nullptr, TCommandesService{});
    std::unique_ptr<QWidget> Client = std::make_unique<QWidget>();
    Ref<TDialogueFenetresEssai> Dialogue = CreerRef<TDialogueFenetresEssai>();
    TServiceEnPlace EnregistrementDialogue{
        IFenetreVerificationMDP::IID, static_cast<IFenetreVerificationMDP*>(Dialogue.get())};
    TServiceEnPlace EnregistrementMachine{
        IPersonnalisationRazide::IID, static_cast<IPersonnalisationRazide*>(Machine.get())};

    DemarrageFenetres() {
        Vraies->SetFenetre(FR_Principale, Principale.get());
        Vraies->SetFenetre(FR_Client, Client.get());
        Machine->SetFenetres(Vraies);
    }

    // "P:visible/enabled C:visible D:asked", after one step from that state.
    std::string Apres(TypeEtatRazide etat) {
        Machine->SetEtat(etat);
        Etape();
        return Fenetres();
    }
    std::string Fenetres() const {
        const auto f = [](const QWidget& w) {
            return QString(QChar(w.isVisible() ? u'v' : u'-')) + QChar(w.isEnabled() ? u'a' : u'-');
        };
        return QStringLiteral("P:%1 C:%2 D:%3")
            .arg(f(*Principale), f(*Client), Vraies->DialogueDemande() ? QStringLiteral("oui") : QStringLiteral("non"))
            .toStdString();
    }
    // The event loop's turn: the dialog asked for opens.
    static void Boucle() { QCoreApplication::processEvents(); }
};

}  // namespace

TEST_F(DemarrageFenetres, ChaqueEtapeMontreSesFenetres) {
    EXPECT_EQ(Apres(ER_Debut), "P:-a C:va D:non");
    EXPECT_EQ(Apres(ER_Connexion), "P:-a C:va D:non");
    EXPECT_EQ(Apres(ER_HoteRecu), "P:v- C:-a D:oui");
    // Not inside the step: the dialog opens once the loop runs.
    EXPECT_EQ(Dialogue->Affichages, 0);
    Boucle();
    EXPECT_EQ(Dialogue->Affichages, 1);
    EXPECT_EQ(Dialogue->Utilisateur, QStringLiteral("SPR"));
    EXPECT_EQ(Machine->GetEtat(), ER_EnvoiLogin);
    EXPECT_EQ(Apres(ER_EnvoiLogin), "P:v- C:-a D:non");
    EXPECT_EQ(Echanges.Identites.value(2), QStringLiteral("SPR"));
    EXPECT_EQ(Echanges.Identites.value(3), QStringLiteral("MDP 1"));
    EXPECT_EQ(Apres(ER_Identifie), "P:va C:-a D:non");
    EXPECT_EQ(Apres(ER_MiseEnService), "P:va C:-a D:non");
    // The link lost: back to the connection window.
    EXPECT_EQ(Apres(ER_Debut), "P:-a C:va D:non");
}

TEST_F(DemarrageFenetres, UneReponseAUnDialogueCacheDepuisEstAbandonnee) {
    Apres(ER_HoteRecu);
    Dialogue->Pendant = [this] { Apres(ER_Debut); };
    Boucle();
    EXPECT_EQ(Dialogue->Affichages, 1);
    EXPECT_EQ(Dialogue->Fermetures, 1) << "the dialog hidden by the start-up closes";
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteServeur);
    EXPECT_EQ(Fenetres(), "P:-- C:va D:non");
    // Hidden before its turn: never opened.
    Apres(ER_HoteRecu);
    Apres(ER_Debut);
    Boucle();
    EXPECT_EQ(Dialogue->Affichages, 1);
}

// The data server cuts the link left without a login while the dialog
// waits: the dialog stays, its answer goes to a login on a fresh link, and
// the connection window never shows meanwhile.
TEST_F(DemarrageFenetres, UnLienCoupeSansCauseLaisseLeDialogueOuvert) {
    Apres(ER_HoteRecu);
    Dialogue->Pendant = [this] {
        Machine->Signaler(ED_LienPerduSansCause);
        Etape();
        EXPECT_EQ(Fenetres(), "P:v- C:-a D:oui");
    };
    Boucle();
    EXPECT_EQ(Dialogue->Fermetures, 0);
    EXPECT_EQ(Machine->GetEtat(), ER_Connexion);
    EXPECT_EQ(Apres(ER_Connexion), "P:v- C:-a D:non");
    EXPECT_EQ(Echanges.Appels.filter(QStringLiteral("ConnecterA")).size(), 1);
    Machine->SetEtat(ER_HoteRecu);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteReponseLogin);
    EXPECT_EQ(Echanges.Identites.value(3), QStringLiteral("MDP 1"));
    EXPECT_EQ(Dialogue->Affichages, 1);
}

TEST_F(DemarrageFenetres, UneConnexionRestaureLApplicationReduite) {
    Apres(ER_Identifie);
    Principale->showMinimized();
    Apres(ER_Connexion);
    EXPECT_FALSE(Principale->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(Fenetres(), "P:-a C:va D:non");
}

TEST_F(DemarrageFenetres, UnDialogueLibereNeSeRouvreJamais) {
    Machine->LibererDialogueConnexion();
    Apres(ER_HoteRecu);
    Boucle();
    EXPECT_EQ(Dialogue->Affichages, 0);
}
