#pragma once
// The library's side of the table benchmarks: a typed table with a unique
// login index, searched by the index and walked by the index iterator (a
// cursor walk belongs here once the tables have cursors).

#include "Utilisateurs.h"

#include "Donnees/Index/IterateurIndexXi.h"
#include "Donnees/TablesTypees/XiTypee.h"

class TXiUtilisateursBanc : public TXi<TypeUtilisateurBanc> {
    ORVO_CLASSE(TXiUtilisateursBanc, TXi<TypeUtilisateurBanc>)

public:
    // In collation order, the index goes by the field's comparer, as a user
    // table's does; in byte order, by a comparison function of its own.
    explicit TXiUtilisateursBanc(TOrdreLogins ordre) {
        FParLogin = ordre == TOrdreLogins::Collation
                        ? CreerIndex(true, {QStringLiteral("Login")})
                        : CreerIndex(TFonctionComparaison{&ComparerLogins, &kOctets}, DeclModeIndex(true));
    }

    TIndexComparaison_* FParLogin;  // owned by the table

private:
    static inline const TComparateur_ kOctets = ComparateurLogins(TOrdreLogins::Octets);

    static qint32 ComparerLogins(const void* comparateur, const void* article1, const void* article2, qint32) {
        return (*static_cast<const TComparateur_*>(comparateur))(
            &static_cast<const TypeUtilisateurBanc*>(article1)->Login,
            &static_cast<const TypeUtilisateurBanc*>(article2)->Login);
    }
};

// The operations of the cases (Operations.h), on the library's table.
class TCoteProjet {
public:
    explicit TCoteProjet(TOrdreLogins ordre) : FTable(new TXiUtilisateursBanc(ordre)) {}

    quint32 Creer(const TypeUtilisateurBanc& utilisateur) { return FTable->Creer(utilisateur); }
    bool Modifier(quint32 numero, const TypeUtilisateurBanc& utilisateur) {
        return FTable->Modifier(numero, utilisateur);
    }
    bool Supprimer(quint32 numero) { return FTable->Supprimer(numero); }
    const TypeUtilisateurBanc& Donnees(quint32 numero) const { return FTable->Donnees(numero); }
    // The article of the key's login, 0 when none.
    quint32 Chercher(const TypeUtilisateurBanc& cle) { return FTable->FParLogin->ChercherNumero(&cle); }
    // f(number, record) for each article, in login order.
    template <class F>
    void Parcourir(F&& f) {
        TIterateurIndexXi iterateur;
        iterateur.Initialiser(*FTable->FParLogin);
        while (iterateur.MoveNext()) f(iterateur.Numero(), FTable->Donnees(iterateur.Numero()));
    }
    void InitTrans() { FTable->InitTrans(); }
    void Rollback() { FTable->Rollback(); }

    quint32 NombreArticles() const { return FTable->NombreArticles(); }
    std::vector<quint32> NumerosLibres() const {
        const QList<quint32> libres = FTable->NumerosLibres().Items();
        return {libres.begin(), libres.end()};
    }

private:
    Possede<TXiUtilisateursBanc> FTable;
};
