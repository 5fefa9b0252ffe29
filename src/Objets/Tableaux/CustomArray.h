#pragma once
// Serialisable arrays: elements of one type that an array can keep sorted
// under a comparison mode and parameter, search for the first or last match,
// trace, and write under its class name so that a reader creates it again.
// TCustomArray holds the settings, the wire form and the trace; TArray_
// (Array.h) the elements of one type.
//
// Wire form (the content after the class name):
//     storage length (Integer), IncrementTaille (Integer),
//     LibererElements, Trie (Booleans), ModeComparaison (Integer),
//     ParamComparaison (an object: class name, content; "NIL" for none),
//     ToujoursTrie, DoublonsAutorises, Tracable (Booleans),
//     element count (Integer), then each element as its type writes it.
//
// The storage length is the number of slots the array has room for before it
// grows by IncrementTaille; it travels so that a copy grows as its source
// did, but room is only taken as elements arrive, so that no length read
// from a stream makes an allocation of its own.
//
// The comparison parameter is borrowed from whoever sets it, except one that
// the array read from a stream, which the array owns. Copies (Assign, Clone)
// borrow the source's parameter.
//
// Arrays are owned by their creator (not freed at zero references); one read
// from a stream is its reader's.

#include "Objets/Parametres/Parametre.h"
#include "Objets/Serialisation/ObjetSerialisable.h"
#include "Objets/Traces/Traceur.h"
#include "Objets/Types/Methodes.h"

class TCustomArray;

struct IInstanciateurArray : virtual IInterface {
    ORVO_GUID("{5E0B7B8A-3C59-4C1A-9A43-0D9E6E7A2B11}")
    // A new empty array of the factory's class, owned by the caller.
    virtual TCustomArray* CreerArray() = 0;
};

class TCustomArray : public TObjetSerialisable {
    ORVO_SERIALISABLE(TCustomArray, TObjetSerialisable)

public:
    // Sorted, duplicates allowed, traceable; mode 0, no parameter.
    TCustomArray(qint32 tailleInitiale, qint32 incrementTaille);

    // ---- settings
    qint32 IncrementTaille() const { return FIncrementTaille; }
    void SetIncrementTaille(qint32 increment) { FIncrementTaille = increment; }
    // Clearing or replacing an element releases it (element types that own something).
    bool LibererElements() const { return FLibererElements; }
    void SetLibererElements(bool liberer) { FLibererElements = liberer; }
    // The elements are known to be sorted by the array's mode and parameter.
    bool Trie() const { return FTrie; }
    void SetTrie(bool trie) { FTrie = trie; }
    qint32 ModeComparaison() const { return FModeComparaison; }
    void SetModeComparaison(qint32 mode) { FModeComparaison = mode; }
    TObject* ParamComparaison() const { return FParamComparaison; }
    // Borrowed; a parameter that the array had read is freed.
    void SetParamComparaison(TObject* param);
    // Additions go to their place; positional insertion and replacement are refused.
    bool ToujoursTrie() const { return FToujoursTrie; }
    void SetToujoursTrie(bool toujoursTrie) { FToujoursTrie = toujoursTrie; }
    // An always-sorted array adds an element equal to one it holds.
    bool DoublonsAutorises() const { return FDoublonsAutorises; }
    void SetDoublonsAutorises(bool autorises) { FDoublonsAutorises = autorises; }
    bool Tracable() const { return FTracable; }
    void SetTracable(bool tracable) { FTracable = tracable; }

    // ---- storage
    virtual qint32 GetNombreElements() const = 0;
    // Empty elements added, or the last ones cleared and dropped; below 0 is ignored.
    virtual void SetNombreElements(qint32 nombre) = 0;
    qint32 GetTaille() const { return FTaille; }
    // Taken only when above the count.
    void SetTaille(qint32 taille);

    // ---- elements, whatever their type
    virtual void ViderElement(qint32 index) = 0;
    virtual bool EstElementNul(qint32 index) const = 0;
    virtual TypeResultatComparaison ComparerElements(qint32 i, qint32 j, TObject* param, qint32 mode) const = 0;
    virtual QString TracerElement(qint32 index, bool complet, TCustomTraceur* traceur) = 0;
    // Refused (nothing happens) outside the array.
    virtual void SupprimerA(qint32 index) = 0;
    // Swaps two elements; refused outside the array or when always sorted.
    virtual void Echanger(qint32 i, qint32 j) = 0;
    // Moves the element at i to j; refused, with nothing lost, outside the
    // array or when always sorted.
    virtual void Deplacer(qint32 i, qint32 j) = 0;
    // From an array of the same class; another raises EInvalidCast.
    virtual void Assign(TCustomArray& source) = 0;
    virtual void AjouterTableau(TCustomArray& source) = 0;
    virtual void SupprimerTableau(TCustomArray& source) = 0;
    // A new array of the same class (0, 100) holding a copy.
    Possede<TCustomArray> Clone();

    // ---- elements through a typed parameter of the element type; another
    // class of parameter raises EInvalidCast.
    virtual void GetParametre(qint32 index, TCustomParametre& parametre) = 0;
    virtual void SetParametre(qint32 index, TCustomParametre& parametre) = 0;
    virtual void InsererParametre(TCustomParametre& parametre, qint32 index) = 0;
    virtual qint32 AjouterParametre(TCustomParametre& parametre) = 0;
    virtual qint32 SupprimerParametre(TCustomParametre& parametre, qint32 nombre) = 0;
    virtual bool ChercherParametre(TCustomParametre& parametre, qint32 mode, bool premier, qint32 depart,
                                   qint32& index, TObject* param) = 0;

    // ---- wire form; a read that fails leaves the array as it was
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

    // ---- trace (nothing when not Tracable); a nil tracer stands for the default one
    // The paragraph "Tableau" labelled with the class name, holding the
    // properties and the elements.
    QString Tracer(bool complet, TCustomTraceur* traceur);
    QString TracerProprietes(TCustomTraceur* traceur);
    QString TracerElements(bool complet, TCustomTraceur* traceur);
    QString ToString() { return Tracer(false, nullptr); }

    // Attaches the factories of the array class T (under IInstanciateur and
    // IInstanciateurArray): each makes an empty array (0, 100).
    template <class T>
    static void DeclarerInstanciateurs(IMetaInfo* metaInfo);

protected:
    // An empty array of the same class (0, 100).
    virtual TCustomArray* CreerVide() = 0;
    // Room for one more element: grows the storage when the count has reached it.
    void AssurerPlace(qint32 nombre);
    void CopierReglages(const TCustomArray& source);

    // The elements alone; -1 when a write failed.
    virtual qint32 EcrireElements(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
    // Reads `nombre` elements aside and, only when all were read, drops the
    // current ones for them; false when a read failed.
    virtual bool RemplacerElements(IFormatter* formatter, TCustomFormatSerialisation& format, qint32 nombre) = 0;

private:
    qint32 FTaille;
    qint32 FIncrementTaille;
    bool FLibererElements = false;
    bool FTrie = true;
    qint32 FModeComparaison = 0;
    TObject* FParamComparaison = nullptr;
    Possede<TObject> FParamComparaisonLu;  // the parameter read from a stream
    bool FToujoursTrie = false;
    bool FDoublonsAutorises = true;
    bool FTracable = true;
};

// The factory of the array class T.
template <class T>
class TInstanciateurArray : public TCustomInstanciateur, public virtual IInstanciateurArray {
public:
    TInstanciateurArray() : TCustomInstanciateur(T::ClasseStatique()) {}

    TObject* CreerInstance() override { return CreerArray(); }
    TInstanceEtInterface CreerInstanceEtInterface() override { return InstanceEtInterface(CreerArray()); }
    TCustomArray* CreerArray() override {
        if constexpr (std::is_abstract_v<T>)
            return nullptr;
        else
            return T::CreerVirtuel(0, 100);
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInstanciateurArray>(this, iid, obj) || TCustomInstanciateur::ChercherInterface(iid, obj);
    }
};

template <class T>
void TCustomArray::DeclarerInstanciateurs(IMetaInfo* metaInfo) {
    // An extension has one container: each GUID gets its own factory.
    metaInfo->AjouterExtension(IInstanciateur::IID, Creer<TInstanciateurArray<T>>());
    metaInfo->AjouterExtension(IInstanciateurArray::IID, Creer<TInstanciateurArray<T>>());
}
