#pragma once
// The client-server table of a record type T, with its typed cursor.
//
//     struct TypeAffectation { quint32 Ident = 0; quint32 NumeroUtilisateur = 0; bool Synchronise = false; };
//     ORVO_RECORD(TypeAffectation, ORVO_CHAMP(Ident), ORVO_CHAMP(NumeroUtilisateur), ORVO_CHAMP(Synchronise))
//
//     class TXiAffectations : public TXiClientServeur<TypeAffectation> {
//         ORVO_CLASSE(TXiAffectations, TXiClientServeur<TypeAffectation>)
//     public:
//         TXiAffectations(TXiUtilisateurs& utilisateurs) : FUtilisateurs(utilisateurs) {
//             FParUtilisateur = CreerIndex(false, {QStringLiteral("NumeroUtilisateur")});
//         }
//         void DeclarerReferencements() override {
//             DeclarerReferencement(QStringLiteral("NumeroUtilisateur"), FUtilisateurs, false);
//         }
//         TXiUtilisateurs& FUtilisateurs;
//         TIndexComparaison_* FParUtilisateur;  // also searched by the reference
//     };

#include "Donnees/XiClientServeur/XiClientServeur.h"
#include "Donnees/TablesTypees/XiTypee.h"

template <class T>
class TXiClientServeur : public TXi<T, TXiClientServeur_> {
    using TBase = TXi<T, TXiClientServeur_>;
    ORVO_CLASSE(TXiClientServeur, TBase)

public:
    explicit TXiClientServeur(
        const TypeOptionsDynamiques& options = OptionsDynamiques,
        TXiClientServeur_::TypeModeIndexIdent modeIndexIdent = TXiClientServeur_::TypeModeIndexIdent::Unique)
        : TBase(options, modeIndexIdent) {
        this->CreerGestionCourant();
    }

    // The article that index, one of the table's, finds for the key, read
    // into the key; 0 when none, the key left as it was.
    quint32 ChercherEtLire(TIndexComparaison_& index, T& cle) {
        this->VerifierIndex(index);
        const quint32 numero = index.ChercherNumero(&cle);
        if (numero != 0) this->Lire(numero, cle);
        return numero;
    }
};
