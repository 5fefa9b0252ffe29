/*
 * Tests the references between the sample tables: an assignment points to a user and optionally to
 * a group, and a group optionally to a parent group. A hook on the referencing table refuses
 * creations and changes that point to a missing or forbidden article, checking only the references
 * that change. Deletion with check refuses while anything else references the article, and with
 * class names enabled its message lists each referencing field and article. Reference counts
 * follow transactions, each reference searches through an index on its field, and references
 * outlive the destruction of either table in any order.
 */
#include "Donnees/XiClientServeur/TablesEssai.h"

#include "Donnees/XiClientServeur/ExceptionsXiCS.h"
#include "Donnees/XiClientServeur/HookReferencements.h"
#include "Donnees/Tables/ExceptionsXi.h"

#include <gtest/gtest.h>

using namespace essai_cs;

namespace {

// Users 1 (a) and 2 (b), groups 1 (g1) and 2 (g2, child of g1); user 1 is in
// group 2 twice over (assignments 1 and 2 differ by group: 2 and none).
class Referencements : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(base.Utilisateur(QStringLiteral("a")), 1u);
        ASSERT_EQ(base.Utilisateur(QStringLiteral("b")), 2u);
        ASSERT_EQ(base.Groupe(QStringLiteral("g1")), 1u);
        ASSERT_EQ(base.Groupe(QStringLiteral("g2"), 1), 2u);
        ASSERT_EQ(base.Affectation(1, 2), 1u);
        // Group 0 is accepted because the group reference is declared null_ok.
        ASSERT_EQ(base.Affectation(1, 0), 2u);
    }

    TBaseEssai base;
};

TEST_F(Referencements, UneReferenceAUnArticleManquantEstRefusee) {
    struct Cas {
        const char* nom;
        quint32 utilisateur;
        quint32 groupe;
        bool nulsDansLaTable;  // the assignments table allows 0 everywhere
        bool accepte;
        const char* refus;  // the text of the refusing hook
    };
    // The user reference is not null_ok, so user 0 is refused unless the table allows nulls;
    // allowing nulls only covers 0, so a missing group 9 stays refused.
    const Cas cas[] = {
        {"les deux existent", 2, 1, false, true, nullptr},
        {"groupe nul permis", 2, 0, false, true, nullptr},
        {"utilisateur manquant", 3, 1, false, false, "TXiAffectations : NumeroUtilisateur -> TXiUtilisateurs"},
        {"utilisateur nul", 0, 1, false, false, "TXiAffectations : NumeroUtilisateur -> TXiUtilisateurs"},
        {"utilisateur nul, table permissive", 0, 1, true, true, nullptr},
        {"groupe manquant", 2, 9, false, false, "TXiAffectations : (null_ok) NumeroGroupe -> TXiGroupes"},
        {"groupe manquant, table permissive", 2, 9, true, false,
         "TXiAffectations : (null_ok) NumeroGroupe -> TXiGroupes"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh base per case, so an accepted assignment does not carry over into the next case.
        TBaseEssai essai;
        ASSERT_EQ(essai.Utilisateur(QStringLiteral("a")), 1u);
        ASSERT_EQ(essai.Utilisateur(QStringLiteral("b")), 2u);
        ASSERT_EQ(essai.Groupe(QStringLiteral("g")), 1u);
        essai.Affectations->AutoriserReferencesNulles(c.nulsDansLaTable);
        const quint32 numero = essai.Affectation(c.utilisateur, c.groupe);
        EXPECT_EQ(numero != 0, c.accepte);
        if (c.accepte) continue;
        EXPECT_EQ(essai.Affectations->Statut(), StatutXi::CreationRefusee);
        // A refused creation leaves no article behind.
        EXPECT_EQ(essai.Affectations->NombreArticles(), 0u);
        ASSERT_NE(essai.Affectations->HookRefusant(), nullptr);
        // The hook's text gives the table, null_ok when 0 is allowed, the field and the
        // destination table.
        EXPECT_EQ(essai.Affectations->HookRefusant()->ToString(),
                  QStringLiteral("THookReferencements ") + QString::fromUtf8(c.refus));
    }
}

TEST_F(Referencements, SeuleUneReferenceChangeeEstVerifiee) {
    TXiAffectations& affectations = *base.Affectations;
    TypeAffectation a = affectations.Donnees(1);
    a.NumeroUtilisateur = 7;
    // User 7 does not exist, so changing the reference to it is refused.
    EXPECT_FALSE(affectations.Modifier(1, a));
    EXPECT_EQ(affectations.Statut(), StatutXi::ModificationRefusee);
    a.NumeroUtilisateur = 2;
    EXPECT_TRUE(affectations.Modifier(1, a));

    // Left dangling by a deletion without check: the other fields still change.
    ASSERT_TRUE(base.Utilisateurs->Supprimer(2));
    a.Valeur = 4;
    EXPECT_TRUE(affectations.Modifier(1, a));
    a.NumeroGroupe = 9;
    // The group reference does change here, so it is checked, and group 9 does not exist.
    EXPECT_FALSE(affectations.Modifier(1, a));
}

TEST_F(Referencements, SuppressionAvecControle) {
    TXiUtilisateurs& utilisateurs = *base.Utilisateurs;
    // User 1 is referenced by both assignments; user 0 never counts as referenced.
    EXPECT_TRUE(utilisateurs.EstReference(1));
    EXPECT_EQ(utilisateurs.NombreReferencants(1), 2);
    EXPECT_FALSE(utilisateurs.EstReference(2));
    EXPECT_FALSE(utilisateurs.EstReference(0));

    try {
        // Without class names in messages, the exception carries the bare message and an empty
        // list of referencing fields.
        utilisateurs.SupprimerAvecControle(1);
        FAIL();
    } catch (const EExceptionReferencementArticleSurSuppression& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tentative de suppression d'un article référencé"));
        EXPECT_TRUE(e.Referencements().isEmpty());
        EXPECT_EQ(e.Table(), &utilisateurs);
        EXPECT_EQ(e.NumeroArticle(), 1u);
    }
    EXPECT_TRUE(utilisateurs.Existe(1));

    utilisateurs.SupprimerAvecControle(2);
    EXPECT_FALSE(utilisateurs.Existe(2));
    // A second deletion finds no article and raises a different exception from a refusal.
    EXPECT_THROW(utilisateurs.SupprimerAvecControle(2), EExceptionArticleInexistant);

    // Once nothing references it.
    base.Affectations->SupprimerAvecControle(1);
    base.Affectations->SupprimerAvecControle(2);
    EXPECT_FALSE(utilisateurs.EstReference(1));
    utilisateurs.SupprimerAvecControle(1);
    EXPECT_EQ(utilisateurs.NombreArticles(), 0u);

    // A deletion a hook refuses is no missing article.
    ASSERT_EQ(base.Utilisateur(QStringLiteral("protégé"), true), 1u);
    // The table is empty again, so the protected user takes number 1; a hook refuses its deletion
    // and the article stays.
    EXPECT_THROW(utilisateurs.SupprimerAvecControle(1), EExceptionSuppressionImpossible);
    EXPECT_TRUE(utilisateurs.Existe(1));
}

TEST(ReferencementsMessages, AvecLesNomsDesClasses) {
    TypeOptionsDynamiques options;
    // With class names on, the message lists each referencing table and field with the referencing
    // article numbers in brackets.
    options.NomsClassesDansMessages = true;
    TBaseEssai base(options);
    base.Utilisateur(QStringLiteral("a"));
    base.Utilisateur(QStringLiteral("b"));
    base.Groupe(QStringLiteral("g1"));
    base.Groupe(QStringLiteral("g2"), 1);
    base.Groupe(QStringLiteral("g3"), 1);
    base.Affectation(1, 1);
    base.Affectation(2, 1);
    base.Affectation(2, 2);

    struct Cas {
        const char* nom;
        TXiClientServeur_* table;
        quint32 numero;
        const char* message;
        qint32 references;
    };
    // User 2 is held by assignments 2 and 3; group 1 is parent of groups 2 and 3 and held by
    // assignments 1 and 2; group 2 only by assignment 3.
    const Cas cas[] = {
        {"une référence", base.Utilisateurs.get(), 2,
         "Tentative de suppression d'un article référencé : TXiAffectations : NumeroUtilisateur -> "
         "TXiUtilisateurs[2, 3]",
         1},
        {"deux références", base.Groupes.get(), 1,
         "Tentative de suppression d'un article référencé : TXiGroupes : (null_ok) Parent -> TXiGroupes[2, 3], "
         "TXiAffectations : (null_ok) NumeroGroupe -> TXiGroupes[1, 2]",
         2},
        {"une des deux", base.Groupes.get(), 2,
         "Tentative de suppression d'un article référencé : TXiAffectations : (null_ok) NumeroGroupe -> "
         "TXiGroupes[3]",
         1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        try {
            c.table->SupprimerAvecControle(c.numero);
            ADD_FAILURE();
        } catch (const EExceptionReferencementArticleSurSuppression& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
            EXPECT_EQ(e.Referencements().size(), c.references);
        }
    }

    // The table's class name follows the message only when that table has class names on; the new
    // table built with default options gives the bare message.
    EXPECT_EQ(EExceptionCreationImpossible(*base.Affectations).Message(),
              QStringLiteral("Erreur : création de l'article impossible\n\rTXiAffectations"));
    EXPECT_EQ(EExceptionCreationImpossible(TXiAffectations(*base.Utilisateurs, *base.Groupes)).Message(),
              QStringLiteral("Erreur : création de l'article impossible"));
    EXPECT_EQ(EExceptionModificationImpossible().Message(),
              QStringLiteral("Erreur : modification de l'article impossible"));
}

TEST_F(Referencements, UnArticleQuiSeReferenceLuiMeme) {
    TXiGroupes& groupes = *base.Groupes;
    // Its own number, at creation and later.
    EXPECT_EQ(base.Groupe(QStringLiteral("g3"), 3), 3u);
    TypeGroupe g = groupes.Donnees(1);
    g.Parent = 1;
    EXPECT_TRUE(groupes.Modifier(1, g));
    EXPECT_EQ(base.Groupe(QStringLiteral("g5"), 5), 0u);  // 5 is not the number it gets

    // A reference to itself does not count: group 3 has no referencer and can be deleted.
    EXPECT_EQ(groupes.NombreReferencants(3), 0);
    groupes.SupprimerAvecControle(3);
    EXPECT_FALSE(groupes.Existe(3));
    // Group 1 references itself and is referenced by group 2.
    EXPECT_EQ(groupes.NombreReferencants(1), 1);
    EXPECT_THROW(groupes.SupprimerAvecControle(1), EExceptionReferencementArticleSurSuppression);
}

TEST_F(Referencements, IndexDeRecherche) {
    TXiAffectations& affectations = *base.Affectations;
    // The two outgoing references, users first, then groups.
    const std::vector<Possede<TReferencement>>& references = affectations.ReferencesSortantes();
    ASSERT_EQ(references.size(), 2u);
    // A plain index on the field first, unique before non-unique.
    EXPECT_EQ(&references[0]->IndexRecherche(), affectations.FParUtilisateurEtGroupe);
    // The filtered one is no place to search: the reference made its own.
    TIndexComparaison_& interne = references[1]->IndexRecherche();
    // The internal index lists assignment numbers sorted by group value: assignment 2 before
    // assignment 1.
    EXPECT_NE(&interne, affectations.FActivesParGroupe);
    EXPECT_TRUE(interne.ToString().startsWith(QStringLiteral("IndexReferencement : TIndexComparaisonInterne_")));
    EXPECT_EQ(interne.ListeNumeros(), (QList<quint32>{2, 1}));  // groups 0 and 2

    // Declared on a table that already holds articles, it knows them.
    TXiGroupes groupes;
    TypeGroupe g;
    g.Ident = 1;
    ASSERT_EQ(groupes.Creer(g), 1u);
    g.Ident = 2;
    g.Parent = 1;
    ASSERT_EQ(groupes.Creer(g), 2u);
    // References declared after the articles exist still count group 1's child.
    groupes.DeclarerReferencements();
    EXPECT_EQ(groupes.NombreReferencants(1), 1);
}

TEST_F(Referencements, UnChampQuiNeConvientPas) {
    // Valeur does not suit a reference and Inconnu is no field; both throw and neither adds a
    // reference.
    EXPECT_THROW(base.Affectations->DeclarerReferencement(QStringLiteral("Valeur"), *base.Groupes, false), Exception);
    EXPECT_THROW(base.Affectations->DeclarerReferencement(QStringLiteral("Inconnu"), *base.Groupes, false), Exception);
    EXPECT_EQ(base.Affectations->ReferencesSortantes().size(), 2u);
}

TEST_F(Referencements, LesReferencesSuiventLesTransactions) {
    TXiUtilisateurs& utilisateurs = *base.Utilisateurs;
    // Both tables enter a level: the assignments that change and the users whose reference counts
    // those changes move.
    base.Utilisateurs->InitTrans();
    base.Affectations->InitTrans();
    ASSERT_EQ(base.Affectation(2, 1), 3u);
    EXPECT_TRUE(utilisateurs.EstReference(2));
    ASSERT_TRUE(base.Affectations->Supprimer(1));
    ASSERT_TRUE(base.Affectations->Supprimer(2));
    EXPECT_FALSE(utilisateurs.EstReference(1));
    base.Affectations->Rollback();
    base.Utilisateurs->Rollback();
    // The rollback removes assignment 3 and brings assignments 1 and 2 back, so user 2 is
    // unreferenced and user 1 has its two referencers again; the final deletion then passes.
    EXPECT_FALSE(utilisateurs.EstReference(2));
    EXPECT_EQ(utilisateurs.NombreReferencants(1), 2);
    utilisateurs.SupprimerAvecControle(2);
}

// Counts the deletions handed to it.
class TPersistanceEssai : public TObjetInterfacable, public virtual IPersistanceXi {
    ORVO_CLASSE(TPersistanceEssai, TObjetInterfacable)

public:
    TPersistanceEssai() : TObjetInterfacable(true) {}
    quint32 Creer(void*) override { return 0; }
    void Modifier(quint32, void*) override {}
    // Records the number only; the article itself stays in the table.
    void Supprimer(quint32 numero) override { FSupprimes.append(numero); }
    QString Nom() override { return QStringLiteral("essai"); }

    QList<quint32> FSupprimes;

protected:
    // IPersistanceXi is answered here, every other interface by the base class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IPersistanceXi>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

TEST_F(Referencements, LaSuppressionPasseParLaPersistance) {
    Ref<TPersistanceEssai> persistance = CreerRef<TPersistanceEssai>();
    // Once a persistence is set, deletions with check are handed to it instead of being done on
    // the table.
    base.Utilisateurs->SetPersistance(Ref<IPersistanceXi>(persistance.get()));
    EXPECT_EQ(base.Utilisateurs->GetPersistance()->Nom(), QStringLiteral("essai"));
    // The reference check comes before the persistence, so user 1 never reaches it.
    EXPECT_THROW(base.Utilisateurs->SupprimerAvecControle(1), EExceptionReferencementArticleSurSuppression);
    base.Utilisateurs->SupprimerAvecControle(2);
    EXPECT_EQ(persistance->FSupprimes, QList<quint32>{2});
    EXPECT_TRUE(base.Utilisateurs->Existe(2));  // the persistence's affair
}

TEST(ReferencementsDestruction, LesTablesPartentDansNImporteQuelOrdre) {
    {
        TBaseEssai base;
        base.Utilisateur(QStringLiteral("a"));
        base.Affectation(1, 0);
        // The reference is kept by the assignments table, so it outlives the users table reset
        // just after.
        TReferencement& reference = *base.Affectations->ReferencesSortantes()[0];
        base.Utilisateurs.reset();
        EXPECT_EQ(reference.TableDestination(), nullptr);
        EXPECT_EQ(reference.ToString(), QStringLiteral("TXiAffectations : NumeroUtilisateur -> NIL"));
        // The new assignment takes number 2, after the one created above.
        EXPECT_EQ(base.Affectation(9, 0), 2u);  // nothing left to check against
        base.Groupes.reset();
    }
    {
        TBaseEssai base;
        // With the assignments table gone, the users have no incoming reference and the groups
        // keep only their parent reference, so group 1 can be deleted.
        base.Affectations.reset();
        EXPECT_TRUE(base.Utilisateurs->ReferencesEntrantes().isEmpty());
        EXPECT_EQ(base.Groupes->ReferencesEntrantes().size(), 1);  // its own
        base.Groupe(QStringLiteral("g"));
        base.Groupes->SupprimerAvecControle(1);
    }
}

TEST_F(Referencements, UneValeurInterditeEstRefusee) {
    TXiAffectations& affectations = *base.Affectations;
    TReferencement& versGroupes = *affectations.ReferencesSortantes()[1];
    ASSERT_EQ(versGroupes.Champ().FNomChamp, QStringLiteral("NumeroGroupe"));
    versGroupes.InterdireValeur(1);
    // Forbidding the same value twice keeps a single entry.
    versGroupes.InterdireValeur(1);
    EXPECT_EQ(versGroupes.ValeursInterdites().Valeurs(), QList<quint32>{1});

    const QString refus = QStringLiteral("THookReferencements TXiAffectations : (null_ok) NumeroGroupe -> TXiGroupes");
    EXPECT_EQ(base.Affectation(2, 1), 0u);  // group 1 exists, and is forbidden
    EXPECT_EQ(affectations.Statut(), StatutXi::CreationRefusee);
    ASSERT_NE(affectations.HookRefusant(), nullptr);
    EXPECT_EQ(affectations.HookRefusant()->ToString(), refus);
    // Group 2 is not forbidden yet.
    EXPECT_NE(base.Affectation(2, 2), 0u);

    // Assignment 1 holds group 2 when 2 is forbidden: it keeps it, and its
    // other fields may still change.
    versGroupes.InterdireValeur(2);
    TypeAffectation a = affectations.Donnees(1);
    a.Valeur = 7;
    // The group field does not change, so forbidding 2 afterwards does not stop this change.
    EXPECT_TRUE(affectations.Modifier(1, a));
    a.NumeroGroupe = 1;
    EXPECT_FALSE(affectations.Modifier(1, a));
    EXPECT_EQ(affectations.Statut(), StatutXi::ModificationRefusee);
    ASSERT_NE(affectations.HookRefusant(), nullptr);
    EXPECT_EQ(affectations.HookRefusant()->ToString(), refus);
    a.NumeroUtilisateur = 2;  // (1, no group) is assignment 2's key
    a.NumeroGroupe = 0;       // no group stays allowed
    EXPECT_TRUE(affectations.Modifier(1, a));
}

TEST_F(Referencements, TraduireRenumeroteChaqueReference) {
    TXiAffectations& affectations = *base.Affectations;
    TypeAffectation a = affectations.Donnees(1);  // user 1, group 2
    using Appels = QList<QPair<TXiClientServeur_*, quint32>>;
    Appels appels;
    for (const Possede<TReferencement>& reference : affectations.ReferencesSortantes())
        reference->Traduire(&a, [&](TXiClientServeur_* destination, quint32 numero) {
            appels.append({destination, numero});
            return numero + 10;
        });
    // References are visited in order, users before groups.
    EXPECT_EQ(appels, (Appels{{base.Utilisateurs.get(), 1}, {base.Groupes.get(), 2}}));
    EXPECT_EQ(a.NumeroUtilisateur, 11u);
    EXPECT_EQ(a.NumeroGroupe, 12u);
    EXPECT_EQ(a.Ident, affectations.Donnees(1).Ident);  // other fields untouched
    EXPECT_EQ(affectations.Donnees(1).NumeroUtilisateur, 1u);  // the record only, not the article
}

TEST(ReferencementsDestination, LaTableReferenceeTantQuElleExiste) {
    TBaseEssai base;
    TReferencement& reference = *base.Affectations->ReferencesSortantes()[0];
    EXPECT_EQ(reference.TablesDestination(), QList<TXiClientServeur_*>{base.Utilisateurs.get()});
    base.Utilisateurs.reset();
    EXPECT_TRUE(reference.TablesDestination().isEmpty());
    TypeAffectation a;
    a.NumeroUtilisateur = 4;
    // With the users table gone, the destination passed is null and this function turns the number
    // into 0.
    reference.Traduire(&a, [](TXiClientServeur_* destination, quint32 numero) { return destination ? numero : 0u; });
    EXPECT_EQ(a.NumeroUtilisateur, 0u);
}

}  // namespace
