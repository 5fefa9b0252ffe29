#pragma once
// The baseline of the table benchmarks: what hand-written code does with a
// std::vector of records, a std::map from login to number and a std::set of
// free numbers, with the library's semantics where the cases look: numbers
// from 1, freed ones reused lowest first (none left above the highest live
// one), unique logins in the same order, and nested levels that undo
// their modifications (the only changes the cases make in a level) newest
// first.

#include "Utilisateurs.h"

#include <map>
#include <set>
#include <vector>

class TCoteReference {
public:
    explicit TCoteReference(TOrdreLogins ordre) : FParLogin(TOrdreMap{ComparateurLogins(ordre)}) {}

    quint32 Creer(const TypeUtilisateurBanc& utilisateur);
    bool Modifier(quint32 numero, const TypeUtilisateurBanc& utilisateur);
    bool Supprimer(quint32 numero);
    const TypeUtilisateurBanc& Donnees(quint32 numero) const { return FArticles[numero - 1]; }
    quint32 Chercher(const TypeUtilisateurBanc& cle) const {
        const auto trouve = FParLogin.find(cle.Login);
        return trouve == FParLogin.end() ? 0 : trouve->second;
    }
    template <class F>
    void Parcourir(F&& f) const {
        for (const auto& [login, numero] : FParLogin) f(numero, FArticles[numero - 1]);
    }
    void InitTrans() { FNiveaux.emplace_back(); }
    void Rollback();

    quint32 NombreArticles() const { return quint32(FParLogin.size()); }
    std::vector<quint32> NumerosLibres() const { return {FLibres.begin(), FLibres.end()}; }

private:
    struct TOrdreMap {
        TComparateur_ Comparer;
        bool operator()(const TypeChaineCourte32Ansi& a, const TypeChaineCourte32Ansi& b) const {
            return Comparer(&a, &b) < 0;
        }
    };
    struct TAnnulation {
        quint32 Numero;
        TypeUtilisateurBanc Avant;
    };

    bool Vivant(quint32 numero) const { return numero >= 1 && numero <= FArticles.size() && FVivants[numero - 1]; }
    // Stores the record of a live article, moving its login in the map when
    // it changed; false when another article has the new login.
    bool Remplacer(quint32 numero, const TypeUtilisateurBanc& utilisateur);

    std::vector<TypeUtilisateurBanc> FArticles;  // slot n - 1: article n
    std::vector<bool> FVivants;
    std::map<TypeChaineCourte32Ansi, quint32, TOrdreMap> FParLogin;
    std::set<quint32> FLibres;
    std::vector<std::vector<TAnnulation>> FNiveaux;  // innermost last
};
