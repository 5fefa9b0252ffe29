#pragma once
// Declaring a remotely invocable interface, once, next to it: its methods,
// with their names and their parameters' names, and its generated interface
// (a class with one line per method):
//
//     class TConcentrateurIEssai : public TConcentrateurInterface<IEssai> {
//     public:
//         using TConcentrateurInterface::TConcentrateurInterface;
//         qint32 Calculer(qint32 a, QString& b) override { return Appeler<&IEssai::Calculer>(3, a, b); }
//     };
//     void DeclarerIEssai() {
//         static const TDeclarationInterface declaration = DeclarerInterface<IEssai, TConcentrateurIEssai>(
//             QStringLiteral("IEssai"),
//             {DeclarerMethode<&IEssai::Calculer>(QStringLiteral("Calculer"), {"A", "out B"})});
//         TRegistreInterfacesInvocables::Enregistrer(declaration);
//     }
//
// Methods are numbered from 3 in declaration order. A parameter's mode comes
// from its C++ type: by value; const T& (const); T& (var, or out when its
// name starts with "out "); std::span<const T> (a const open array). A
// non-void result is the "Result" parameter.

#include "Donnees/Invocation/ProxyGenerique.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

ORVO_CHAINE_RESSOURCE(InterfaceInvocable, DeclarationIncoherente_S,
                      u"La déclaration de la méthode %s ne correspond pas à sa signature.")

namespace detail_invocation {

// What a C++ parameter type says of the parameter.
template <class A>
struct TraitsArgument {
    using T = A;
    static constexpr TypeModeDeclare Mode = MD_Valeur;
    static constexpr bool Ouvert = false;
};
template <class U>
struct TraitsArgument<U&> {
    using T = U;
    static constexpr TypeModeDeclare Mode = MD_Var;
    static constexpr bool Ouvert = false;
};
template <class U>
struct TraitsArgument<const U&> {
    using T = U;
    static constexpr TypeModeDeclare Mode = MD_Const;
    static constexpr bool Ouvert = false;
};
template <class U>
struct TraitsArgument<std::span<const U>> {
    using T = U;
    static constexpr TypeModeDeclare Mode = MD_Const;
    static constexpr bool Ouvert = true;
};

// The calling side's place of an argument in the frame: the variable, or
// the open array's pair for its elements.
template <class A>
struct TEmplacement {
    explicit TEmplacement(A& argument)
        : Variable(const_cast<void*>(static_cast<const void*>(std::addressof(argument)))) {}
    void* Adresse() { return Variable; }
    void* Variable;
};
template <class U>
struct TEmplacement<std::span<const U>> {
    explicit TEmplacement(std::span<const U>& tableau)
        : Tableau{const_cast<U*>(tableau.data()), qint32(tableau.size()) - 1} {}
    void* Adresse() { return &Tableau; }  // where it is now: emplacements are copied into place
    TypeTableauOuvert Tableau;
};

// The serving side's argument from the value the frame gives.
template <class A>
struct TExtraction {
    static typename TraitsArgument<A>::T& Valeur(void* adresse) {
        return *static_cast<typename TraitsArgument<A>::T*>(adresse);
    }
};
template <class U>
struct TExtraction<std::span<const U>> {
    static std::span<const U> Valeur(void* adresse) {
        const auto* tableau = static_cast<const TypeTableauOuvert*>(adresse);
        if (tableau->TailleMoinsUn < 0) return {};
        return {static_cast<const U*>(tableau->PtrValeurs), size_t(tableau->TailleMoinsUn) + 1};
    }
};

}  // namespace detail_invocation

template <auto M>
struct TMethodeInvocable;

template <class I, class R, class... A, R (I::*M)(A...)>
struct TMethodeInvocable<M> {
    static constexpr bool AvecResultat = !std::is_void_v<R>;
    static constexpr qint32 Premier = AvecResultat ? 1 : 0;

    static TDeclarationMethode Declarer(const QString& nom, std::initializer_list<const char*> noms) {
        if (noms.size() != sizeof...(A))
            throw Exception(Format(InterfaceInvocable_RS_DeclarationIncoherente_S.Texte(), {nom}));
        TDeclarationMethode methode;
        methode.Nom = nom;
        if constexpr (AvecResultat) methode.TypeResultat = TypeInfo<R>();
        const char* const* n = noms.begin();
        (Ajouter<A>(methode, nom, *n++), ...);
        methode.Executer = &Executer;
        return methode;
    }

    static void Executer(IInterface& service, TCadreAppel& cadre,
                         const TListeInfoParametresServiceInvocable& parametres) {
        const Ref<I> cible = Caster<I>(&service);
        ExecuterSur(*cible, cadre, parametres, std::index_sequence_for<A...>{});
    }

    static R Appeler(TConcentrateurServiceInvocable& concentrateur, qint32 numero, A... arguments) {
        const TListeInfoParametresServiceInvocable& parametres =
            concentrateur.Proxy().MethodeAppelable(numero).Parametres();
        if (parametres.GetNombre() != Premier + qint32(sizeof...(A)))
            throw Exception(Format(ProxyGenerique_RS_IndiceMethodeInvalide_D.Texte(), {numero}));
        std::tuple<detail_invocation::TEmplacement<A>...> emplacements{
            detail_invocation::TEmplacement<A>(arguments)...};
        TCadreAppel cadre;
        std::conditional_t<AvecResultat, R, char> resultat{};
        if constexpr (AvecResultat) cadre.Placer(parametres.GetParametre(0), &resultat, TypeInfo<R>());
        Placer(cadre, parametres, emplacements, std::index_sequence_for<A...>{});
        concentrateur.Distribuer(numero, cadre);
        if constexpr (AvecResultat) return resultat;
    }

private:
    template <class P>
    static void Ajouter(TDeclarationMethode& methode, const QString& nomMethode, const char* nom) {
        using Traits = detail_invocation::TraitsArgument<P>;
        static_assert(!std::is_same_v<P, std::span<typename Traits::T>>, "seuls les tableaux ouverts const passent");
        TDeclarationParametre parametre;
        QString texte = QString::fromUtf8(nom);
        parametre.Mode = Traits::Mode;
        if (texte.startsWith(QStringLiteral("out "))) {
            if (Traits::Mode != MD_Var)
                throw Exception(Format(InterfaceInvocable_RS_DeclarationIncoherente_S.Texte(), {nomMethode}));
            parametre.Mode = MD_Out;
            texte = texte.mid(4);
        }
        parametre.Nom = texte;
        parametre.Type = TypeInfo<typename Traits::T>();
        parametre.TableauOuvert = Traits::Ouvert;
        methode.Parametres.append(parametre);
    }

    template <size_t... K>
    static void ExecuterSur(I& cible, TCadreAppel& cadre, const TListeInfoParametresServiceInvocable& parametres,
                            std::index_sequence<K...>) {
        if constexpr (AvecResultat) {
            R& resultat = *static_cast<R*>(parametres.GetParametre(0).GetAdresseValeur(cadre));
            resultat = (cible.*M)(detail_invocation::TExtraction<A>::Valeur(
                parametres.GetParametre(Premier + qint32(K)).GetAdresseValeur(cadre))...);
        } else {
            (cible.*M)(detail_invocation::TExtraction<A>::Valeur(
                parametres.GetParametre(Premier + qint32(K)).GetAdresseValeur(cadre))...);
        }
    }

    template <class T, size_t... K>
    static void Placer(TCadreAppel& cadre, const TListeInfoParametresServiceInvocable& parametres, T& emplacements,
                       std::index_sequence<K...>) {
        (cadre.Placer(parametres.GetParametre(Premier + qint32(K)), std::get<K>(emplacements).Adresse(),
                      TypeInfo<typename detail_invocation::TraitsArgument<A>::T>()),
         ...);
    }
};

// The generated interface of I over a proxy: each method of the derived
// class calls Appeler with its number and its arguments.
template <class I>
class TConcentrateurInterface : public TConcentrateurServiceInvocable, public virtual I {
public:
    explicit TConcentrateurInterface(TProxyGeneriqueServiceInvocable& proxy) : TConcentrateurServiceInvocable(proxy) {}

    bool DonnerInterface(void** obj) override { return ChercherParmi<I>(this, I::IID, obj); }

protected:
    template <auto M, class... P>
    decltype(auto) Appeler(qint32 numero, P&&... arguments) {
        return TMethodeInvocable<M>::Appeler(*this, numero, std::forward<P>(arguments)...);
    }
};

template <auto M>
TDeclarationMethode DeclarerMethode(const QString& nom, std::initializer_list<const char*> noms) {
    return TMethodeInvocable<M>::Declarer(nom, noms);
}

// The place of a method this side neither calls nor serves.
inline TDeclarationMethode MethodeReservee() { return {}; }

template <class I, class C>
TDeclarationInterface DeclarerInterface(const QString& nom, std::initializer_list<TDeclarationMethode> methodes) {
    TDeclarationInterface declaration;
    declaration.IID = I::IID;
    declaration.Nom = nom;
    declaration.Methodes = QList<TDeclarationMethode>(methodes);
    declaration.CreerConcentrateur = [](TProxyGeneriqueServiceInvocable& proxy) {
        return Possede<TConcentrateurServiceInvocable>(Creer<C>(proxy));
    };
    return declaration;
}
