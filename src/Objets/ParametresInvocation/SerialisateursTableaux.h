#pragma once
// The serialisers of arrays: dynamic arrays (QList), open arrays (elements
// and their count less one, TypeTableauOuvert) and fixed-size arrays. Each
// owns the description of its element, named "Elements", through which
// every element is copied, written and read.

#include "Objets/ParametresInvocation/CadreAppel.h"
#include "Objets/ParametresInvocation/InfoParametre.h"
#include "Objets/ParametresInvocation/StockageValeur.h"

// What the three array containers share: the value, and the element's
// container (the manager owns it).
class TConteneurParametreTableau : public TConteneurParametre {
    ORVO_CLASSE(TConteneurParametreTableau, TConteneurParametre)

public:
    using TConteneurParametre::TConteneurParametre;

    TConteneurParametre* FConteneurElement = nullptr;
};

class TConteneurParametreTableauDynamique : public TConteneurParametreTableau {
    ORVO_CLASSE(TConteneurParametreTableauDynamique, TConteneurParametreTableau)

public:
    TConteneurParametreTableauDynamique(const QString& nom, PTypeInfo type) : TConteneurParametreTableau(nom, type) {}
};

class TConteneurParametreTableauOuvert : public TConteneurParametreTableau {
    ORVO_CLASSE(TConteneurParametreTableauOuvert, TConteneurParametreTableau)

public:
    explicit TConteneurParametreTableauOuvert(const QString& nom) : TConteneurParametreTableau(nom, &FValeur) {}

    TypeTableauOuvert FValeur;
    TStockageValeur FStockage;  // the elements read
};

class TConteneurParametreTableauTailleFixe : public TConteneurParametreTableau {
    ORVO_CLASSE(TConteneurParametreTableauTailleFixe, TConteneurParametreTableau)

public:
    TConteneurParametreTableauTailleFixe(const QString& nom, PTypeInfo type) : TConteneurParametreTableau(nom, type) {}
};

class TSerialisateurParametreTableau : public TSerialisateurParametre {
    ORVO_SERIALISABLE(TSerialisateurParametreTableau, TSerialisateurParametre)

public:
    explicit TSerialisateurParametreTableau(bool libererAZero = true);

    TInfoParametreServiceInvocable& Elements() const { return *FElements; }

    // The element's description for a name without "."; otherwise its
    // sub-parameter for the part after the first ".".
    TInfoParametreServiceInvocable* GetSousParametre(const QString& nom) override;
    void DeclarerParametres(TInfosParametresParNomComplet& dictionnaire) override;
    // The element's container, then the array's value.
    void ReinitialiserConteneur(TConteneurParametre& conteneur, bool liberer) override;
    void ExtraireDuCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) override;
    void RestituerDansCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) override;

    // The element description (as its content).
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // "Classe", then "SousParametreElements".
    void Tracer(IFormatter* formatter) override;
    virtual TConteneurParametre& GetConteneurElement(TConteneurParametre& conteneur);

protected:
    // The container of an array value, with the element's container.
    template <class C, class... A>
    Possede<TConteneurParametre> NouveauConteneur(TGestionnaireConteneurs& gestionnaire, A&&... arguments);
    // Binds the element to its type, or, without one, checks that it is raw
    // and fits in `tailleElement` bytes.
    void LierElement(PTypeInfo typeElement, qint32 tailleElement);
    // One element, through the element's container.
    qint32 EcrireElement(TConteneurParametre& conteneurElement, const void* element, IFormatter* formatter,
                         bool contenuSeul);
    // Whole values start from an empty container, so that a value the read
    // does not set is empty; content only goes into the element held.
    qint32 LireElement(TConteneurParametre& conteneurElement, void* element, IFormatter* formatter,
                       bool contenuSeul);

private:
    Possede<TInfoParametreServiceInvocable> FElements;
};

// A dynamic array: its count (4 bytes), then its elements.
class TSerialisateurParametreTableauDynamique : public TSerialisateurParametreTableau {
    ORVO_SERIALISABLE(TSerialisateurParametreTableauDynamique, TSerialisateurParametreTableau)

public:
    using TSerialisateurParametreTableau::TSerialisateurParametreTableau;

    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    // A shared assignment; with `liberer`, the elements of an array that
    // nobody else holds are cleared (freed) first.
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    void ViderValeur(void* valeur, bool liberer) override;
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    // A count that the bytes left cannot hold raises before any allocation; a
    // failed read leaves the array empty (the objects it created freed).
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTaille() override { return 4; }
    qint32 GetTailleMinimale(bool) override { return 4; }
    // A dynamic array type (QList) whose element fits the element's serialiser.
    void LierType(PTypeInfo type) override;
};

// An open array (TypeTableauOuvert): its count less one (4 bytes), then its
// elements. Bound to the element type; the elements read are kept by the
// container.
class TSerialisateurParametreTableauOuvert : public TSerialisateurParametreTableau {
    ORVO_SERIALISABLE(TSerialisateurParametreTableauOuvert, TSerialisateurParametreTableau)

public:
    using TSerialisateurParametreTableau::TSerialisateurParametreTableau;

    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    // Copies the pair (elements, count less one).
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    // With `liberer`, clears each element.
    void ViderValeur(void* valeur, bool liberer) override;
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTaille() override { return 8; }
    qint32 GetTailleMinimale(bool) override { return 4; }
    // The element type.
    void LierType(PTypeInfo typeElement) override;
};

// A fixed-size array: its NombreElements elements, no count.
class TSerialisateurParametreTableauTailleFixe : public TSerialisateurParametreTableau {
    ORVO_SERIALISABLE(TSerialisateurParametreTableauTailleFixe, TSerialisateurParametreTableau)

public:
    explicit TSerialisateurParametreTableauTailleFixe(bool libererAZero = true)
        : TSerialisateurParametreTableau(libererAZero) {}
    explicit TSerialisateurParametreTableauTailleFixe(qint32 nombreElements) : FNombreElements(nombreElements) {}

    qint32 GetNombreElements() const { return FNombreElements; }

    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    void ViderValeur(void* valeur, bool liberer) override;
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    // The elements in place; a failed read leaves them cleared (the objects
    // it created freed).
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    // The element's size times the count.
    qint32 GetTaille() override;
    qint32 GetTailleMinimale(bool contenuSeul) override;
    // A static array type of as many elements.
    void LierType(PTypeInfo type) override;

    // The element description, then NombreElements (4 bytes).
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // ..., then "NombreElements".
    void Tracer(IFormatter* formatter) override;

private:
    void* Element(void* valeur, qint32 indice) const;
    const void* Element(const void* valeur, qint32 indice) const;

    qint32 FNombreElements = 0;
};

void DeclarerSerialisateursTableaux();
