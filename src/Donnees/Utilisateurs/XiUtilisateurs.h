#pragma once
// The four tables of the user base. Users, groups and profiles are referenced
// by the assignments (never null): deleting one of them, with or without a
// check, leaves no assignment naming it, and clears the number the table
// keeps of it. Numbers are reused, so a number kept after its article went
// would later name another one.

#include "Donnees/XiClientServeur/XiClientServeurType.h"
#include "Donnees/Utilisateurs/TypesUtilisateurs.h"

#include <QSet>

#include <optional>
#include <utility>

// A table of the user base: it keeps the base's mode.
template <class T>
class TXiUTI : public TXiClientServeur<T> {
    using TBase = TXiClientServeur<T>;
    ORVO_CLASSE(TXiUTI, TBase)

public:
    explicit TXiUTI(qint32 mode, const TypeOptionsDynamiques& options = OptionsDynamiques)
        : TBase(options), FMode(mode) {}

    qint32 Mode() const { return FMode; }

private:
    qint32 FMode;
};

// A table whose articles the assignments reference.
template <class T>
class TXiReferenceParAffectations : public TXiUTI<T> {
    using TBase = TXiUTI<T>;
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

// A table some of whose articles may be neither changed nor deleted (the
// initial articles, once found). Emptying the table or deleting the article
// ends the protection; a rollback restores it as it was.
template <class T>
class TXiNumerosProteges : public TXiReferenceParAffectations<T> {
    using TBase = TXiReferenceParAffectations<T>;
    ORVO_CLASSE(TXiNumerosProteges, TBase)

public:
    using TBase::TBase;

    bool ModificationPermise(quint32 numero) override {
        return !FProteges.contains(numero) && TBase::ModificationPermise(numero);
    }
    bool SuppressionPermise(quint32 numero) override {
        return !FProteges.contains(numero) && TBase::SuppressionPermise(numero);
    }
    void Vider() override {
        TBase::Vider();
        FProteges.clear();
    }
    std::unique_ptr<TInstantaneXi> CreerInstantane() const override {
        return std::make_unique<TInstantaneXiUtilisateurs>();
    }
    void CopierEtat(TInstantaneXi& instantane, TXi_::TSensCopie sens) override {
        TBase::CopierEtat(instantane, sens);
        auto& etat = static_cast<TInstantaneXiUtilisateurs&>(instantane);
        if (sens == TXi_::TSensCopie::VersInstantane)
            etat.Proteges = FProteges;
        else
            FProteges = etat.Proteges;
    }

    void ProtegerNumero(quint32 numero) {
        this->OuvrirNiveauEnAttente();
        FProteges.insert(numero);
    }
    bool EstProtege(quint32 numero) const { return FProteges.contains(numero); }

protected:
    void ArticleSupprime(quint32 numero) override { FProteges.remove(numero); }

private:
    QSet<quint32> FProteges;
};

class TXiUtilisateur : public TXiNumerosProteges<TypeUtilisateur> {
    ORVO_CLASSE(TXiUtilisateur, TXiNumerosProteges<TypeUtilisateur>)

public:
    explicit TXiUtilisateur(qint32 mode, const TypeOptionsDynamiques& options = OptionsDynamiques);

    void InitialiserArticleType(TypeUtilisateur& donnees) override;
    void Vider() override;
    void CopierEtat(TInstantaneXi& instantane, TSensCopie sens) override;

    // The user of that login (compared ignoring case), read into donnees; 0
    // when none, donnees left as it was.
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
    // The empty login and password scrambled once: every new article starts
    // with them (made on the first new article).
    std::optional<std::pair<TypeLoginCrypte, TypeMotDePasseCrypte>> FVides;
};

class TXiGroupeUtilisateurs : public TXiNumerosProteges<TypeGroupeUtilisateurs> {
    ORVO_CLASSE(TXiGroupeUtilisateurs, TXiNumerosProteges<TypeGroupeUtilisateurs>)

public:
    explicit TXiGroupeUtilisateurs(qint32 mode, const TypeOptionsDynamiques& options = OptionsDynamiques);

    void InitialiserArticleType(TypeGroupeUtilisateurs& donnees) override;
    void Vider() override;
    void CopierEtat(TInstantaneXi& instantane, TSensCopie sens) override;

    // The supervisor's group: 0 unless set.
    quint32 NumeroGroupeSuperviseur() const { return FNumeroGroupeSuperviseur; }
    void FixerNumeroGroupeSuperviseur(quint32 numero);

    TIndexComparaison_* FParNom;  // unique
    TIndexComparaison_* FParAutorisations;

protected:
    void ArticleSupprime(quint32 numero) override;

private:
    quint32 FNumeroGroupeSuperviseur = 0;
};

class TXiProfilServeur : public TXiReferenceParAffectations<TypeProfilServeur> {
    ORVO_CLASSE(TXiProfilServeur, TXiReferenceParAffectations<TypeProfilServeur>)

public:
    explicit TXiProfilServeur(qint32 mode, const TypeOptionsDynamiques& options = OptionsDynamiques);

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

class TXiAffectationUtilisateur : public TXiUTI<TypeAffectationUtilisateur> {
    ORVO_CLASSE(TXiAffectationUtilisateur, TXiUTI<TypeAffectationUtilisateur>)

public:
    TXiAffectationUtilisateur(qint32 mode, TXiProfilServeur& profils, TXiUtilisateur& utilisateurs,
                              TXiGroupeUtilisateurs& groupes,
                              const TypeOptionsDynamiques& options = OptionsDynamiques);

    void InitialiserArticleType(TypeAffectationUtilisateur& donnees) override;
    void DeclarerReferencements() override;

    // The assignment of the user on the profile, read into donnees; 0 when
    // none, donnees left as it was.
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
