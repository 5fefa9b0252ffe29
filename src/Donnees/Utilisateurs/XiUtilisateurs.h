#pragma once
// The four tables of the user base. Users, groups and profiles are referenced
// by the assignments (never null): deleting one of them, with or without a
// check, leaves no assignment naming it, and clears the number the table
// keeps of it. Numbers are reused, so a number kept after its article went
// would later name another one.

#include "Donnees/ClientServeur/XiClientServeurType.h"
#include "Donnees/Utilisateurs/TypesUtilisateurs.h"

#include <QSet>

// A table whose articles the assignments reference.
template <class T>
class TXiReferenceParAffectations : public TXiClientServeur<T> {
    using TBase = TXiClientServeur<T>;
    ORVO_CLASSE(TXiReferenceParAffectations, TBase)

public:
    using TBase::TBase;
    using TBase::Supprimer;
    // Also deletes the articles that reference it, once it is gone.
    bool Supprimer(quint32 numero) override {
        if (!TBase::Supprimer(numero)) return false;
        ArticleSupprime(numero);
        for (TReferencement* reference : this->ReferencesEntrantes()) {
            TXiClientServeur_& referencant = reference->Owner();
            if (&referencant == this) continue;
            for (quint32 n : reference->ListeNumerosReferencant(*this, numero, true)) referencant.Supprimer(n);
        }
        return true;
    }

protected:
    // Forget what the table kept of the article.
    virtual void ArticleSupprime(quint32 numero) = 0;
};

// Numbers kept with a table's state, restored with its transactions.
struct TInstantaneXiUtilisateurs : TInstantaneXiClientServeur {
    quint32 Numeros[2] = {};
    QSet<quint32> Proteges;
};

class TXiUtilisateur : public TXiReferenceParAffectations<TypeUtilisateur> {
    ORVO_CLASSE(TXiUtilisateur, TXiReferenceParAffectations<TypeUtilisateur>)

public:
    explicit TXiUtilisateur(const TypeOptionsDynamiques& options = OptionsDynamiques);

    void InitialiserArticleType(TypeUtilisateur& donnees) override;
    bool ModificationPermise(quint32 numero) override { return !FProteges.contains(numero); }
    bool SuppressionPermise(quint32 numero) override { return !FProteges.contains(numero); }
    void Vider() override;
    std::unique_ptr<TInstantaneXi> CreerInstantane() const override;
    void CopierEtat(TInstantaneXi& instantane, TSensCopie sens) override;

    void ProtegerNumero(quint32 numero);
    // The user of that login (compared ignoring case), read into donnees; 0
    // when none.
    quint32 ChercherParLogin(const TypeLoginCrypte& login, TypeUtilisateur& donnees);
    // 0 until the initial articles are known.
    quint32 NumeroSPR() const { return FNumeroSPR; }
    quint32 NumeroINV() const { return FNumeroINV; }
    void FixerNumeroSPR(quint32 numero);
    void FixerNumeroINV(quint32 numero);

    TIndexComparaison_* FParLogin;  // unique
    TIndexComparaison_* FParNom;    // unique
    TIndexComparaison_* FParGenre;

protected:
    void ArticleSupprime(quint32 numero) override;

private:
    quint32 FNumeroSPR = 0;
    quint32 FNumeroINV = 0;
    QSet<quint32> FProteges;
};

class TXiGroupeUtilisateurs : public TXiReferenceParAffectations<TypeGroupeUtilisateurs> {
    ORVO_CLASSE(TXiGroupeUtilisateurs, TXiReferenceParAffectations<TypeGroupeUtilisateurs>)

public:
    explicit TXiGroupeUtilisateurs(const TypeOptionsDynamiques& options = OptionsDynamiques);

    void InitialiserArticleType(TypeGroupeUtilisateurs& donnees) override;
    bool ModificationPermise(quint32 numero) override { return !FProteges.contains(numero); }
    bool SuppressionPermise(quint32 numero) override { return !FProteges.contains(numero); }
    void Vider() override;
    std::unique_ptr<TInstantaneXi> CreerInstantane() const override;
    void CopierEtat(TInstantaneXi& instantane, TSensCopie sens) override;

    void ProtegerNumero(quint32 numero);
    // The supervisor's group: 0 unless set.
    quint32 NumeroGroupeSuperviseur() const { return FNumeroGroupeSuperviseur; }
    void FixerNumeroGroupeSuperviseur(quint32 numero);

    TIndexComparaison_* FParNom;  // unique
    TIndexComparaison_* FParAutorisations;

protected:
    void ArticleSupprime(quint32 numero) override;

private:
    quint32 FNumeroGroupeSuperviseur = 0;
    QSet<quint32> FProteges;
};

class TXiProfilServeur : public TXiReferenceParAffectations<TypeProfilServeur> {
    ORVO_CLASSE(TXiProfilServeur, TXiReferenceParAffectations<TypeProfilServeur>)

public:
    explicit TXiProfilServeur(const TypeOptionsDynamiques& options = OptionsDynamiques);

    void InitialiserArticleType(TypeProfilServeur& donnees) override;
    void Vider() override;
    std::unique_ptr<TInstantaneXi> CreerInstantane() const override;
    void CopierEtat(TInstantaneXi& instantane, TSensCopie sens) override;

    // The single profile the relay logs in on; 0 until known.
    quint32 NumeroMonoProfil() const { return FNumeroMonoProfil; }
    void FixerNumeroMonoProfil(quint32 numero);

    TIndexComparaison_* FParNom;   // unique
    TIndexComparaison_* FParPort;  // unique
    TIndexComparaison_* FParEtat;  // EnService, Charge

protected:
    void ArticleSupprime(quint32 numero) override;

private:
    quint32 FNumeroMonoProfil = 0;
};

class TXiAffectationUtilisateur : public TXiClientServeur<TypeAffectationUtilisateur> {
    ORVO_CLASSE(TXiAffectationUtilisateur, TXiClientServeur<TypeAffectationUtilisateur>)

public:
    TXiAffectationUtilisateur(TXiProfilServeur& profils, TXiUtilisateur& utilisateurs,
                              TXiGroupeUtilisateurs& groupes,
                              const TypeOptionsDynamiques& options = OptionsDynamiques);

    void InitialiserArticleType(TypeAffectationUtilisateur& donnees) override;
    void DeclarerReferencements() override;

    // The assignment of the user on the profile, read into donnees; 0 when none.
    quint32 ChercherAffectation(quint32 utilisateur, quint32 profil, TypeAffectationUtilisateur& donnees);
    // The supervisor's group for NumeroSPR, otherwise the group of his
    // assignment on the profile; 0 when none.
    quint32 GroupeUtilisateur(quint32 utilisateur, quint32 profil);
    // The same, reading the group; a group number naming no article raises
    // EExceptionArticleInexistant.
    quint32 LireGroupeUtilisateur(quint32 utilisateur, quint32 profil, TypeGroupeUtilisateurs& groupe);
    // GA_Consult when the user, his group or his assignment is missing.
    TypeGenreAutorisation AutorisationUtilisateur(quint32 utilisateur, quint32 profil);
    // Never the guest; always the supervisor; otherwise a member of a GA_Admin
    // group on the profile.
    bool EstAdministrateur(quint32 utilisateur, quint32 profil);

    TXiProfilServeur& Profils() const { return FProfils; }
    TXiUtilisateur& Utilisateurs() const { return FUtilisateurs; }
    TXiGroupeUtilisateurs& Groupes() const { return FGroupes; }

    TIndexComparaison_* FParProfilEtUtilisateur;  // unique
    TIndexComparaison_* FParGroupe;
    TIndexComparaison_* FParUtilisateur;

private:
    TXiProfilServeur& FProfils;
    TXiUtilisateur& FUtilisateurs;
    TXiGroupeUtilisateurs& FGroupes;
};
