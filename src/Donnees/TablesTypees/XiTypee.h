#pragma once
// The typed table of a record type T: typed creation, modification and
// reads, the record of a new article, and its comparison indexes.
//
//     struct TypeClient { QString Nom; qint32 Age = 0; bool Actif = false; };
//     ORVO_RECORD(TypeClient, ORVO_CHAMP(Nom), ORVO_CHAMP(Age), ORVO_CHAMP(Actif))
//
//     class TXiClient : public TXi<TypeClient> {
//         ORVO_CLASSE(TXiClient, TXi<TypeClient>)
//     public:
//         TXiClient() {
//             FIndexNom = CreerIndex(true, {QStringLiteral("Nom")});
//             FIndexActifs = CreerIndex({QStringLiteral("Age")}, DeclModeIndexFiltre(QStringLiteral("Actif"), false));
//         }
//         TIndexComparaison_* FIndexNom;  // owned by the table
//         TIndexComparaison_* FIndexActifs;
//     };
//
// (The untyped base is TXi_: a class and a class template cannot share a name.)

#include "Donnees/Index/IndexComparaison.h"
#include "Donnees/Index/ModeIndex.h"
#include "Donnees/Tables/Xi.h"

template <class T>
class TXi : public TXi_ {
    ORVO_CLASSE(TXi, TXi_)

public:
    explicit TXi(const TypeOptionsDynamiques& options = OptionsDynamiques) : TXi_(DescripteurArticle<T>(), options) {}

    using TXi_::Creer;
    using TXi_::Lire;
    using TXi_::Modifier;
    quint32 Creer(const T& donnees) { return TXi_::Creer(&donnees); }
    bool Modifier(quint32 numero, const T& donnees) { return TXi_::Modifier(numero, &donnees); }
    bool Lire(quint32 numero, T& donnees) const { return TXi_::Lire(numero, &donnees); }
    // The stored record of an existing article, valid until the article
    // changes or goes; raises EExceptionArticleInexistant.
    const T& Donnees(quint32 numero) const {
        return *static_cast<const T*>(DonneesArticle(Article(numero, maException)));
    }

    // The record of a new article: cleared here; descendants set their
    // defaults after calling this.
    virtual void InitialiserArticleType(T& donnees) { donnees = T(); }
    void InitialiserArticle(void* donnees) override { InitialiserArticleType(*static_cast<T*>(donnees)); }

    // A comparison index over the named fields (each may start with "!" for
    // descending order), every article unique or not.
    TIndexComparaison_* CreerIndex(bool unique, const QStringList& champs) {
        return CreerIndex(champs, DeclModeIndex(unique));
    }
    // The same with a mode of its own, such as DeclModeIndexFiltre's.
    TIndexComparaison_* CreerIndex(const QStringList& champs, TModeIndex mode) {
        return TIndexComparaison_::CreateParComparateurChamps(
            *this, TComparateurChamps::CreerDepuisChamps(champs, InfosChamps()), std::move(mode));
    }
    // By a comparison function of its own (the key fields only describe it).
    TIndexComparaison_* CreerIndex(TFonctionComparaison comparaison, TModeIndex mode, QList<TInfoChamp*> champs = {}) {
        return TIndexComparaison_::CreateParFonction(*this, std::move(champs), comparaison, std::move(mode));
    }
    TModeIndex DeclModeIndexFiltre(const QString& champ, bool unique) const {
        return ::DeclModeIndexFiltre(*this, champ, unique);
    }
};
