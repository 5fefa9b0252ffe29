#pragma once
// Two copies of one small base, as a client and a server hold them: groups
// and users (each user in a group, by number), the same idents in both
// copies but other article numbers. Each copy has its network tables and the
// reading context where a received description finds them by name.

#include "Donnees/Base/SetupBaseXi.h"
#include "Donnees/XiClientServeur/XiClientServeurType.h"
#include "Donnees/NetDonnees/NetXi.h"
#include "Objets/Serialisation/ContexteSerialisation.h"
#include "Objets/Serialisation/Resultat.h"

#include <gtest/gtest.h>

#include <functional>

namespace essai_refs {

struct TypeGroupe {
    quint32 Ident = 0;
    QString Nom;
};
ORVO_RECORD(TypeGroupe, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom))

struct TypeUtilisateur {
    quint32 Ident = 0;
    QString Nom;
    quint32 Groupe = 0;  // article number in the groups table
};
ORVO_RECORD(TypeUtilisateur, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(Groupe))

// The user as it travels: its group by ident.
struct TypeNetUtilisateur {
    quint32 Ident = 0;
    QString Nom;
    quint32 IdentGroupe = 0;
};
ORVO_RECORD(TypeNetUtilisateur, ORVO_CHAMP(Ident), ORVO_CHAMP(Nom), ORVO_CHAMP(IdentGroupe))

enum TypeGenreRef : quint8 { GR_Utilisateur, GR_Groupe, GR_Libre };
ORVO_ENUM(TypeGenreRef, GR_Utilisateur, GR_Groupe, GR_Libre)

class TXiGroupesRef : public TXiClientServeur<TypeGroupe> {
    ORVO_CLASSE(TXiGroupesRef, TXiClientServeur<TypeGroupe>)
};

class TXiUtilisateursRef : public TXiClientServeur<TypeUtilisateur> {
    ORVO_CLASSE(TXiUtilisateursRef, TXiClientServeur<TypeUtilisateur>)
};

// A network table whose network record is N, converted from and to the
// record R by the functions given.
template <class R, class N>
class TNetXiRef : public TNetXi {
    ORVO_CLASSE(TNetXiRef, TNetXi)

public:
    using FVers = std::function<void(const R&, N&)>;
    using FDepuis = std::function<void(const N&, R&, Ref<IResultat>&)>;

    TNetXiRef(const QString& nom, TXiClientServeur_& table, TBaseXi& base, FVers vers, FDepuis depuis)
        : TNetXi(nullptr, TypeVersion::Creer({1}, {}), nom, &table, &base),
          FVersReseau(std::move(vers)),
          FDepuisReseau(std::move(depuis)) {}

protected:
    Ref<ISerialisateurParametre> CreerSerialiseur(const TypeOptionsNetTable& options) override {
        return SerialiseurArticle(ClassName(), TypeInfo<N>(), qint32(sizeof(N)), options);
    }
    void LireEntete(IFormatter*, Ref<IResultat>&) override {}
    void EcrireEntete(IFormatter*, Ref<IResultat>&) override {}
    void ConvertirDepuisReseau(const void* valeur, void* article, Ref<IResultat>& resultat, qint32) override {
        FDepuisReseau(*static_cast<const N*>(valeur), *static_cast<R*>(article), resultat);
    }
    void ConvertirVersReseau(const void* article, void* valeur, Ref<IResultat>&, quint32, bool) override {
        FVersReseau(*static_cast<const R*>(article), *static_cast<N*>(valeur));
    }
    void EnregistrerCommande(qint32, quint32) override {}

private:
    FVers FVersReseau;
    FDepuis FDepuisReseau;
};

using TNetXiGroupesRef = TNetXiRef<TypeGroupe, TypeGroupe>;
using TNetXiUtilisateursRef = TNetXiRef<TypeUtilisateur, TypeNetUtilisateur>;

// One copy of the base, its network tables "Groupes" and "Utilisateurs",
// and its reading context (the network tables, and the base as "BaseXi").
class TBaseRef : public TBaseXi {
    ORVO_CLASSE(TBaseRef, TBaseXi)

public:
    TBaseRef() {
        Construire();
        NetGroupes.reset(Creer<TNetXiGroupesRef>(
            QStringLiteral("Groupes"), *Groupes, *this, [](const TypeGroupe& g, TypeGroupe& n) { n = g; },
            [](const TypeGroupe& n, TypeGroupe& g, Ref<IResultat>&) { g = n; }));
        NetUtilisateurs.reset(Creer<TNetXiUtilisateursRef>(
            QStringLiteral("Utilisateurs"), *Utilisateurs, *this,
            [this](const TypeUtilisateur& u, TypeNetUtilisateur& n) {
                n = {u.Ident, u.Nom, Groupes->IdentDepuisNumeroExistant(u.Groupe)};
            },
            [this](const TypeNetUtilisateur& n, TypeUtilisateur& u, Ref<IResultat>& resultat) {
                u = {n.Ident, n.Nom, Groupes->NumeroDepuisIdent(n.IdentGroupe)};
                if (n.IdentGroupe != 0 && u.Groupe == 0) resultat = CreerRef<TErreur>(QStringLiteral("groupe inconnu"));
            }));
        Contexte->SetObjet(QStringLiteral("Groupes"), NetGroupes.get());
        Contexte->SetObjet(QStringLiteral("Utilisateurs"), NetUtilisateurs.get());
        Contexte->SetObjet(QStringLiteral("BaseXi"), this);
    }

    quint32 Groupe(quint32 ident, const QString& nom) {
        const quint32 numero = Groupes->Creer(TypeGroupe{ident, nom});
        EXPECT_NE(numero, 0u);
        if (ident > Groupes->CompteurIdents()) Groupes->FixerCompteurIdents(ident);
        return numero;
    }
    quint32 Utilisateur(quint32 ident, const QString& nom, quint32 identGroupe) {
        const quint32 numero =
            Utilisateurs->Creer(TypeUtilisateur{ident, nom, Groupes->NumeroDepuisIdent(identGroupe)});
        EXPECT_NE(numero, 0u);
        if (ident > Utilisateurs->CompteurIdents()) Utilisateurs->FixerCompteurIdents(ident);
        return numero;
    }
    const TypeUtilisateur& UtilisateurParIdent(quint32 ident) {
        const quint32 numero = Utilisateurs->NumeroDepuisIdent(ident);
        return *static_cast<const TypeUtilisateur*>(Utilisateurs->DonneesNumero(numero));
    }

    TXiGroupesRef* Groupes = nullptr;
    TXiUtilisateursRef* Utilisateurs = nullptr;
    Possede<TNetXiGroupesRef> NetGroupes;
    Possede<TNetXiUtilisateursRef> NetUtilisateurs;
    Ref<TContexteSerialisation> Contexte = CreerRef<TContexteSerialisation>();

protected:
    void CreerTables() override {
        Groupes = AjouterTable(Possede<TXiGroupesRef>(new TXiGroupesRef()));
        Utilisateurs = AjouterTable(Possede<TXiUtilisateursRef>(new TXiUtilisateursRef()));
    }
};

// Groups 5 "Profs" and 9 "Eleves", users 1 "Alice" (Profs) and 2 "Bob"
// (Eleves); the server created them in the other order.
struct DeuxCopies {
    static constexpr quint32 kProfs = 5, kEleves = 9, kAlice = 1, kBob = 2;

    DeuxCopies() {
        Client.Groupe(kProfs, QStringLiteral("Profs"));
        Client.Groupe(kEleves, QStringLiteral("Eleves"));
        Client.Utilisateur(kAlice, QStringLiteral("Alice"), kProfs);
        Client.Utilisateur(kBob, QStringLiteral("Bob"), kEleves);
        Serveur.Groupe(kEleves, QStringLiteral("Eleves"));
        Serveur.Groupe(kProfs, QStringLiteral("Profs"));
        Serveur.Utilisateur(kBob, QStringLiteral("Bob"), kEleves);
        Serveur.Utilisateur(kAlice, QStringLiteral("Alice"), kProfs);
        EXPECT_NE(Client.Utilisateurs->NumeroDepuisIdent(kBob), Serveur.Utilisateurs->NumeroDepuisIdent(kBob));
        EXPECT_NE(Client.Groupes->NumeroDepuisIdent(kEleves), Serveur.Groupes->NumeroDepuisIdent(kEleves));
    }

    TBaseRef Client;
    TBaseRef Serveur;
};

}  // namespace essai_refs
