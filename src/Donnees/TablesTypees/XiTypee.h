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
// (The untyped tables are TXi_ and TXiCourant: a class and a class template
// cannot share a name.)

#include "Donnees/Curseurs/XiCourant.h"
#include "Donnees/Index/IndexComparaison.h"
#include "Donnees/Index/ModeIndex.h"

#include <type_traits>

// Base: the untyped table it stands on (TXiClientServeur_ for the
// client-server tables); its constructor takes the article descriptor, the
// options, then any arguments of its own.
template <class T, class Base = TXiCourant>
class TXi : public Base {
    ORVO_CLASSE(TXi, Base)
    static_assert(std::is_base_of_v<TXiCourant, Base>);

public:
    template <class... A>
    explicit TXi(const TypeOptionsDynamiques& options = OptionsDynamiques, A&&... arguments)
        : Base(DescripteurArticle<T>(), options, std::forward<A>(arguments)...) {}

    using Base::Creer;
    using Base::Lire;
    using Base::Modifier;
    quint32 Creer(const T& donnees) { return Creer(static_cast<const void*>(&donnees)); }
    bool Modifier(quint32 numero, const T& donnees) { return Modifier(numero, static_cast<const void*>(&donnees)); }
    bool Lire(quint32 numero, T& donnees) const { return TXi_::Lire(numero, &donnees); }
    // The stored record of an existing article, valid until the article
    // changes or goes; raises EExceptionArticleInexistant.
    const T& Donnees(quint32 numero) const {
        return *static_cast<const T*>(this->DonneesArticle(this->Article(numero, TXi_::maException)));
    }
    // The cursor of a table that keeps one (TXiC, client-server tables).
    TGestionCourant<T>& Courant() const {
        Q_ASSERT(this->GestionCourant());
        return static_cast<TGestionCourant<T>&>(*this->GestionCourant());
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
            *this, TComparateurChamps::CreerDepuisChamps(champs, this->InfosChamps()), std::move(mode));
    }
    // By a comparison function of its own (the key fields only describe it).
    TIndexComparaison_* CreerIndex(TFonctionComparaison comparaison, TModeIndex mode, QList<TInfoChamp*> champs = {}) {
        return TIndexComparaison_::CreateParFonction(*this, std::move(champs), comparaison, std::move(mode));
    }
    TModeIndex DeclModeIndexFiltre(const QString& champ, bool unique) const {
        return ::DeclModeIndexFiltre(*this, champ, unique);
    }

protected:
    // At construction, by the tables that keep a cursor.
    void CreerGestionCourant() {
        this->AttacherGestionCourant(Possede<TGestionCourant_>(new TGestionCourant<T>(*this)));
    }
};
