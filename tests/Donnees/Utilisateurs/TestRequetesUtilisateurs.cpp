/*
 * Tests queries on a user base with known content: the supervisor, guest and single profile found,
 * their protection, administrator status and authorisation per user and profile, the supervisor's
 * group, and login lookup. The fixture builds the users, groups, profile and three assignments
 * with the essai_uti helpers. It then runs AppliquerArticlesInitiaux in find-only mode so the base
 * records the supervisor, guest and profile numbers.
 */
#include "BaseEssaiUtilisateurs.h"

#include "Donnees/Tables/ExceptionsXi.h"

#include <gtest/gtest.h>

using namespace essai_uti;

namespace {

// The supervisor, the guest, an administrator and an editor; the groups
// "Administration" (admin) and "Saisie" (modif); the profile "MonoProfil".
class RequetesUtilisateurs : public ::testing::Test {
protected:
    void SetUp() override {
        spr = Utilisateur(base, QStringLiteral("Superviseur"), QStringLiteral("SPR"), GU_SuperUtilisateur);
        inv = Utilisateur(base, QStringLiteral("Invité"), QStringLiteral("INV"), GU_Invite);
        admin = Utilisateur(base, QStringLiteral("Alice"), QStringLiteral("alice"));
        editeur = Utilisateur(base, QStringLiteral("Bruno"), QStringLiteral("bruno"));
        sansAffectation = Utilisateur(base, QStringLiteral("Chloé"), QStringLiteral("chloe"));
        administration = Groupe(base, QStringLiteral("Administration"), GA_Admin);
        saisie = Groupe(base, QStringLiteral("Saisie"), GA_Modif);
        profil = Profil(base, QStringLiteral("MonoProfil"), QStringLiteral("49500"));
        // A 0 would mean the assignment was refused, and every later case would be meaningless.
        ASSERT_NE(Affectation(base, profil, admin, administration), 0u);
        ASSERT_NE(Affectation(base, profil, editeur, saisie), 0u);
        // The guest is put in the admin group so the tests can show he still never counts as
        // administrator.
        ASSERT_NE(Affectation(base, profil, inv, administration), 0u);
        // Find-only: the articles created above are found and their numbers kept, with no service
        // involved.
        base.AppliquerArticlesInitiaux(nullptr, true);
    }

    TBaseXiUtilisateurs base{0, 2};
    quint32 spr = 0, inv = 0, admin = 0, editeur = 0, sansAffectation = 0;
    quint32 administration = 0, saisie = 0, profil = 0;
};

TEST_F(RequetesUtilisateurs, LesArticlesInitiauxSontTrouves) {
    EXPECT_EQ(base.Utilisateurs().NumeroSPR(), spr);
    EXPECT_EQ(base.Utilisateurs().NumeroINV(), inv);
    EXPECT_EQ(base.Profils().NumeroMonoProfil(), profil);
    // The supervisor cannot be deleted and the guest cannot be modified, while an ordinary user
    // can be deleted.
    EXPECT_FALSE(base.Utilisateurs().SuppressionPermise(spr));
    EXPECT_FALSE(base.Utilisateurs().ModificationPermise(inv));
    EXPECT_TRUE(base.Utilisateurs().SuppressionPermise(admin));
}

TEST_F(RequetesUtilisateurs, AdministrateurEtAutorisation) {
    struct Cas {
        const char* nom;
        quint32 utilisateur;
        bool administrateur;
        TypeGenreAutorisation autorisation;
    };
    const Cas cas[] = {
        {"membre d'un groupe admin", admin, true, GA_Admin},
        {"membre d'un groupe de saisie", editeur, false, GA_Modif},
        {"sans affectation", sansAffectation, false, GA_Consult},
        // The guest is never an administrator, even in an administrators' group.
        {"invité", inv, false, GA_Admin},
        // No supervisor's group is set: his rights come out as consultation.
        {"superviseur", spr, true, GA_Consult},
        {"inexistant", 99, false, GA_Consult},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(base.Affectations().EstAdministrateur(c.utilisateur, profil), c.administrateur);
        EXPECT_EQ(base.Affectations().AutorisationUtilisateur(c.utilisateur, profil), c.autorisation);
    }
    EXPECT_EQ(base.Affectations().GroupeUtilisateur(editeur, profil), saisie);
    // The next profile number has no assignment for him, so no group: 0.
    EXPECT_EQ(base.Affectations().GroupeUtilisateur(editeur, profil + 1), 0u);
}

TEST_F(RequetesUtilisateurs, LeGroupeDuSuperviseurDonneSesDroits) {
    // Naming a group for the supervisor gives him that group's authorisation, here GA_Modif.
    base.Groupes().FixerNumeroGroupeSuperviseur(saisie);
    EXPECT_EQ(base.Affectations().AutorisationUtilisateur(spr, profil), GA_Modif);
    TypeGroupeUtilisateurs groupe;
    // LireGroupeUtilisateur returns the group's number and fills its record.
    EXPECT_EQ(base.Affectations().LireGroupeUtilisateur(spr, profil, groupe), saisie);
    EXPECT_EQ(groupe.Nom, QStringLiteral("Saisie"));
    // Group 42 does not exist, so reading it throws EExceptionArticleInexistant.
    base.Groupes().FixerNumeroGroupeSuperviseur(42);
    EXPECT_THROW(base.Affectations().LireGroupeUtilisateur(spr, profil, groupe), EExceptionArticleInexistant);
}

TEST_F(RequetesUtilisateurs, LeLoginIgnoreCasseEtEspacesLeMotDePasseNonRogne) {
    TypeUtilisateur u;
    // The login is found after trimming and upper-casing, the same as the stored one.
    EXPECT_EQ(base.Utilisateurs().ChercherParLogin(ChaineEnLoginCrypte(QStringLiteral("  Alice\t")), u), admin);
    EXPECT_EQ(u.NomUtilisateur, QStringLiteral("Alice"));
    // Converts a password as typed: upper-cased, not trimmed.
    auto tape = [](const char* texte) { return MotDePasseCrypteEnChaine(ChaineEnMotDePasseCrypte(texte)); };
    EXPECT_EQ(MotDePasseCrypteEnChaine(u.MotDePasse), tape("Alice-MDP"));
    // The leading space is kept, so this text does not match.
    EXPECT_NE(MotDePasseCrypteEnChaine(u.MotDePasse), tape(" alice-mdp"));
    // An unknown login gives 0.
    EXPECT_EQ(base.Utilisateurs().ChercherParLogin(ChaineEnLoginCrypte(QStringLiteral("personne")), u), 0u);
    // Logins that differ only by case clash in the unique index.
    EXPECT_EQ(Utilisateur(base, QStringLiteral("Autre"), QStringLiteral("ALICE")), 0u);
}

}  // namespace
