/*
 * Tests merging the relay's user base with one read from the data server. Every article is marked
 * unsynchronised, the received base is merged in matching by ident, the initial articles are
 * found, and the articles still marked are deleted. TJournauxEssai is registered as the event
 * journal so tests can check what the merge logs. Further tests check that deleting a profile,
 * user or group also removes the assignments and kept numbers naming it, and that a rollback
 * restores a kept number.
 */
#include "BaseEssaiUtilisateurs.h"
#include "Donnees/Base/SetupBaseXi.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Services/JournauxEvenements.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

using namespace essai_uti;

namespace {

class TJournauxEssai : public TObjetInterfacable, public virtual IJournauxEvenements {
    ORVO_CLASSE(TJournauxEssai, TObjetInterfacable)

public:
    TJournauxEssai() : TObjetInterfacable(true) {}
    QStringList Evenements;
    void AjouterEvenement(const QString& categorie, const QString&, const QString& information, const QString&,
                          quint32) override {
        // Keeps only the category and the information text of each event.
        Evenements << categorie + QStringLiteral(": ") + information;
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IJournauxEvenements>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The relay's base and the one read from the data server; the relay's
// synchronisation runs the same steps.
class SynchronisationUtilisateurs : public ::testing::Test {
protected:
    // Marking must come before the merge so that only articles absent from recue stay marked; the
    // initial articles are looked up before the leftovers are deleted.
    void Synchroniser() {
        base.MarquerNonSynchronises();
        base.FusionnerDepuis(recue);
        base.AppliquerArticlesInitiaux(nullptr, true);
        base.SupprimerNonSynchronises();
    }
    // Every assignment names a live profile, user and group.
    void VerifierAffectations() {
        for (quint32 n : base.Affectations().ListeNumeros()) {
            const TypeAffectationUtilisateur& a = base.Affectations().Donnees(n);
            EXPECT_TRUE(base.Profils().Existe(a.NumeroProfilServeur)) << n;
            EXPECT_TRUE(base.Utilisateurs().Existe(a.NumeroUtilisateur)) << n;
            EXPECT_TRUE(base.Groupes().Existe(a.NumeroGroupeUtilisateurs)) << n;
        }
    }

    Ref<TJournauxEssai> journaux = CreerRef<TJournauxEssai>();
    // Members are destroyed in reverse order, so the registration ends before journaux is
    // released.
    const TServiceEnPlace journauxEnPlace{IJournauxEvenements::IID, journaux.get()};
    TBaseXiUtilisateurs base{0, 2};
    TBaseXiUtilisateurs recue{0, 2};
};

TEST_F(SynchronisationUtilisateurs, UnNomRepriseParUnAutreGardeChaqueUtilisateur) {
    // Here: A (ident 1) and B (ident 2). There: A gone, B renamed A; then
    // the same with A and B swapping names, which only a rebuild can take.
    Utilisateur(base, QStringLiteral("A"), QStringLiteral("a"), GU_Standard, 1);
    Utilisateur(base, QStringLiteral("B"), QStringLiteral("b"), GU_Standard, 2);
    Utilisateur(recue, QStringLiteral("A"), QStringLiteral("a"), GU_Standard, 2);
    // The user with ident 2 takes the name A and the one with ident 1, absent from recue, is
    // deleted; nothing is logged.
    Synchroniser();
    EXPECT_EQ(NomsUtilisateurs(base), QStringList({QStringLiteral("A")}));
    EXPECT_EQ(base.Utilisateurs().IdentDepuisNumero(base.Utilisateurs().ListeNumeros().first()), 2u);
    EXPECT_TRUE(journaux->Evenements.isEmpty());

    // recue now holds A with ident 2 and B with ident 1, so after this pass base matches it.
    Utilisateur(recue, QStringLiteral("B"), QStringLiteral("b"), GU_Standard, 1);
    Synchroniser();
    TBaseXiUtilisateurs echange{0, 2};
    Utilisateur(echange, QStringLiteral("A"), QStringLiteral("a"), GU_Standard, 1);
    Utilisateur(echange, QStringLiteral("B"), QStringLiteral("b"), GU_Standard, 2);
    base.MarquerNonSynchronises();
    // Each user's new name and login are the other's current ones; the merge still ends with two
    // users and logs exactly one event for the user table.
    base.FusionnerDepuis(echange);
    base.SupprimerNonSynchronises();
    ASSERT_EQ(base.Utilisateurs().NombreArticles(), 2u);
    for (quint32 n : base.Utilisateurs().ListeNumeros()) {
        const TypeUtilisateur& u = base.Utilisateurs().Donnees(n);
        EXPECT_EQ(u.NomUtilisateur, u.Ident == 1 ? QStringLiteral("A") : QStringLiteral("B"));
    }
    ASSERT_EQ(journaux->Evenements.size(), 1);
    EXPECT_TRUE(journaux->Evenements.first().startsWith(QStringLiteral("Base: Table TXiUtilisateur")));
}

TEST_F(SynchronisationUtilisateurs, LesAffectationsSontTraduitesEtUnUtilisateurAbsentSupprime) {
    // Numbers differ between the bases; idents match.
    const quint32 g = Groupe(recue, QStringLiteral("Administration"), GA_Admin, 7);
    const quint32 p = Profil(recue, QStringLiteral("MonoProfil"), QStringLiteral("49500"), 3);
    // A profile present only in this base, with an ident recue does not have.
    Profil(base, QStringLiteral("Ancien"), QStringLiteral("1"), 9);
    const quint32 a = Utilisateur(recue, QStringLiteral("Alice"), QStringLiteral("alice"), GU_Standard, 5);
    const quint32 b = Utilisateur(recue, QStringLiteral("Bruno"), QStringLiteral("bruno"), GU_Standard, 6);
    Affectation(recue, p, a, g, 1);
    Affectation(recue, p, b, g, 2);
    Synchroniser();
    ASSERT_EQ(base.Affectations().NombreArticles(), 2u);
    VerifierAffectations();
    // Bruno is looked up by ident because his number here may differ from recue's.
    const quint32 bruno = base.Utilisateurs().NumeroDepuisIdent(6);
    // He is in an admin group on the profile the find-only pass kept as the single profile.
    EXPECT_TRUE(base.Affectations().EstAdministrateur(bruno, base.Profils().NumeroMonoProfil()));
    // The merged user idents are 5 and 6, so the next one is 7.
    EXPECT_EQ(base.Utilisateurs().NouvelIdent(), 7u);

    // Bruno gone from the data server: gone here, and his assignment too.
    recue.Utilisateurs().Supprimer(b);
    EXPECT_EQ(recue.Affectations().NombreArticles(), 1u);
    Synchroniser();
    EXPECT_EQ(NomsUtilisateurs(base), QStringList({QStringLiteral("Alice")}));
    EXPECT_EQ(base.Affectations().NombreArticles(), 1u);
    VerifierAffectations();
    EXPECT_TRUE(journaux->Evenements.isEmpty());
}

TEST_F(SynchronisationUtilisateurs, SansFusionLesNonSynchronisesSontSupprimes) {
    Utilisateur(base, QStringLiteral("A"), QStringLiteral("a"));
    // With no merge, every article stays marked and is deleted.
    base.MarquerNonSynchronises();
    base.SupprimerNonSynchronises();
    EXPECT_EQ(base.Utilisateurs().NombreArticles(), 0u);
}

// Deleting a profile, user or group, checked or not, leaves no assignment
// naming it and no kept number naming it.
TEST_F(SynchronisationUtilisateurs, UneSuppressionNeLaisseRienQuiLaNomme) {
    enum Cible { Profil_, Utilisateur_, Groupe_ };
    for (Cible cible : {Profil_, Utilisateur_, Groupe_}) {
        SCOPED_TRACE(int(cible));
        // Each target starts from an empty base with the same content.
        base.ViderTables();
        const quint32 spr =
            Utilisateur(base, QStringLiteral("Superviseur"), QStringLiteral("SPR"), GU_SuperUtilisateur);
        const quint32 u = Utilisateur(base, QStringLiteral("Alice"), QStringLiteral("alice"));
        const quint32 g = Groupe(base, QStringLiteral("Administration"), GA_Admin);
        const quint32 p = Profil(base, QStringLiteral("MonoProfil"), QStringLiteral("49500"));
        Affectation(base, p, spr, g);
        Affectation(base, p, u, g);
        // Find-only, so the supervisor and the profile become kept numbers.
        base.AppliquerArticlesInitiaux(nullptr, true);
        ASSERT_EQ(base.Utilisateurs().NumeroSPR(), spr);
        switch (cible) {
            case Profil_:
                ASSERT_TRUE(base.Profils().Supprimer(p));
                EXPECT_EQ(base.Profils().NumeroMonoProfil(), 0u);
                EXPECT_EQ(base.Affectations().NombreArticles(), 0u);
                break;
            case Utilisateur_:
                // Deleting the supervisor clears his kept number and its protection and removes
                // his assignment, leaving Alice's.
                ASSERT_TRUE(base.Utilisateurs().Supprimer(spr));
                EXPECT_EQ(base.Utilisateurs().NumeroSPR(), 0u);
                EXPECT_TRUE(base.Utilisateurs().SuppressionPermise(spr));
                EXPECT_EQ(base.Affectations().NombreArticles(), 1u);
                // The number, reused, is not the supervisor.
                EXPECT_EQ(Utilisateur(base, QStringLiteral("Chloé"), QStringLiteral("chloe")), spr);
                // Chloé, holding that number, has no assignment, so she is not an administrator.
                EXPECT_FALSE(base.Affectations().EstAdministrateur(spr, p));
                break;
            case Groupe_:
                // Both assignments named the group, so both go.
                ASSERT_TRUE(base.Groupes().Supprimer(g));
                EXPECT_EQ(base.Affectations().NombreArticles(), 0u);
                break;
        }
        VerifierAffectations();
    }
}

TEST_F(SynchronisationUtilisateurs, UnRollbackRendLesNumerosGardes) {
    const quint32 spr = Utilisateur(base, QStringLiteral("Superviseur"), QStringLiteral("SPR"), GU_SuperUtilisateur);
    base.AppliquerArticlesInitiaux(nullptr, true);
    TypeTransactionBaseXi transaction;
    // The transaction is opened before the deletion, so the rollback undoes the deletion and
    // restores the kept number and its protection.
    TSetupBaseXi::InitTransaction(base, transaction);
    ASSERT_TRUE(base.Utilisateurs().Supprimer(spr));
    EXPECT_EQ(base.Utilisateurs().NumeroSPR(), 0u);
    transaction.Rollback();
    EXPECT_EQ(base.Utilisateurs().NumeroSPR(), spr);
    EXPECT_FALSE(base.Utilisateurs().SuppressionPermise(spr));
}

}  // namespace
