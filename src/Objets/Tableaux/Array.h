#pragma once
// The array of elements of type T, with T's method class M (compare, clear,
// trace, write, read) and P, the typed parameter class of T. Each concrete
// array class is declared with ORVO_ARRAY (ArrayOfString.h, ...).
//
// Positions are 0-based. Refused operations change nothing.
//
// Searching (Chercher) sets the index to `depart` and answers false when
// `depart` is outside the array. When the array is sorted and the mode and
// parameter are its own, the search is binary: with `premier`, the first
// element from `depart` on that is not below the value; without, the last
// element up to `depart` that is not above it. Otherwise it is linear:
// forwards from `depart` to the first equal element (else the count), or
// backwards to the last one (else -1). A comparison that answers neither -1,
// 0 nor 1 ends the search without a match.

#include "Objets/Tableaux/CustomArray.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <QList>

#include <utility>

template <class T, class M, class P>
class TArray_ : public TCustomArray {
public:
    using TypeElement = T;

    using TCustomArray::TCustomArray;
    ~TArray_() override {
        for (T& element : FElements) M::Vider(element, LibererElements());
    }

    // Not always sorted: appended, the array is no longer known as sorted.
    // Always sorted: inserted at the first place its value may take, unless
    // an equal element is there and duplicates are refused. The position in
    // every case.
    qint32 Ajouter(const T& valeur);
    // 0 to count; refused when always sorted.
    void InsererA(const T& valeur, qint32 index);
    // 0 to count - 1; refused when always sorted. The old element is released first.
    void SetValeur(qint32 index, const T& valeur);
    // The empty value outside the array.
    T GetValeur(qint32 index) const { return index >= 0 && index < Count() ? FElements.at(index) : T(); }
    // Removes the first match from the start, at most `nombre` times (-1: all);
    // how many went.
    qint32 SupprimerValeur(const T& valeur, qint32 nombre);
    bool Supprimer(const T& valeur) { return SupprimerValeur(valeur, -1) > 0; }
    bool Chercher(const T& valeur, qint32 mode, bool premier, qint32 depart, qint32& index, TObject* param) const;
    // With the array's own mode and parameter.
    bool ChercherValeur(const T& valeur, qint32& index, bool premier, qint32 depart) const {
        return Chercher(valeur, ModeComparaison(), premier, depart, index, ParamComparaison());
    }

    // Walks the elements in order.
    auto begin() const { return FElements.cbegin(); }
    auto end() const { return FElements.cend(); }

    // ---- TCustomArray
    qint32 GetNombreElements() const override { return Count(); }
    void SetNombreElements(qint32 nombre) override;
    void ViderElement(qint32 index) override { M::Vider(FElements[index], LibererElements()); }
    bool EstElementNul(qint32 index) const override { return M::EstValeurNulle(FElements.at(index)); }
    TypeResultatComparaison ComparerElements(qint32 i, qint32 j, TObject* param, qint32 mode) const override {
        return M::Comparer(FElements.at(i), FElements.at(j), mode, param);
    }
    QString TracerElement(qint32 index, bool complet, TCustomTraceur* traceur) override {
        return M::Tracer(FElements.at(index), complet, traceur);
    }
    void SupprimerA(qint32 index) override {
        if (index >= 0 && index < Count()) Retirer(index);
    }
    void Echanger(qint32 i, qint32 j) override;
    void Deplacer(qint32 i, qint32 j) override;
    void Assign(TCustomArray& source) override;
    void AjouterTableau(TCustomArray& source) override;
    void SupprimerTableau(TCustomArray& source) override;

    void GetParametre(qint32 index, TCustomParametre& parametre) override { Typer(parametre).SetValeur(GetValeur(index)); }
    void SetParametre(qint32 index, TCustomParametre& parametre) override { SetValeur(index, Typer(parametre).GetValeur()); }
    void InsererParametre(TCustomParametre& parametre, qint32 index) override { InsererA(Typer(parametre).GetValeur(), index); }
    qint32 AjouterParametre(TCustomParametre& parametre) override { return Ajouter(Typer(parametre).GetValeur()); }
    qint32 SupprimerParametre(TCustomParametre& parametre, qint32 nombre) override {
        return SupprimerValeur(Typer(parametre).GetValeur(), nombre);
    }
    bool ChercherParametre(TCustomParametre& parametre, qint32 mode, bool premier, qint32 depart, qint32& index,
                           TObject* param) override {
        return Chercher(Typer(parametre).GetValeur(), mode, premier, depart, index, param);
    }

protected:
    qint32 EcrireElements(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    bool RemplacerElements(IFormatter* formatter, TCustomFormatSerialisation& format, qint32 nombre) override;

private:
    qint32 Count() const { return qint32(FElements.size()); }
    void Inserer(qint32 index, const T& valeur) {
        AssurerPlace(Count() + 1);
        FElements.insert(index, valeur);
    }
    // Clears the element (released when LibererElements) and closes the gap.
    void Retirer(qint32 index) {
        ViderElement(index);
        FElements.removeAt(index);
    }
    static P& Typer(TCustomParametre& parametre) {
        auto* type = dynamic_cast<P*>(&parametre);
        if (!type) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
        return *type;
    }
    TArray_& MemeClasse(TCustomArray& source) const {
        if (source.ClassType() != ClassType()) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
        return static_cast<TArray_&>(source);
    }

    QList<T> FElements;
};

// An array class of its own name, written and read under it.
#define ORVO_ARRAY(Nom, Type, Methodes, Parametre)                          \
    class Nom : public TArray_<Type, Methodes, Parametre> {                 \
        ORVO_SERIALISABLE(Nom, TCustomArray)                                \
                                                                            \
    public:                                                                 \
        using TArray_::TArray_;                                             \
                                                                            \
    protected:                                                              \
        TCustomArray* CreerVide() override { return CreerVirtuel(0, 100); } \
    };

// ---- implementation

template <class T, class M, class P>
qint32 TArray_<T, M, P>::Ajouter(const T& valeur) {
    if (!ToujoursTrie()) {
        Inserer(Count(), valeur);
        SetTrie(false);
        return Count() - 1;
    }
    qint32 index = 0;
    if (!ChercherValeur(valeur, index, true, 0) || DoublonsAutorises()) Inserer(index, valeur);
    return index;
}

template <class T, class M, class P>
void TArray_<T, M, P>::InsererA(const T& valeur, qint32 index) {
    if (ToujoursTrie() || index < 0 || index > Count()) return;
    Inserer(index, valeur);
    SetTrie(false);
}

template <class T, class M, class P>
void TArray_<T, M, P>::SetValeur(qint32 index, const T& valeur) {
    if (ToujoursTrie() || index < 0 || index >= Count()) return;
    ViderElement(index);
    FElements[index] = valeur;
    SetTrie(false);
}

template <class T, class M, class P>
qint32 TArray_<T, M, P>::SupprimerValeur(const T& valeur, qint32 nombre) {
    qint32 supprimes = 0;
    qint32 index = 0;
    while ((nombre < 0 || supprimes < nombre) && ChercherValeur(valeur, index, true, 0)) {
        Retirer(index);
        ++supprimes;
    }
    return supprimes;
}

template <class T, class M, class P>
bool TArray_<T, M, P>::Chercher(const T& valeur, qint32 mode, bool premier, qint32 depart, qint32& index,
                                TObject* param) const {
    index = depart;
    const qint32 n = Count();
    if (depart < 0 || depart >= n) return false;
    // The element against the value: -1 below, 0 equal, 1 above, else no order.
    const auto comparer = [&](qint32 i) { return qint32(M::Comparer(FElements.at(i), valeur, mode, param)); };
    const auto sansOrdre = [](qint32 c) { return c < -1 || c > 1; };

    if (Trie() && mode == ModeComparaison() && param == ParamComparaison()) {
        bool trouve = false;
        qint32 bas = premier ? depart : 0;
        qint32 haut = premier ? n - 1 : depart;
        while (bas <= haut) {
            const qint32 milieu = qint32((quint32(bas) + quint32(haut)) / 2);
            const qint32 c = comparer(milieu);
            if (sansOrdre(c)) return false;
            trouve = trouve || c == 0;
            // First: an equal element sends the search left; last: right.
            if (c < 0 || (c == 0 && !premier))
                bas = milieu + 1;
            else
                haut = milieu - 1;
        }
        index = premier ? bas : haut;
        return trouve;
    }

    const qint32 pas = premier ? 1 : -1;
    for (qint32 i = depart; i >= 0 && i < n; i += pas) {
        const qint32 c = comparer(i);
        if (sansOrdre(c)) return false;
        if (c == 0) {
            index = i;
            return true;
        }
    }
    index = premier ? n : -1;
    return false;
}

template <class T, class M, class P>
void TArray_<T, M, P>::SetNombreElements(qint32 nombre) {
    if (nombre < 0) return;
    while (Count() > nombre) Retirer(Count() - 1);
    if (nombre > Count()) {
        AssurerPlace(nombre);
        FElements.resize(nombre);
    }
}

template <class T, class M, class P>
void TArray_<T, M, P>::Echanger(qint32 i, qint32 j) {
    if (ToujoursTrie() || i < 0 || i >= Count() || j < 0 || j >= Count() || i == j) return;
    FElements.swapItemsAt(i, j);
    SetTrie(false);
}

template <class T, class M, class P>
void TArray_<T, M, P>::Deplacer(qint32 i, qint32 j) {
    if (ToujoursTrie() || i < 0 || i >= Count() || j < 0 || j >= Count() || i == j) return;
    FElements.move(i, j);
    SetTrie(false);
}

template <class T, class M, class P>
void TArray_<T, M, P>::Assign(TCustomArray& source) {
    TArray_& autre = MemeClasse(source);
    if (&autre == this) return;
    for (qint32 i = 0; i < Count(); ++i) ViderElement(i);
    FElements.clear();
    CopierReglages(autre);
    AssurerPlace(autre.Count());
    FElements = autre.FElements;
}

template <class T, class M, class P>
void TArray_<T, M, P>::AjouterTableau(TCustomArray& source) {
    const QList<T> elements = MemeClasse(source).FElements;  // the source may be this array
    for (const T& element : elements) Ajouter(element);
}

template <class T, class M, class P>
void TArray_<T, M, P>::SupprimerTableau(TCustomArray& source) {
    const QList<T> elements = MemeClasse(source).FElements;
    for (const T& element : elements) Supprimer(element);
}

template <class T, class M, class P>
qint32 TArray_<T, M, P>::EcrireElements(IFormatter* formatter, TCustomFormatSerialisation& format) {
    qint32 total = 0;
    for (const T& element : std::as_const(FElements)) {
        const qint32 n = M::Serialiser(element, formatter, format);
        if (n < 0) return -1;
        total += n;
    }
    return total;
}

template <class T, class M, class P>
bool TArray_<T, M, P>::RemplacerElements(IFormatter* formatter, TCustomFormatSerialisation& format, qint32 nombre) {
    // Room grows with what is read, not with the count announced.
    QList<T> lus;
    // What was read belongs to nobody else until it is taken.
    const auto abandonner = [&lus] {
        for (T& lu : lus) M::Vider(lu, true);
    };
    try {
        for (qint32 i = 0; i < nombre; ++i) {
            T element{};
            if (M::Deserialiser(formatter, format, element) < 0 || formatter->GetStatut() != TStatutLecture::Ok) {
                M::Vider(element, true);
                abandonner();
                return false;
            }
            lus.append(std::move(element));
        }
    } catch (...) {
        abandonner();
        throw;
    }
    for (qint32 i = 0; i < Count(); ++i) ViderElement(i);
    FElements = std::move(lus);
    return true;
}
