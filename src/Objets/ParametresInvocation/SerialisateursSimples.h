#pragma once
// The serialisers of values that need no type to be handled: raw bytes of a
// fixed size (ordinals, floats, sets, records without type information),
// strings and wide strings (QString both).

#include "Objets/ParametresInvocation/SerialisateurParametre.h"

// Raw values are their memory bytes, which are the wire's little-endian ones.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

class TConteneurParametreRaw : public TConteneurParametre {
    ORVO_CLASSE(TConteneurParametreRaw, TConteneurParametre)

public:
    // At least `taille` bytes, zeroed, or a value of the type.
    TConteneurParametreRaw(const QString& nom, PTypeInfo type, qint32 taille)
        : TConteneurParametre(nom, type, taille) {}
};

// Taille bytes, copied and written as they are.
class TSerialisateurParametreRaw : public TSerialisateurParametre {
    ORVO_SERIALISABLE(TSerialisateurParametreRaw, TSerialisateurParametre)

public:
    explicit TSerialisateurParametreRaw(bool libererAZero = true) : TSerialisateurParametre(libererAZero) {}
    explicit TSerialisateurParametreRaw(qint32 taille) : FTaille(taille) {}

    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    void ViderValeur(void* valeur, bool liberer) override;
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    // An enumeration out of its range raises ERangeError.
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTaille() override { return FTaille; }
    qint32 GetTailleMinimale(bool) override { return FTaille; }
    // A type of the same 32-bit size held without managed parts; nullptr
    // for bytes without type.
    void LierType(PTypeInfo type) override;

    // A field or element that has no type information: the serialiser must
    // be raw and fit in the `tailleMemoire` bytes that C++ gives it.
    static void LierSansType(ISerialisateurParametre& serialisateur, qint32 tailleMemoire);

    // Taille (4 bytes); a negative one is refused.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // "Classe", then "Taille".
    void Tracer(IFormatter* formatter) override;

private:
    qint32 FTaille = 0;
};

class TConteneurParametreString : public TConteneurParametre {
    ORVO_CLASSE(TConteneurParametreString, TConteneurParametre)

public:
    explicit TConteneurParametreString(const QString& nom) : TConteneurParametre(nom, &FValeur) {}

private:
    QString FValeur;
};

class TConteneurParametreWideString : public TConteneurParametreString {
    ORVO_CLASSE(TConteneurParametreWideString, TConteneurParametreString)

public:
    using TConteneurParametreString::TConteneurParametreString;
};

// A string, written as the formatter writes strings.
class TSerialisateurParametreString : public TSerialisateurParametre {
    ORVO_SERIALISABLE(TSerialisateurParametreString, TSerialisateurParametre)

public:
    explicit TSerialisateurParametreString(bool libererAZero = true) : TSerialisateurParametre(libererAZero) {}

    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    void ViderValeur(void* valeur, bool liberer) override;
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTaille() override { return 4; }
    qint32 GetTailleMinimale(bool) override { return 4; }
    // A string or wide string type (QString).
    void LierType(PTypeInfo type) override;
};

// A wide string: a QString too, on the wire as a string.
class TSerialisateurParametreWideString : public TSerialisateurParametreString {
    ORVO_SERIALISABLE(TSerialisateurParametreWideString, TSerialisateurParametreString)

public:
    using TSerialisateurParametreString::TSerialisateurParametreString;

    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
};

void DeclarerSerialisateursSimples();
