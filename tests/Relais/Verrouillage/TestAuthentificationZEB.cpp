// The administrator's authentication by the supervisor's password, through
// a scripted password window, and the dialog's dealings with its owner.

#include "EssaiVerrouillage.h"

#include "Relais/Verrouillage/AuthentificationZEB.h"
#include "Relais/Verrouillage/VerificationMDP.h"

#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Services/SansEcran.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"
#include "ServiceEnPlace.h"

#include <optional>

namespace {

// Registered while it lives, in place of the toolkit's window: each showing
// notes what the dialog holds and answers the next scripted password
// (nullopt: cancelled).
class TFenetreEssai : public TObjetInterfacable, public virtual IFenetreVerificationMDP {
    ORVO_CLASSE(TFenetreEssai, TObjetInterfacable)

public:
    TFenetreEssai() : TObjetInterfacable(true) {}

    // This is a snapshot of the dialog's fields, taken before the scripted answer overwrites
    // MotDePasse, so it shows what the dialog prefilled.
    struct TAffichage {
        QString Titre, Utilisateur, MotDePasse;
        bool UtilisateurModifiable;
    };
    // Answers are consumed from the front. A nullopt entry, or an empty list, counts as a cancel.
    QList<std::optional<QString>> Reponses;
    QList<TAffichage> Affichages;

    // On a cancel, the dialog's password is left untouched and false is returned. Otherwise the
    // answer is written into the dialog as if it had been typed.
    bool Afficher(TDialogueVerificationMDP& dialogue) override {
        Affichages.append({dialogue.Titre, dialogue.Utilisateur, dialogue.MotDePasse, dialogue.UtilisateurModifiable});
        const std::optional<QString> reponse = Reponses.isEmpty() ? std::nullopt : Reponses.takeFirst();
        if (!reponse) return false;
        dialogue.MotDePasse = *reponse;
        return true;
    }
    void Fermer() override {}

protected:
    // A query for IFenetreVerificationMDP on this object succeeds, and any other id falls back to
    // the base class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IFenetreVerificationMDP>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The services of the user interface and the window, registered for one test.
struct EssaiFenetre : EssaiVerrouillage {
    // These members are declared before the two TServiceEnPlace members, so they are built first
    // and destroyed after the registrations that point at them.
    Ref<TFenetreEssai> Fenetre = CreerRef<TFenetreEssai>();
    Ref<TServicesInterfaceUtilisateurSansEcran> Interface =
        CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    // FenetreEnPlace is not const, so a test can withdraw the window with Retirer.
    TServiceEnPlace FenetreEnPlace{IFenetreVerificationMDP::IID, Fenetre.get()};
    const TServiceEnPlace InterfaceEnPlace{IServicesInterfaceUtilisateur::IID, Interface.get()};
};

// The base holds three users, and its supervisor is set to ident 1 in SetUp.
struct AuthentificationZEB : EssaiFenetre {
    Ref<TServiceBaseUtilisateursEssai> Base = CreerRef<TServiceBaseUtilisateursEssai>();

    void SetUp() override {
        EssaiFenetre::SetUp();
        TOptionsFixtureUtilisateurs options;
        options.Utilisateurs = 3;
        RemplirBaseUtilisateurs(Base->Base(), options);  // the supervisor's password: "MDP 1"
        TXiUtilisateur& utilisateurs = Base->Base().Utilisateurs();
        utilisateurs.FixerNumeroSPR(utilisateurs.NumeroDepuisIdent(1));
    }

    // The change handler is hooked before construction, so every notification is counted. Calling
    // it for each table row adds no second handler. The surveillance flag is passed straight to
    // the constructor.
    Ref<TAuthentificationZEB> Creer(bool surveillance) {
        SuivreChangements();
        auto authentification = CreerRef<TAuthentificationZEB>(true, surveillance, nullptr, Evenements, Base,
                                                               Minuteurs, ApplicationActive());
        authentification->SetSurveillanceActive(true);  // the main window shown, the relay in service
        return authentification;
    }
};

// While watched and not locked, authentication is granted without showing the window.
TEST_F(AuthentificationZEB, OuvertEtSurveilleSansDemander) {
    const Ref<TAuthentificationZEB> authentification = Creer(true);
    EXPECT_TRUE(authentification->AuthentifierAdministrateur());
    EXPECT_TRUE(Fenetre->Affichages.isEmpty());
}

// Each row locks, then authenticates from the scripted answers. Each showing carries the fixed
// title, the user SPR that cannot be changed, and an empty password. A wrong answer adds one
// message and shows the window again. The row with three errors, X, empty and MDP 11, stops after
// three showings and is refused, so the queued MDP 1 is never read. A cancel stops at once without
// a message.
TEST_F(AuthentificationZEB, FermeLeMotDePasseDuSuperviseurLOuvre) {
    struct Cas {
        const char* Nom;
        QList<std::optional<QString>> Reponses;
        bool Authentifie;
        qsizetype Affichages;
        qint32 Messages;  // "Mot de passe incorrect !"
    };
    const std::optional<QString> annule;
    const Cas cas[] = {
        {"bon mot de passe", {QStringLiteral("MDP 1")}, true, 1, 0},
        {"en minuscules", {QStringLiteral("mdp 1")}, true, 1, 0},
        {"au deuxième essai", {QStringLiteral("MDP 2"), QStringLiteral("MDP 1")}, true, 2, 1},
        {"trois erreurs", {QStringLiteral("X"), QString(), QStringLiteral("MDP 11"), QStringLiteral("MDP 1")}, false, 3,
         3},
        {"annulé", {annule, QStringLiteral("MDP 1")}, false, 1, 0},
        {"annulé après une erreur", {QStringLiteral("X"), annule}, false, 2, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The handler and its counter outlive each row's object, so the count is reset here.
        Changements = 0;
        const Ref<TAuthentificationZEB> authentification = Creer(true);
        // Locking is the first notified change, so a refused row counts 1 and an accepted row
        // counts 2, the second coming from the unlock.
        authentification->SetVerrouille(true);
        Fenetre->Affichages.clear();
        Fenetre->Reponses = c.Reponses;
        // Interface lives across rows, so messages are counted from this point.
        const qint32 messages = Interface->NombreMessages();
        EXPECT_EQ(authentification->AuthentifierAdministrateur(), c.Authentifie);
        EXPECT_EQ(Fenetre->Affichages.size(), c.Affichages);
        for (const TFenetreEssai::TAffichage& affichage : Fenetre->Affichages) {
            EXPECT_EQ(affichage.Titre, u"Identification");
            EXPECT_EQ(affichage.Utilisateur, u"SPR");
            EXPECT_FALSE(affichage.UtilisateurModifiable);
            EXPECT_EQ(affichage.MotDePasse, QString());
        }
        EXPECT_EQ(Interface->NombreMessages() - messages, c.Messages);
        if (c.Messages > 0) {
            EXPECT_EQ(Interface->DernierMessage(), u"Mot de passe incorrect !");
        }
        EXPECT_EQ(authentification->EstVerrouille(), !c.Authentifie);
        EXPECT_EQ(authentification->Controleur()->EstActif(), c.Authentifie);
        EXPECT_EQ(Changements, c.Authentifie ? 2 : 1);
    }
}

// Without watching, a success is not remembered: two calls show the window twice.
TEST_F(AuthentificationZEB, SansSurveillanceDemandeChaqueFois) {
    const Ref<TAuthentificationZEB> authentification = Creer(false);
    Fenetre->Reponses = {QStringLiteral("MDP 1"), QStringLiteral("MDP 1")};
    EXPECT_TRUE(authentification->AuthentifierAdministrateur());
    EXPECT_TRUE(authentification->AuthentifierAdministrateur());
    EXPECT_EQ(Fenetre->Affichages.size(), 2);
}

// All three refusals happen without any showing, and the lock stays on throughout.
TEST_F(AuthentificationZEB, SansSuperviseurNiFenetreRefuse) {
    const Ref<TAuthentificationZEB> authentification = Creer(true);
    authentification->SetVerrouille(true);
    Fenetre->Reponses = {QStringLiteral("MDP 1")};

    // No window (service mode): never shown, refused.
    FenetreEnPlace.Retirer();
    EXPECT_FALSE(authentification->AuthentifierAdministrateur());
    // The window is put back so that the later refusals come from the base alone. The empty
    // Affichages then shows that nothing was asked.
    const TServiceEnPlace fenetreRemise(IFenetreVerificationMDP::IID, Fenetre.get());

    // A base that does not know its supervisor, then no base: refused without asking.
    Base->Base().Utilisateurs().FixerNumeroSPR(0);
    EXPECT_FALSE(authentification->AuthentifierAdministrateur());
    Base->LibererBases();
    EXPECT_FALSE(authentification->AuthentifierAdministrateur());
    EXPECT_TRUE(Fenetre->Affichages.isEmpty());
    EXPECT_TRUE(authentification->EstVerrouille());
}

// Each row rewrites the supervisor's password in the base. In this table, only the rows of eight
// characters or more are accepted. Once the base has no supervisor, the password is never
// sufficient and authentication is not delegated.
TEST_F(AuthentificationZEB, MotDePasseSuffisant) {
    const Ref<TAuthentificationZEB> authentification = Creer(true);
    TXiUtilisateur& utilisateurs = Base->Base().Utilisateurs();
    const quint32 spr = utilisateurs.NumeroSPR();
    struct Cas {
        QString MotDePasse;
        bool Suffisant;
    };
    const Cas cas[] = {
        {QStringLiteral("MDP 1"), false},
        {QStringLiteral("1234567"), false},
        {QStringLiteral("12345678"), true},
        {QStringLiteral("MOTDEPASSE12"), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.MotDePasse.toStdString());
        TypeUtilisateur superviseur;
        // The supervisor is read again for each row, so Modifier gets a complete record.
        ASSERT_TRUE(utilisateurs.Lire(spr, superviseur));
        superviseur.MotDePasse = ChaineEnMotDePasseCrypte(c.MotDePasse);
        ASSERT_TRUE(utilisateurs.Modifier(spr, &superviseur));
        EXPECT_EQ(authentification->MotDePasseAdministrateurSuffisant(), c.Suffisant);
    }
    utilisateurs.FixerNumeroSPR(0);
    EXPECT_FALSE(authentification->MotDePasseAdministrateurSuffisant());
    EXPECT_FALSE(authentification->AuthentificationDeleguee());
}

// The expected password is the second argument and the given one is the fourth. With the fifth
// argument true and a case-insensitive match, nothing is shown.
TEST_F(EssaiFenetre, VerifierMotDePasseAccepteLeMotDePasseFourni) {
    // Given and matching (letter case aside): no dialog.
    EXPECT_TRUE(VerifierMotDePasse({}, QStringLiteral("Secret"), QStringLiteral("SPR"), QStringLiteral("SECRET"), true, 3));
    EXPECT_TRUE(Fenetre->Affichages.isEmpty());
    // Not accepted, or not matching: shown with it upper-cased, under the title; 0 tries is one.
    Fenetre->Reponses = {QStringLiteral("secret")};
    EXPECT_TRUE(VerifierMotDePasse(QStringLiteral("Titre"), QStringLiteral("SECRET"), QStringLiteral("U"),
                                   QStringLiteral("autre"), true, 0));
    ASSERT_EQ(Fenetre->Affichages.size(), 1);
    EXPECT_EQ(Fenetre->Affichages[0].Titre, u"Titre");
    EXPECT_EQ(Fenetre->Affichages[0].MotDePasse, u"AUTRE");
    // With the fifth argument false and 0 tries, only one try is made: X is refused, and SECRET is
    // never asked for.
    Fenetre->Reponses = {QStringLiteral("X"), QStringLiteral("SECRET")};
    EXPECT_FALSE(VerifierMotDePasse({}, QStringLiteral("SECRET"), QStringLiteral("U"), {}, false, 0));
}

// The start-up state machine's side of the dialog.
class TProprietaireEssai : public TObjetInterfacable, public virtual IGestionVerificationMDPReseau {
    ORVO_CLASSE(TProprietaireEssai, TObjetInterfacable)

public:
    TProprietaireEssai() : TObjetInterfacable(true) {}
    // These are the identity defaults the dialog asks the owner for through GetIdentiteParDefaut.
    QString Titre, Utilisateur = QStringLiteral("INV");
    bool Modifiable = true;
    QStringList Appels;

    void GetIdentiteParDefaut(QString& titre, QString& utilisateur, bool& utilisateurModifiable) override {
        titre = Titre;
        utilisateur = Utilisateur;
        utilisateurModifiable = Modifiable;
    }
    // The password is recorded exactly as the dialog passes it, which is how the test sees that it
    // is upper-cased.
    void Connecter(const QString& utilisateur, const QString& motDePasse) override {
        Appels.append(QStringLiteral("Connecter %1 %2").arg(utilisateur, motDePasse));
    }
    void Annuler() override { Appels.append(QStringLiteral("Annuler")); }
};

// An empty title from the owner is shown as Connexion, and a given title is shown unchanged. The
// user and whether it can be changed come from the owner. The prefilled password is emptied before
// showing. An answer reaches Connecter upper-cased, while a cancel calls Annuler. Executer returns
// whether the window was answered.
TEST_F(EssaiFenetre, LeDialogueDitASonProprietaire) {
    const Ref<TProprietaireEssai> proprietaire = CreerRef<TProprietaireEssai>();
    struct Cas {
        QString Titre;
        bool Modifiable;
        std::optional<QString> Reponse;
        QString TitreAffiche;
        QString Appel;
    };
    const Cas cas[] = {
        {QString(), true, QStringLiteral("mot passe"), QStringLiteral("Connexion"),
         QStringLiteral("Connecter INV MOT PASSE")},
        {QStringLiteral("Serveur"), false, std::nullopt, QStringLiteral("Serveur"), QStringLiteral("Annuler")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Appel.toStdString());
        proprietaire->Titre = c.Titre;
        proprietaire->Modifiable = c.Modifiable;
        proprietaire->Appels.clear();
        Fenetre->Affichages.clear();
        Fenetre->Reponses = {c.Reponse};
        TDialogueVerificationMDP dialogue(proprietaire.get());
        dialogue.MotDePasse = QStringLiteral("ancien");
        EXPECT_EQ(dialogue.Executer(), c.Reponse.has_value());
        ASSERT_EQ(Fenetre->Affichages.size(), 1);
        EXPECT_EQ(Fenetre->Affichages[0].Titre, c.TitreAffiche);
        EXPECT_EQ(Fenetre->Affichages[0].Utilisateur, u"INV");
        EXPECT_EQ(Fenetre->Affichages[0].UtilisateurModifiable, c.Modifiable);
        EXPECT_EQ(Fenetre->Affichages[0].MotDePasse, QString());  // emptied before showing
        EXPECT_EQ(proprietaire->Appels, QStringList{c.Appel});
    }
    // Without a window: cancelled.
    FenetreEnPlace.Retirer();
    proprietaire->Appels.clear();
    // With no window registered, Executer fails and still tells the owner it was cancelled.
    TDialogueVerificationMDP dialogue(proprietaire.get());
    EXPECT_FALSE(dialogue.Executer());
    EXPECT_EQ(proprietaire->Appels, QStringList{QStringLiteral("Annuler")});
}

}  // namespace
