/*
 * Checks how TBaseXi builds and keeps its contents. Construire runs its hooks in a fixed order,
 * and each table already has the base's genre association when it declares its references, so it
 * can register itself there. Tables are found by exact class or by inheritance; initial-article
 * managers are held by reference per exact class and may remove themselves mid-call. Parameters,
 * queries and objects added to the base are freed with it, and purging removes unreferenced,
 * unprotected articles only in the classes the base lists.
 */
#include "Donnees/Base/BaseXi.h"
#include "Donnees/XiClientServeur/TablesEssai.h"

#include <gtest/gtest.h>

using namespace essai_cs;

namespace {

// Says when its references are declared, and whether it has the
// container's association by then; it fills the association there.
class TXiGroupesJournal : public TXiGroupes {
    ORVO_CLASSE(TXiGroupesJournal, TXiGroupes)

public:
    explicit TXiGroupesJournal(QStringList& journal) : FJournal(journal) {}
    // Logs whether the association is already there, registers itself in it under GE_Groupe, then
    // lets TXiGroupes declare its own references.
    void DeclarerReferencements() override {
        FJournal << (AssocParGenreValeurEtTable() ? QStringLiteral("DeclarerReferencements, association")
                                                  : QStringLiteral("DeclarerReferencements"));
        if (AssocParGenreValeurEtTable())
            AssocParGenreValeurEtTable()->Associer(TypeInfo<TypeGenreEssai>(), GE_Groupe, this);
        TXiGroupes::DeclarerReferencements();
    }

private:
    QStringList& FJournal;
};

class TBaseJournal : public TBaseXi {
    ORVO_CLASSE(TBaseJournal, TBaseXi)

public:
    // Construire from the constructor, so the logging overrides below are the ones that run.
    explicit TBaseJournal(QStringList& journal) : FJournal(journal) { Construire(); }
    TXiGroupesJournal* Groupes = nullptr;

protected:
    // Each hook only logs its name; the test reads the order from the journal.
    void AvantTables() override { FJournal << QStringLiteral("AvantTables"); }
    void CreerTables() override {
        FJournal << QStringLiteral("CreerTables");
        Groupes = AjouterTable(Possede<TXiGroupesJournal>(new TXiGroupesJournal(FJournal)));
    }
    void ApresTables() override { FJournal << QStringLiteral("ApresTables"); }
    void ApresReferences() override { FJournal << QStringLiteral("ApresReferences"); }
    void FinCreation() override { FJournal << QStringLiteral("FinCreation"); }

private:
    QStringList& FJournal;
};

// The journal shows the association in place before the table declares its references, and the
// registration made there is kept.
TEST(ConstructionBaseXi, EtapesDansLOrdreEtAssociationDonneeAvantLesReferences) {
    QStringList journal;
    TBaseJournal base(journal);
    EXPECT_EQ(journal, QStringList({"AvantTables", "CreerTables", "ApresTables", "DeclarerReferencements, association",
                                    "ApresReferences", "FinCreation"}));
    // The table points at the base's own association, not a copy.
    EXPECT_EQ(base.Groupes->AssocParGenreValeurEtTable(), &base.AssocParGenreValeurEtTable());
    EXPECT_EQ(base.AssocParGenreValeurEtTable().Table(TypeInfo<TypeGenreEssai>(), GE_Groupe), base.Groupes);
}

// Adds nothing to TXiGroupes; it gives a derived class to tell exact lookup from inherited lookup.
class TXiGroupesDerives : public TXiGroupes {
    ORVO_CLASSE(TXiGroupesDerives, TXiGroupes)
};

// Users, then groups twice: plain ones, then derived ones.
class TBaseClasses : public TBaseXi {
    ORVO_CLASSE(TBaseClasses, TBaseXi)

public:
    TBaseClasses() { Construire(); }
    TXiUtilisateurs* Utilisateurs = nullptr;
    TXiGroupes* Groupes = nullptr;
    TXiGroupesDerives* Derives = nullptr;

protected:
    // The derived table is added last, so inherited lookups of TXiGroupes land on it.
    void CreerTables() override {
        Utilisateurs = AjouterTable(Possede<TXiUtilisateurs>(new TXiUtilisateurs()));
        Groupes = AjouterTable(Possede<TXiGroupes>(new TXiGroupes()));
        Derives = AjouterTable(Possede<TXiGroupesDerives>(new TXiGroupesDerives()));
    }
};

TEST(ConstructionBaseXi, TablesParClasseOuParClasseHeritee) {
    TBaseClasses base;
    EXPECT_EQ(base.Table(typeid(TXiGroupes)), base.Groupes);  // that exact class
    EXPECT_EQ(base.Table(typeid(TXiGroupesDerives)), base.Derives);
    // The last added of the class or of a class derived from it.
    EXPECT_EQ(base.TableHeritantDe(TXiGroupes::ClasseStatique()), base.Derives);
    // The generic table class above TXiGroupes also matches, again picking the later derived
    // table.
    EXPECT_EQ(base.TableHeritantDe(TXiClientServeur<TypeGroupe>::ClasseStatique()), base.Derives);
    EXPECT_EQ(base.TableHeritantDe(TXiUtilisateurs::ClasseStatique()), base.Utilisateurs);
    // No table of that class or below it: nullptr.
    EXPECT_EQ(base.TableHeritantDe(TXiAffectations::ClasseStatique()), nullptr);
    EXPECT_EQ(base.TableHeritantDe(TXiClientServeur_::ClasseStatique()), nullptr);  // not one table
}

// Counts its calls.
class TGestionnaireCompte : public TGestionnaireArticlesInitiaux {
    ORVO_CLASSE(TGestionnaireCompte, TGestionnaireArticlesInitiaux)

public:
    // Only CreerArticlesInitiaux is counted.
    qint32 Appels = 0;
    void CreerArticlesInitiaux(bool) override { ++Appels; }
};

// The base holds one reference to its manager: RefCount is 2 while registered and back to 1 once
// the base is destroyed.
TEST(ConstructionBaseXi, GestionnairesCompteesEtRetiresParNil) {
    Ref<TGestionnaireCompte> gestionnaire = CreerRef<TGestionnaireCompte>();
    {
        TBaseClasses base;
        base.DefinirGestionnaireArticlesInitiaux(typeid(TXiGroupes), gestionnaire);
        // One call: of the three tables only Groupes has exactly class TXiGroupes, so Derives does
        // not use this manager.
        base.AppliquerArticlesInitiaux(nullptr, false);
        EXPECT_EQ(gestionnaire->Appels, 1);
        // Setting nullptr removes the entry, so the next pass calls nothing.
        base.DefinirGestionnaireArticlesInitiaux(typeid(TXiGroupes), nullptr);
        base.AppliquerArticlesInitiaux(nullptr, false);
        EXPECT_EQ(gestionnaire->Appels, 1);
        base.DefinirGestionnaireArticlesInitiaux(typeid(TXiGroupes), gestionnaire);
        EXPECT_EQ(gestionnaire->RefCount(), 2);
    }
    EXPECT_EQ(gestionnaire->RefCount(), 1);  // the base let it go
}

// Lets go of itself through its base while it works.
class TGestionnaireQuiSeRetire : public TGestionnaireArticlesInitiaux {
    ORVO_CLASSE(TGestionnaireQuiSeRetire, TGestionnaireArticlesInitiaux)

public:
    TGestionnaireQuiSeRetire(TBaseXi& base, QStringList& journal) : FBase(base), FJournal(journal) {}
    // Removing its own entry drops the only reference the base held; the test still expects this
    // call and the following TerminerArticlesInitiaux to run.
    void CreerArticlesInitiaux(bool) override {
        FBase.DefinirGestionnaireArticlesInitiaux(typeid(TXiGroupes), nullptr);
        FJournal << QStringLiteral("creer");
    }
    void TerminerArticlesInitiaux(quint32) override { FJournal << QStringLiteral("terminer"); }

private:
    TBaseXi& FBase;
    QStringList& FJournal;
};

TEST(ConstructionBaseXi, UnGestionnaireRetireEnCoursDAppelFinitSonTravail) {
    TBaseClasses base;
    QStringList journal;
    base.DefinirGestionnaireArticlesInitiaux(typeid(TXiGroupes), CreerRef<TGestionnaireQuiSeRetire>(base, journal));
    base.AppliquerArticlesInitiaux(nullptr, false);
    EXPECT_EQ(journal, QStringList({"creer", "terminer"}));
    // The entry is gone, so this pass logs nothing more.
    base.AppliquerArticlesInitiaux(nullptr, false);
    EXPECT_EQ(journal.size(), 2);
}

// Says when it goes.
class TTemoin : public TObject {
    ORVO_CLASSE(TTemoin, TObject)

public:
    explicit TTemoin(QStringList& liberes, QString nom) : FLiberes(liberes), FNom(std::move(nom)) {}
    // Logs its name when destroyed, so the test can see which objects the base freed.
    ~TTemoin() override { FLiberes << FNom; }

private:
    QStringList& FLiberes;
    QString FNom;
};

class TParametresEssai : public TParametresBase {
    ORVO_CLASSE(TParametresEssai, TParametresBase)

public:
    explicit TParametresEssai(QStringList& liberes) : FLiberes(liberes) {}
    ~TParametresEssai() override { FLiberes << QStringLiteral("parametres"); }
    // Does nothing; parameter changes play no part here.
    void AppliquerModification(qint32, TDictionnaireParametres&) override {}

private:
    QStringList& FLiberes;
};

class TRequetesEssai : public TRequetesXi {
    ORVO_CLASSE(TRequetesEssai, TRequetesXi)

public:
    explicit TRequetesEssai(QStringList& liberes) : FLiberes(liberes) {}
    ~TRequetesEssai() override { FLiberes << QStringLiteral("requetes"); }

private:
    QStringList& FLiberes;
};

// Keeps one of each, and two objects of the same class.
class TBaseGardes : public TBaseXi {
    ORVO_CLASSE(TBaseGardes, TBaseXi)

public:
    explicit TBaseGardes(QStringList& liberes) : FLiberes(liberes) { Construire(); }
    // The second of two TTemoin, which Objet returns as the last of its class.
    TTemoin* Second = nullptr;

protected:
    void CreerTables() override {}
    // Everything is added in FinCreation; this base has no tables.
    void FinCreation() override {
        AjouterParametres(Possede<TParametresEssai>(Creer<TParametresEssai>(FLiberes)));
        AjouterRequetes(Possede<TRequetesEssai>(Creer<TRequetesEssai>(FLiberes)));
        AjouterObjet(Possede<TTemoin>(new TTemoin(FLiberes, QStringLiteral("premier"))));
        Second = AjouterObjet(Possede<TTemoin>(new TTemoin(FLiberes, QStringLiteral("second"))));
    }

private:
    QStringList& FLiberes;
};

TEST(ConstructionBaseXi, ParametresRequetesEtObjetsGardesParLaBase) {
    QStringList liberes;
    {
        TBaseGardes base(liberes);
        ASSERT_EQ(base.NombreParametres(), 1);
        EXPECT_TRUE(base.ParametresNumero(0).InheritsFrom(TParametresEssai::ClasseStatique()));
        ASSERT_EQ(base.NombreRequetes(), 1);
        EXPECT_TRUE(base.RequetesNumero(0).InheritsFrom(TRequetesEssai::ClasseStatique()));
        EXPECT_EQ(base.Objet(typeid(TTemoin)), base.Second);  // the last of its class
        // Lookup is by exact class: TObject, a base of TTemoin, finds nothing.
        EXPECT_EQ(base.Objet(typeid(TObject)), nullptr);
        // Nothing is freed while the base lives.
        EXPECT_TRUE(liberes.isEmpty());
    }
    // Sorted because the order of release is not checked.
    liberes.sort();
    EXPECT_EQ(liberes, QStringList({"parametres", "premier", "requetes", "second"}));
}

// Users, groups and assignments; purges the classes it is given.
class TBasePurge : public TBaseXi {
    ORVO_CLASSE(TBasePurge, TBaseXi)

public:
    explicit TBasePurge(std::vector<const std::type_info*> classes) : FClasses(std::move(classes)) { Construire(); }
    TXiUtilisateurs* Utilisateurs = nullptr;
    TXiGroupes* Groupes = nullptr;
    TXiAffectations* Affectations = nullptr;

protected:
    void CreerTables() override {
        auto utilisateurs = Possede<TXiUtilisateurs>(new TXiUtilisateurs());
        auto groupes = Possede<TXiGroupes>(new TXiGroupes());
        // The assignments table is built on the users and groups tables and is added after them.
        auto affectations = Possede<TXiAffectations>(new TXiAffectations(*utilisateurs, *groupes));
        Utilisateurs = AjouterTable(std::move(utilisateurs));
        Groupes = AjouterTable(std::move(groupes));
        Affectations = AjouterTable(std::move(affectations));
    }
    // Returns the list given at construction; the empty default purges nothing.
    std::vector<const std::type_info*> ClassesAPurger() const override { return FClasses; }

private:
    std::vector<const std::type_info*> FClasses;
};

TEST(ConstructionBaseXi, PurgerNonReferences) {
    struct Cas {
        const char* nom;
        std::vector<const std::type_info*> classes;
        QList<quint32> utilisateurs;  // left after the purge
        QList<quint32> groupes;
    };
    // Each case builds the same data: users 1 to 3 with 2 protected, groups 1 to 3 with parents
    // none, 1 and 3, and one assignment referencing user 1.
    const Cas cas[] = {
        {"rien par defaut", {}, {1, 2, 3}, {1, 2, 3}},
        // User 1 is referenced, user 2 refuses to go and user 3 goes all the
        // same. Group 1 is its child's parent when its turn comes; group 3
        // only references itself.
        {"utilisateurs et groupes", {&typeid(TXiUtilisateurs), &typeid(TXiGroupes)}, {1, 2}, {1}},
        {"classe sans table", {&typeid(TXiGroupesDerives), nullptr}, {1, 2, 3}, {1, 2, 3}},
    };
    // A fresh base for each case, so one purge does not affect the next.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TBasePurge base(c.classes);
        for (const char* nom : {"a", "b", "c"}) {
            TypeUtilisateur u;
            u.Ident = base.Utilisateurs->NouvelIdent();
            u.Nom = QString::fromLatin1(nom);
            // User b, ident 2, is protected, so the purge keeps it.
            u.Protege = u.Nom == QStringLiteral("b");
            ASSERT_NE(base.Utilisateurs->Creer(u), 0u);
        }
        // Group 2 has parent 1; group 3's parent is its own ident, 3, so it references only
        // itself.
        for (quint32 parent : {0u, 1u, 3u}) {
            TypeGroupe g;
            g.Ident = base.Groupes->NouvelIdent();
            g.Parent = parent;
            ASSERT_NE(base.Groupes->Creer(g), 0u);
        }
        TypeAffectation a;
        a.Ident = base.Affectations->NouvelIdent();
        // The only assignment references user 1, which keeps user 1.
        a.NumeroUtilisateur = 1;
        ASSERT_NE(base.Affectations->Creer(a), 0u);

        // With both classes listed, user 3 and groups 2 and 3 go; a class without a table, or
        // nullptr, changes nothing.
        base.PurgerNonReferences();
        EXPECT_EQ(base.Utilisateurs->ListeNumeros(), c.utilisateurs);
        EXPECT_EQ(base.Groupes->ListeNumeros(), c.groupes);
        // Assignments are in no purge list, so their one article stays.
        EXPECT_EQ(base.Affectations->NombreArticles(), 1u);
    }
}

}  // namespace
