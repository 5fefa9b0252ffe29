/*
 * Client-server tables for tests. Each record is registered with ORVO_RECORD so indexes and
 * references can name its fields as strings. TBaseEssai creates the users and groups tables first,
 * then the assignments table, which keeps references to both. Each table then declares its
 * references, which happens only once all three exist. Its helpers give every article a fresh
 * ident from its table and return the number Creer assigns.
 */
#pragma once
// Three client-server tables linked as a user base is: users, groups (each
// may have a parent group, in the same table) and assignments of a user to a
// group, declared and linked the way their container does it.

#include "Donnees/XiClientServeur/XiClientServeurType.h"

#include <QString>

namespace essai_cs {

struct TypeUtilisateur {
    quint32 Ident = 0;
    QString Nom;
    bool Protege = false;
};
// The names given to ORVO_CHAMP are the strings that CreerIndex and DeclarerReferencement use
// below.
ORVO_RECORD(TypeUtilisateur, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Protege))

struct TypeGroupe {
    quint32 Ident = 0;
    QString Nom;
    // Number of another group in the same table; 0 when Groupe is called without a parent.
    quint32 Parent = 0;
};
ORVO_RECORD(TypeGroupe, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Parent))

struct TypeAffectation {
    quint32 Ident = 0;
    quint32 NumeroUtilisateur = 0;
    quint32 NumeroGroupe = 0;
    // Read by the filter of the index FActivesParGroupe.
    bool Active = false;
    qint32 Valeur = 0;
};
ORVO_RECORD(TypeAffectation, ORVO_CHAMP(Ident), ORVO_CHAMP(NumeroUtilisateur), ORVO_CHAMP(NumeroGroupe),
            ORVO_CHAMP(Active), ORVO_CHAMP(Valeur))

// Kinds of article, each naming the table its articles lie in.
enum TypeGenreEssai : quint8 { GE_Utilisateur, GE_Groupe, GE_Affectation };
ORVO_ENUM(TypeGenreEssai, GE_Utilisateur, GE_Groupe, GE_Affectation)

// Refuses to delete a protected user.
class THookProtection : public THookXi {
    ORVO_CLASSE(THookProtection, THookXi)

public:
    using THookXi::THookXi;
    // Only added to the users table, so the data are a TypeUtilisateur; returning false refuses
    // the deletion.
    bool AvantSuppression(quint32, const void* donnees) override {
        return !static_cast<const TypeUtilisateur*>(donnees)->Protege;
    }
    // Keeps no state across transactions: nothing is saved, so rollback and commit have nothing to
    // do.
    Possede<TObject> InitTrans() override { return {}; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

class TXiUtilisateurs : public TXiClientServeur<TypeUtilisateur> {
    ORVO_CLASSE(TXiUtilisateurs, TXiClientServeur<TypeUtilisateur>)

public:
    explicit TXiUtilisateurs(const TypeOptionsDynamiques& options = OptionsDynamiques)
        : TXiClientServeur<TypeUtilisateur>(options) {
        // Unique on Nom, so two users cannot share a name.
        FParNom = CreerIndex(true, {QStringLiteral("Nom")});
        // The table takes ownership of the hook, which is built over this table.
        AjouterHook(Possede<THookXi>(new THookProtection(*this)));
    }
    TIndexComparaison_* FParNom;
};

class TXiGroupes : public TXiClientServeur<TypeGroupe> {
    ORVO_CLASSE(TXiGroupes, TXiClientServeur<TypeGroupe>)

public:
    using TXiClientServeur<TypeGroupe>::TXiClientServeur;
    // A group's Parent refers to the same table.
    void DeclarerReferencements() override { DeclarerReferencement(QStringLiteral("Parent"), *this, true); }
};

class TXiAffectations : public TXiClientServeur<TypeAffectation> {
    ORVO_CLASSE(TXiAffectations, TXiClientServeur<TypeAffectation>)

public:
    TXiAffectations(TXiUtilisateurs& utilisateurs, TXiGroupes& groupes,
                    const TypeOptionsDynamiques& options = OptionsDynamiques)
        : TXiClientServeur<TypeAffectation>(options), FUtilisateurs(utilisateurs), FGroupes(groupes) {
        // Several assignments may share a user here; the unique index below allows one per user
        // and group.
        FParUtilisateur = CreerIndex(false, {QStringLiteral("NumeroUtilisateur")});
        FParUtilisateurEtGroupe =
            CreerIndex(true, {QStringLiteral("NumeroUtilisateur"), QStringLiteral("NumeroGroupe")});
        FActivesParGroupe =
            CreerIndex({QStringLiteral("NumeroGroupe")}, DeclModeIndexFiltre(QStringLiteral("Active"), false));
    }
    void DeclarerReferencements() override {
        DeclarerReferencement(QStringLiteral("NumeroUtilisateur"), FUtilisateurs, false);
        DeclarerReferencement(QStringLiteral("NumeroGroupe"), FGroupes, true);
    }

    // Held by reference, so the users and groups tables must outlive this one.
    TXiUtilisateurs& FUtilisateurs;
    TXiGroupes& FGroupes;
    TIndexComparaison_* FParUtilisateur;  // non-unique
    TIndexComparaison_* FParUtilisateurEtGroupe;  // unique: the reference to users searches it
    TIndexComparaison_* FActivesParGroupe;  // filtered: no reference searches it
};

// Created, then linked, in the container's order.
struct TBaseEssai {
    // Affectations takes the two other tables in its constructor, so they are built first; the
    // member order matches.
    explicit TBaseEssai(const TypeOptionsDynamiques& options = OptionsDynamiques)
        : Utilisateurs(new TXiUtilisateurs(options)),
          Groupes(new TXiGroupes(options)),
          Affectations(new TXiAffectations(*Utilisateurs, *Groupes, options)) {
        // References are declared only after all three tables exist, since the assignments refer
        // to the two others.
        Utilisateurs->DeclarerReferencements();
        Groupes->DeclarerReferencements();
        Affectations->DeclarerReferencements();
    }

    // Returns the number Creer gives, with a fresh ident from the table.
    quint32 Utilisateur(const QString& nom, bool protege = false) {
        TypeUtilisateur u;
        u.Ident = Utilisateurs->NouvelIdent();
        u.Nom = nom;
        u.Protege = protege;
        return Utilisateurs->Creer(u);
    }
    quint32 Groupe(const QString& nom, quint32 parent = 0) {
        TypeGroupe g;
        g.Ident = Groupes->NouvelIdent();
        g.Nom = nom;
        g.Parent = parent;
        return Groupes->Creer(g);
    }
    // Not active by default, so the article stays out of the filtered index unless active is
    // passed.
    quint32 Affectation(quint32 utilisateur, quint32 groupe, bool active = false) {
        TypeAffectation a;
        a.Ident = Affectations->NouvelIdent();
        a.NumeroUtilisateur = utilisateur;
        a.NumeroGroupe = groupe;
        a.Active = active;
        return Affectations->Creer(a);
    }

    // Each may be freed before the others.
    Possede<TXiUtilisateurs> Utilisateurs;
    Possede<TXiGroupes> Groupes;
    Possede<TXiAffectations> Affectations;
};

}  // namespace essai_cs
