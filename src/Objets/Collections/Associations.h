#pragma once
// Sorted associations from a key to a value: one value per key, the keys
// kept in order, an optional index by value, freed entries reused, and
// optional ownership of the values. The default value stands for "no entry":
// storing it removes the key, and an absent key reads as it.
//
// | class                        | key, compared            | value, compared   |
// |------------------------------|--------------------------|-------------------|
// | TAssociationStringCardinal   | text, code unit by unit  | Cardinal          |
// | TAssociationStringObject     | text, code unit by unit  | object, by address|
// | TAssociationCardinalCardinal | Cardinal                 | Cardinal          |
//
// An owning association (objects only) frees a value once no entry holds it
// any more: when its entry is removed, when another value replaces it, when
// the association is emptied or destroyed. An object held under two keys is
// therefore freed once, when the second key lets go of it.
//
// Associations are owned by their creator (not freed at zero references).

#include "Objets/Noyau/ObjetInterfacable.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

namespace DetailAssociations {

// -1, 0 or 1.
inline int Comparer(const QString& a, const QString& b) {
    const int r = QString::compare(a, b, Qt::CaseSensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
inline int Comparer(quint32 a, quint32 b) { return a < b ? -1 : (a > b ? 1 : 0); }
inline int Comparer(TObject* a, TObject* b) {
    return std::less<TObject*>()(a, b) ? -1 : (std::less<TObject*>()(b, a) ? 1 : 0);
}

}  // namespace DetailAssociations

template <class K, class V>
class TAssociation_ : public TObjetInterfacable {
public:
    using TypeCle = K;
    using TypeValeur = V;

    // Owning values is for objects only.
    TAssociation_(V valeurParDefaut, bool possedeValeurs, bool indexParValeur)
        : TObjetInterfacable(false),
          FValeurParDefaut(valeurParDefaut),
          FPossedeValeurs(std::is_pointer_v<V> && possedeValeurs),
          FIndexParValeur(indexParValeur) {}
    ~TAssociation_() override { Vider(); }

    V ValeurParDefaut() const { return FValeurParDefaut; }
    bool PossedeValeurs() const { return FPossedeValeurs; }
    bool IndexParValeur() const { return FIndexParValeur; }
    qint32 GetNombreCles() const { return FNombre; }

    // The default value removes the key; another adds the entry or changes
    // its value. An owning association frees the value it lets go of, unless
    // another key still holds it.
    void SetValeur(const K& cle, V valeur);
    // The default value for an absent key.
    V GetValeur(const K& cle) const;
    bool Contient(const K& cle) const {
        qint32 position;
        return ChercherCle(cle, position);
    }
    // Removes every entry; an owning association frees each value once.
    void Vider();

    // Walks in key order; false at the end, which resets the walk.
    bool PremiereCle(K& cle);
    bool CleSuivante(K& cle);
    bool Premier(K& cle, V& valeur);
    bool Suivant(K& cle, V& valeur);
    // Walks the distinct values in value order; only with the value index
    // (false without it).
    bool PremiereValeur(V& valeur);
    bool ValeurSuivante(V& valeur);
    // The entry at that rank (from 0) of the key order, or of the (value,
    // key) order when kept; false outside.
    bool EntreeAuRang(qint32 rang, bool ordreValeurs, K& cle, V& valeur) const;

private:
    struct TEntree {
        K Cle;
        V Valeur;
    };

    static int ComparerCles(const K& a, const K& b) { return DetailAssociations::Comparer(a, b); }
    static int ComparerValeurs(const V& a, const V& b) { return DetailAssociations::Comparer(a, b); }
    const TEntree& EntreeCle(qint32 position) const { return FEntrees.at(FIndexCles.at(position)); }
    const TEntree& EntreeValeur(qint32 position) const { return FEntrees.at(FIndexValeurs.at(position)); }

    // The first position of the key index whose key is not below `cle`.
    bool ChercherCle(const K& cle, qint32& position) const;
    // The first position of the value index whose value is not below `valeur`.
    bool ChercherValeur(const V& valeur, qint32& position) const;
    // The place of (valeur, cle) in the value index.
    bool ChercherValeurCle(const V& valeur, const K& cle, qint32& position) const;
    // A binary search of [0, nombre) for an element comparing equal
    // (comparer(position) == 0), else the place where it would go.
    template <class C>
    static bool Chercher(qint32 nombre, C&& comparer, qint32& position);

    void AjouterEntree(const K& cle, const V& valeur, qint32 position);
    void SupprimerEntree(qint32 position);
    void ChangerValeur(qint32 position, const V& valeur);
    // Whether a live entry holds the value.
    bool TientValeur(const V& valeur) const;
    // Frees a value that the association owned and no entry holds any more.
    void Relacher(const V& valeur);

    V FValeurParDefaut;
    bool FPossedeValeurs;
    bool FIndexParValeur;
    QList<TEntree> FEntrees;     // slots handed out so far, live or freed
    QList<qint32> FSlotsLibres;  // reused last-freed first
    QList<qint32> FIndexCles;    // live slots in key order
    QList<qint32> FIndexValeurs; // live slots in (value, key) order, with the value index only
    qint32 FNombre = 0;
    qint32 FCurseurCles = -1;
    qint32 FCurseurPaires = -1;
    qint32 FCurseurValeurs = -1;
};

class TAssociationStringCardinal : public TAssociation_<QString, quint32> {
    ORVO_CLASSE(TAssociationStringCardinal, TObjetInterfacable)

public:
    explicit TAssociationStringCardinal(quint32 valeurParDefaut = 0, bool indexParValeur = false)
        : TAssociation_(valeurParDefaut, false, indexParValeur) {}
};

// Default nil. Owning its objects: every object stored is the association's.
class TAssociationStringObject : public TAssociation_<QString, TObject*> {
    ORVO_CLASSE(TAssociationStringObject, TObjetInterfacable)

public:
    explicit TAssociationStringObject(bool possedeObjets = false, bool indexParValeur = false)
        : TAssociation_(nullptr, possedeObjets, indexParValeur) {}
};

class TAssociationCardinalCardinal : public TAssociation_<quint32, quint32> {
    ORVO_CLASSE(TAssociationCardinalCardinal, TObjetInterfacable)

public:
    explicit TAssociationCardinalCardinal(quint32 valeurParDefaut = 0, bool indexParValeur = false)
        : TAssociation_(valeurParDefaut, false, indexParValeur) {}
};

// ---- implementation

template <class K, class V>
void TAssociation_<K, V>::SetValeur(const K& cle, V valeur) {
    qint32 position;
    const bool trouve = ChercherCle(cle, position);
    if (ComparerValeurs(valeur, FValeurParDefaut) == 0) {
        if (trouve) SupprimerEntree(position);
    } else if (!trouve) {
        AjouterEntree(cle, valeur, position);
    } else if (ComparerValeurs(EntreeCle(position).Valeur, valeur) != 0) {
        ChangerValeur(position, valeur);
    }
}

template <class K, class V>
bool TAssociation_<K, V>::EntreeAuRang(qint32 rang, bool ordreValeurs, K& cle, V& valeur) const {
    const QList<qint32>& ordre = ordreValeurs ? FIndexValeurs : FIndexCles;
    if (rang < 0 || rang >= ordre.size()) return false;
    const TEntree& entree = FEntrees.at(ordre.at(rang));
    cle = entree.Cle;
    valeur = entree.Valeur;
    return true;
}

template <class K, class V>
V TAssociation_<K, V>::GetValeur(const K& cle) const {
    qint32 position;
    return ChercherCle(cle, position) ? EntreeCle(position).Valeur : FValeurParDefaut;
}

template <class K, class V>
void TAssociation_<K, V>::Vider() {
    QList<V> aLiberer;
    if (FPossedeValeurs) {
        for (const qint32 slot : std::as_const(FIndexCles)) aLiberer.append(FEntrees.at(slot).Valeur);
        std::sort(aLiberer.begin(), aLiberer.end(), [](const V& a, const V& b) { return ComparerValeurs(a, b) < 0; });
        aLiberer.erase(std::unique(aLiberer.begin(), aLiberer.end()), aLiberer.end());
    }
    // Emptied before anything is freed: a value's destruction finds the
    // association consistent.
    FEntrees.clear();
    FSlotsLibres.clear();
    FIndexCles.clear();
    FIndexValeurs.clear();
    FNombre = 0;
    FCurseurCles = FCurseurPaires = FCurseurValeurs = -1;
    if constexpr (std::is_pointer_v<V>)
        for (V valeur : std::as_const(aLiberer)) Liberer(valeur);
}

template <class K, class V>
bool TAssociation_<K, V>::PremiereCle(K& cle) {
    FCurseurCles = -1;
    return CleSuivante(cle);
}

template <class K, class V>
bool TAssociation_<K, V>::CleSuivante(K& cle) {
    if (FCurseurCles + 1 >= FNombre) {
        FCurseurCles = -1;
        return false;
    }
    cle = EntreeCle(++FCurseurCles).Cle;
    return true;
}

template <class K, class V>
bool TAssociation_<K, V>::Premier(K& cle, V& valeur) {
    FCurseurPaires = -1;
    return Suivant(cle, valeur);
}

template <class K, class V>
bool TAssociation_<K, V>::Suivant(K& cle, V& valeur) {
    if (FCurseurPaires + 1 >= FNombre) {
        FCurseurPaires = -1;
        return false;
    }
    const TEntree& entree = EntreeCle(++FCurseurPaires);
    cle = entree.Cle;
    valeur = entree.Valeur;
    return true;
}

template <class K, class V>
bool TAssociation_<K, V>::PremiereValeur(V& valeur) {
    FCurseurValeurs = -1;
    return ValeurSuivante(valeur);
}

template <class K, class V>
bool TAssociation_<K, V>::ValeurSuivante(V& valeur) {
    qint32 suivante = FCurseurValeurs + 1;
    if (FIndexParValeur && FCurseurValeurs >= 0 && FCurseurValeurs < FNombre) {
        const V precedente = EntreeValeur(FCurseurValeurs).Valeur;
        while (suivante < FNombre && ComparerValeurs(EntreeValeur(suivante).Valeur, precedente) == 0) ++suivante;
    }
    if (!FIndexParValeur || suivante >= FNombre) {
        FCurseurValeurs = -1;
        return false;
    }
    FCurseurValeurs = suivante;
    valeur = EntreeValeur(suivante).Valeur;
    return true;
}

template <class K, class V>
template <class C>
bool TAssociation_<K, V>::Chercher(qint32 nombre, C&& comparer, qint32& position) {
    qint32 bas = 0;
    qint32 haut = nombre - 1;
    while (bas <= haut) {
        const qint32 milieu = qint32((quint32(bas) + quint32(haut)) / 2);
        const int c = comparer(milieu);
        if (c == 0) {  // one entry per key, or per (value, key)
            position = milieu;
            return true;
        }
        if (c < 0)
            bas = milieu + 1;
        else
            haut = milieu - 1;
    }
    position = bas;
    return false;
}

template <class K, class V>
bool TAssociation_<K, V>::ChercherCle(const K& cle, qint32& position) const {
    return Chercher(qint32(FIndexCles.size()), [&](qint32 i) { return ComparerCles(EntreeCle(i).Cle, cle); },
                    position);
}

template <class K, class V>
bool TAssociation_<K, V>::ChercherValeur(const V& valeur, qint32& position) const {
    // Several keys may share a value: the search goes on left of an equal one.
    const qint32 nombre = qint32(FIndexValeurs.size());
    qint32 bas = 0;
    qint32 haut = nombre - 1;
    while (bas <= haut) {
        const qint32 milieu = qint32((quint32(bas) + quint32(haut)) / 2);
        if (ComparerValeurs(EntreeValeur(milieu).Valeur, valeur) < 0)
            bas = milieu + 1;
        else
            haut = milieu - 1;
    }
    position = bas;
    return bas < nombre && ComparerValeurs(EntreeValeur(bas).Valeur, valeur) == 0;
}

template <class K, class V>
bool TAssociation_<K, V>::ChercherValeurCle(const V& valeur, const K& cle, qint32& position) const {
    return Chercher(
        qint32(FIndexValeurs.size()),
        [&](qint32 i) {
            const TEntree& entree = EntreeValeur(i);
            const int c = ComparerValeurs(entree.Valeur, valeur);
            return c != 0 ? c : ComparerCles(entree.Cle, cle);
        },
        position);
}

template <class K, class V>
void TAssociation_<K, V>::AjouterEntree(const K& cle, const V& valeur, qint32 position) {
    qint32 positionValeur = 0;
    if (FIndexParValeur) ChercherValeurCle(valeur, cle, positionValeur);
    qint32 slot;
    if (!FSlotsLibres.isEmpty()) {
        slot = FSlotsLibres.takeLast();
        FEntrees[slot] = {cle, valeur};
    } else {
        slot = qint32(FEntrees.size());
        FEntrees.append({cle, valeur});
    }
    FIndexCles.insert(position, slot);
    if (FIndexParValeur) FIndexValeurs.insert(positionValeur, slot);
    ++FNombre;
}

template <class K, class V>
void TAssociation_<K, V>::SupprimerEntree(qint32 position) {
    const qint32 slot = FIndexCles.at(position);
    TEntree& entree = FEntrees[slot];
    if (FIndexParValeur) {
        qint32 positionValeur;
        if (ChercherValeurCle(entree.Valeur, entree.Cle, positionValeur)) FIndexValeurs.removeAt(positionValeur);
    }
    FIndexCles.removeAt(position);
    --FNombre;
    const V ancienne = std::exchange(entree.Valeur, FValeurParDefaut);  // the key stays until the slot is reused
    FSlotsLibres.append(slot);
    Relacher(ancienne);
}

template <class K, class V>
void TAssociation_<K, V>::ChangerValeur(qint32 position, const V& valeur) {
    const qint32 slot = FIndexCles.at(position);
    TEntree& entree = FEntrees[slot];
    const V ancienne = entree.Valeur;
    if (FIndexParValeur) {
        qint32 positionValeur;
        if (ChercherValeurCle(ancienne, entree.Cle, positionValeur)) FIndexValeurs.removeAt(positionValeur);
        ChercherValeurCle(valeur, entree.Cle, positionValeur);
        FIndexValeurs.insert(positionValeur, slot);
    }
    entree.Valeur = valeur;
    Relacher(ancienne);
}

template <class K, class V>
bool TAssociation_<K, V>::TientValeur(const V& valeur) const {
    if (FIndexParValeur) {
        qint32 position;
        return ChercherValeur(valeur, position);
    }
    return std::any_of(FIndexCles.cbegin(), FIndexCles.cend(),
                       [&](qint32 slot) { return ComparerValeurs(FEntrees.at(slot).Valeur, valeur) == 0; });
}

template <class K, class V>
void TAssociation_<K, V>::Relacher(const V& valeur) {
    if constexpr (std::is_pointer_v<V>)
        if (FPossedeValeurs && !TientValeur(valeur)) Liberer(valeur);
}
