// The connected user over a small made-up user base: users 1 "SPR" (super
// user), 2 "INV" (guest), 3 to 6 "LOGIN i" with password "MDP i"; group i of
// user i on profile 1, groups 1 and 4 administrators.

#include "Relais/UtilisateurConnecte/GestionUtilisateurConnecte.h"

#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new test service. SetUp fills its base with six users and five groups, then
// points the base's super user and guest at idents 1 and 2. Connecte is built last, over that same
// service. Profil keeps the number of profile ident 1 for the administrator checks.
struct UtilisateurConnecte : ::testing::Test {
    Ref<TServiceBaseUtilisateursEssai> Service = CreerRef<TServiceBaseUtilisateursEssai>();
    Ref<TGestionUtilisateurConnecte> Connecte;
    quint32 Profil = 0;

    void SetUp() override {
        TOptionsFixtureUtilisateurs options;
        options.Utilisateurs = 6;
        options.Groupes = 5;
        TBaseXiUtilisateurs& base = Service->Base();
        RemplirBaseUtilisateurs(base, options);
        // FixerNumeroSPR and FixerNumeroINV take base numbers, not idents, so each ident is
        // converted through NumeroDepuisIdent first.
        base.Utilisateurs().FixerNumeroSPR(base.Utilisateurs().NumeroDepuisIdent(1));
        base.Utilisateurs().FixerNumeroINV(base.Utilisateurs().NumeroDepuisIdent(2));
        Profil = base.Profils().NumeroDepuisIdent(1);
        Connecte = CreerRef<TGestionUtilisateurConnecte>(Service);
    }

    // Base numbers need not equal idents, so the tests read expected numbers back through the base
    // instead of writing them as literals.
    quint32 Numero(quint32 ident) { return Service->Base().Utilisateurs().NumeroDepuisIdent(ident); }
    // The login is held encrypted. Turning it into a string lets it be compared with plain text,
    // and an empty login gives an empty QString.
    QString Login() { return LoginCrypteEnChaine(Connecte->GetLogin()); }

    // This is the state of nobody: every getter answers zero or empty, and both rights are
    // refused, even for the fixture's profile.
    void VerifierPersonne() {
        EXPECT_EQ(Connecte->GetStatut(), NonAutorise);
        EXPECT_EQ(Connecte->GetGenreUtilisateur(), 0);
        EXPECT_EQ(Connecte->GetIdentUtilisateur(), 0u);
        EXPECT_EQ(Connecte->GetIdentEtendu(), 0u);
        EXPECT_EQ(Connecte->GetNumeroUtilisateur(), 0u);
        EXPECT_EQ(Login(), QString());
        EXPECT_FALSE(Connecte->EstSuperUtilisateur());
        EXPECT_FALSE(Connecte->EstAdministrateur(Profil));
    }
};

// The Definir call sets every field to a non-zero value, so the second check shows that
// Reinitialiser clears each one.
TEST_F(UtilisateurConnecte, PersonneALaCreationEtApresReinitialisation) {
    VerifierPersonne();
    Connecte->Definir({AutoriseConsult, 3, 4, 9});
    Connecte->Reinitialiser();
    VerifierPersonne();
}

// Definir keeps the four fields exactly as given, whatever the base holds. The login and number
// come from looking up IdentUtilisateur. The effective ident is IdentUtilisateur when the kind is
// 0 and IdentEtendu otherwise: kind 0 with 3/0 gives 3, and the guest kind with 2/7 gives 7. An
// ident the base lacks, 99, still gives effective ident 5, but an empty login and number 0.
TEST_F(UtilisateurConnecte, DefinirPrendLeLoginDeLaBase) {
    struct Cas {
        TypeUtilisateurConnecte Utilisateur;
        QString Login;
        quint32 IdentEffectif;
        bool Connu;
    };
    const Cas cas[] = {
        {{AutoriseModif, 0, 3, 0}, QStringLiteral("LOGIN 3"), 3, true},
        {{AutoriseConsult, GU_Invite, 2, 7}, QStringLiteral("INV"), 7, true},  // another kind: the extended ident
        {{AutoriseModifRestreinte, GU_Standard, 99, 5}, QString(), 5, false},  // not in the base
        {{DemandeModif, 0, 0, 0}, QString(), 0, false},
    };
    for (const Cas& c : cas) {
        // Tracing by ident tells the failing row apart, since each row uses a different ident.
        SCOPED_TRACE(c.Utilisateur.IdentUtilisateur);
        Connecte->Definir(c.Utilisateur);
        const TypeUtilisateurConnecte lu = Connecte->Lire();
        EXPECT_EQ(lu.Statut, c.Utilisateur.Statut);
        EXPECT_EQ(lu.GenreUtilisateur, c.Utilisateur.GenreUtilisateur);
        EXPECT_EQ(lu.IdentUtilisateur, c.Utilisateur.IdentUtilisateur);
        EXPECT_EQ(lu.IdentEtendu, c.Utilisateur.IdentEtendu);
        EXPECT_EQ(Login(), c.Login);
        EXPECT_EQ(Connecte->GetIdentEffectif(), c.IdentEffectif);
        EXPECT_EQ(Connecte->GetNumeroUtilisateur(), c.Connu ? Numero(c.Utilisateur.IdentUtilisateur) : 0u);
    }
}

// The plain texts match but the encrypted values differ, so the connected user holds its own
// encryption of the base's login rather than the same bytes.
TEST_F(UtilisateurConnecte, LeLoginEstUneCopieChiffreeANouveau) {
    Connecte->Definir({AutoriseModif, 0, 1, 0});
    TypeUtilisateur spr;
    ASSERT_TRUE(Service->Base().Utilisateurs().Lire(Numero(1), spr));
    const TypeLoginCrypte login = Connecte->GetLogin();
    EXPECT_EQ(LoginCrypteEnChaine(login), LoginCrypteEnChaine(spr.LoginUtilisateur));  // the same login...
    EXPECT_FALSE(login == spr.LoginUtilisateur);  // ...scrambled otherwise
}

// DefinirSuperUtilisateur overwrites everything the earlier Definir set: the status becomes
// AutoriseModif, the kind and extended ident become 0, and the ident becomes that of the base's
// super user, 1 here.
TEST_F(UtilisateurConnecte, SuperUtilisateur) {
    Connecte->Definir({DemandeConsult, GU_Standard, 4, 8});
    Connecte->DefinirSuperUtilisateur();
    EXPECT_EQ(Connecte->GetStatut(), AutoriseModif);
    EXPECT_EQ(Connecte->GetGenreUtilisateur(), 0);
    EXPECT_EQ(Connecte->GetIdentUtilisateur(), 1u);
    EXPECT_EQ(Connecte->GetIdentEtendu(), 0u);
    EXPECT_EQ(Login(), QStringLiteral("SPR"));
    EXPECT_TRUE(Connecte->EstSuperUtilisateur());

    // A base that does not know its super user: allowed, but nobody.
    Service->Base().Utilisateurs().FixerNumeroSPR(0);
    // The super user's number is cleared after Connecte was built, and the result changes. So the
    // base is consulted when DefinirSuperUtilisateur runs. The status is still granted, but it is
    // tied to ident 0 and no login.
    Connecte->Definir({DemandeConsult, GU_Standard, 4, 8});
    Connecte->DefinirSuperUtilisateur();
    EXPECT_EQ(Connecte->GetStatut(), AutoriseModif);
    EXPECT_EQ(Connecte->GetIdentUtilisateur(), 0u);
    EXPECT_EQ(Login(), QString());
    EXPECT_FALSE(Connecte->EstSuperUtilisateur());
}

// Only ident 1 is the super user. For the fixture's profile, the administrators are the super user
// and ident 4, whose group is an administrator one. For a profile with no assignment, only the
// super user counts as an administrator, as the last check shows for every row.
TEST_F(UtilisateurConnecte, SuperUtilisateurEtAdministrateurParUtilisateur) {
    struct Cas {
        quint32 Ident;
        bool Super;
        bool Administrateur;
    };
    const Cas cas[] = {
        {1, true, true},    // the supervisor
        {2, false, false},  // the guest
        {3, false, false},  // group 3: consultation
        {4, false, true},   // group 4: administration
        {5, false, false},  // group 5: changes
        {99, false, false}, // unknown
    };
    const quint32 autreProfil = 12345;  // holds no assignment
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Ident);
        Connecte->Definir({AutoriseModif, 0, c.Ident, 0});
        EXPECT_EQ(Connecte->EstSuperUtilisateur(), c.Super);
        EXPECT_EQ(Connecte->EstAdministrateur(Profil), c.Administrateur);
        EXPECT_EQ(Connecte->EstAdministrateur(autreProfil), c.Super);
    }
}

// VerifierLogin returns true only when the result is LoginOk. The login is compared with its
// spaces trimmed, and neither it nor the password depends on letter case. A wrong password still
// answers the matched user's number, while an unknown or empty login answers 0.
TEST_F(UtilisateurConnecte, VerifierLogin) {
    struct Cas {
        QString Login, MotDePasse;
        quint32 Ident;  // whose number is answered; 0 for none
        TypeResultatReponseLogin Resultat;
    };
    const Cas cas[] = {
        {QStringLiteral("SPR"), QStringLiteral("MDP 1"), 1, LoginOk},
        {QStringLiteral("login 3"), QStringLiteral("mdp 3"), 3, LoginOk},  // neither is case-sensitive
        {QStringLiteral(" LOGIN 4 "), QStringLiteral("MDP 4"), 4, LoginOk},
        {QStringLiteral("LOGIN 3"), QStringLiteral("MDP 4"), 3, MotDePasseIncorrect},
        {QStringLiteral("INV"), QString(), 2, LoginOk},  // the guest's password is empty
        {QStringLiteral("INV"), QStringLiteral("MDP 1"), 2, MotDePasseIncorrect},
        {QStringLiteral("INCONNU"), QStringLiteral("MDP 1"), 0, LoginInconnu},
        {QString(), QString(), 0, LoginInconnu},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.Login + QLatin1Char('/') + c.MotDePasse).toStdString());
        // Neither 77 nor ConnexionRefusee is an expected value, so every row proves that both
        // outputs are written, even on failure.
        quint32 numero = 77;
        TypeResultatReponseLogin resultat = ConnexionRefusee;
        EXPECT_EQ(Connecte->VerifierLogin(ChaineEnLoginCrypte(c.Login), ChaineEnMotDePasseCrypte(c.MotDePasse),
                                          numero, resultat),
                  c.Resultat == LoginOk);
        EXPECT_EQ(resultat, c.Resultat);
        EXPECT_EQ(numero, c.Ident != 0 ? Numero(c.Ident) : 0u);
    }
}

// Both a null service and a service whose bases were freed behave as a base that knows nobody.
// There is no login, no number and no right. DefinirSuperUtilisateur yields ident 0, and
// VerifierLogin fails with LoginInconnu and writes 0.
TEST(UtilisateurConnecteSansBase, PersonneNEstConnu) {
    // No service, then a service that holds no base.
    Ref<TServiceBaseUtilisateursEssai> vide = CreerRef<TServiceBaseUtilisateursEssai>();
    vide->LibererBases();
    // The first Ref is default-built and so holds no service.
    for (const Ref<IGestionBaseUtilisateurs>& service : {Ref<IGestionBaseUtilisateurs>(), Ref<IGestionBaseUtilisateurs>(vide)}) {
        const Ref<TGestionUtilisateurConnecte> connecte = CreerRef<TGestionUtilisateurConnecte>(service);
        connecte->Definir({AutoriseModif, 0, 1, 0});
        EXPECT_EQ(LoginCrypteEnChaine(connecte->GetLogin()), QString());
        EXPECT_EQ(connecte->GetNumeroUtilisateur(), 0u);
        EXPECT_FALSE(connecte->EstSuperUtilisateur());
        EXPECT_FALSE(connecte->EstAdministrateur(1));
        connecte->DefinirSuperUtilisateur();
        EXPECT_EQ(connecte->GetIdentUtilisateur(), 0u);
        quint32 numero = 5;
        TypeResultatReponseLogin resultat = LoginOk;
        EXPECT_FALSE(connecte->VerifierLogin(ChaineEnLoginCrypte(QStringLiteral("SPR")),
                                             ChaineEnMotDePasseCrypte(QStringLiteral("MDP 1")), numero, resultat));
        EXPECT_EQ(resultat, LoginInconnu);
        EXPECT_EQ(numero, 0u);
    }
}

}  // namespace
