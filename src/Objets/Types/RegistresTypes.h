#pragma once
// Three process-wide registries keyed by type descriptor: how two values of a
// type compare, how a value is written to and read from a formatter, and how
// a value becomes text and back.
//
// The answer for a type is, in order: what was registered for it (the basic
// types below, registered when a registry is created, before any lookup);
// what the type declares through its attributes (DefaultComparer,
// DefaultSerializer, DefaultStringRepr, given to ORVO_RECORD, ORVO_ENSEMBLE,
// ...); otherwise a choice by kind. Every answer, none included, is kept: a
// type is worked out once.
//
// The choices by kind follow the storage of the value (TTypeInfo::Nombre): an
// ordinal is compared and transferred in its own width and sign, never
// reaching past it.
//
// Opaque pointers (tkPointer) compare by address and get no serialiser: an
// address means nothing outside the process.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QHash>
#include <QString>

// ---------------------------------------------------------------------------
// Declaration classes: used only through their operations, by a pointer to
// their one instance (the class reference): Decl<TMaDecl>().

template <class D>
const D* Decl() {
    static const D instance;
    return &instance;
}

// Text form of a value.
class TStringReprDecl {
public:
    virtual ~TStringReprDecl() = default;
    virtual QString ToStringRepr(const void* AContenu) const = 0;
    // Stores the value that the text describes; false when it cannot.
    virtual bool FromStrinRepr(void* AContenu, const QString& ARepr) const;
};

// The standard comparers: -1, 0 or 1, on the addresses of two values.
class TBaseComparer {
public:
    virtual ~TBaseComparer() = default;

    static qint32 ComparerAnsiChar(const void* A, const void* B);  // one unsigned byte
    static qint32 ComparerBoolean(const void* A, const void* B);
    static qint32 ComparerByte(const void* A, const void* B);
    static qint32 ComparerShortInt(const void* A, const void* B);  // one signed byte
    static qint32 ComparerChar(const void* A, const void* B);  // unsigned 16-bit
    static qint32 ComparerWord(const void* A, const void* B);
    static qint32 ComparerSmallInt(const void* A, const void* B);  // signed 16-bit
    static qint32 ComparerCardinal(const void* A, const void* B);
    static qint32 ComparerInteger(const void* A, const void* B);
    static qint32 ComparerLongInt(const void* A, const void* B);
    static qint32 ComparerInt64(const void* A, const void* B);
    // Doubles by plain numeric order. Every float comparer here leaves a pair
    // that a NaN makes unordered to the comparisons' one rule for doubles
    // (::ComparerDouble, Objets/Outils/Comparaisons.h).
    static qint32 ComparerDate(const void* A, const void* B);
    static qint32 ComparerDouble(const void* A, const void* B);
    // Two dates by year and month only.
    static qint32 ComparerMois(const void* A, const void* B);
    // Doubles: identical bits are equal; otherwise equal when they differ by
    // at most max(1e-12, 1e-12 x the smaller magnitude); else numeric order.
    // An infinity is within no tolerance of another value.
    static qint32 ComparerReal(const void* A, const void* B);
    // The same tolerance on Single and Extended values.
    static qint32 ComparerSingle(const void* A, const void* B);
    static qint32 ComparerExtended(const void* A, const void* B);
    // Single-byte short strings (count byte, then Windows-1252 bytes), by
    // French collation, case-sensitive and not.
    static qint32 ComparerShortString(const void* A, const void* B);
    static qint32 ComparerShortTexte(const void* A, const void* B);
    // Strings by French collation, case-sensitive and not.
    static qint32 ComparerString(const void* A, const void* B);
    static qint32 ComparerTexte(const void* A, const void* B);
    // Pointers by address, unsigned: object pointers and opaque pointers
    // (an index on the socket of a connection).
    static qint32 ComparerTObject(const void* A, const void* B);
    static qint32 ComparerPointer(const void* A, const void* B);
    // GUIDs as their 16 bytes in memory, unsigned, the first difference decides.
    static qint32 ComparerTGUID(const void* A, const void* B);
    // The N bytes of a value in memory, the same way (a 16-byte socket address).
    template <int N>
    static qint32 ComparerOctetsFixes(const void* A, const void* B);
    // Byte arrays (QByteArray), unsigned, the first difference decides; a
    // proper prefix comes first.
    static qint32 ComparerTBytes(const void* A, const void* B);
};

namespace DetailRegistresTypes {
qint32 ComparerOctets(const void* A, const void* B, qsizetype N);
}

template <int N>
qint32 TBaseComparer::ComparerOctetsFixes(const void* A, const void* B) {
    static_assert(N > 0);
    return DetailRegistresTypes::ComparerOctets(A, B, N);
}

class TComparerDecl : public TBaseComparer {
public:
    virtual TComparateur_ GetComparateur() const = 0;
};
using TClassComparerDecl = const TComparerDecl*;

// The standard serialisers: the formatter's write of their type in
// mSerialise, its read in mDeserialise; they answer its result.
class TBaseSerialiseur {
public:
    virtual ~TBaseSerialiseur() = default;

#define ORVO_SERIALISEUR_STANDARD(Nom) \
    static qint32 Nom(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormatter);
    ORVO_SERIALISEUR_STANDARD(SerialiserBool)
    ORVO_SERIALISEUR_STANDARD(SerialiserChar)  // QChar
    ORVO_SERIALISEUR_STANDARD(SerialiserAnsiChar)  // one byte, transferred as a Char
    ORVO_SERIALISEUR_STANDARD(SerialiserShortInt)
    ORVO_SERIALISEUR_STANDARD(SerialiserSmallInt)
    ORVO_SERIALISEUR_STANDARD(SerialiserLongInt)
    ORVO_SERIALISEUR_STANDARD(SerialiserInt64)
    ORVO_SERIALISEUR_STANDARD(SerialiserInteger)
    ORVO_SERIALISEUR_STANDARD(SerialiserByte)
    ORVO_SERIALISEUR_STANDARD(SerialiserWord)
    ORVO_SERIALISEUR_STANDARD(SerialiserLongWord)
    ORVO_SERIALISEUR_STANDARD(SerialiserCardinal)
    ORVO_SERIALISEUR_STANDARD(SerialiserSingle)
    ORVO_SERIALISEUR_STANDARD(SerialiserDouble)
    ORVO_SERIALISEUR_STANDARD(SerialiserExtended)  // long double
    ORVO_SERIALISEUR_STANDARD(SerialiserReal)  // double
    ORVO_SERIALISEUR_STANDARD(SerialiserTDateTime)
    ORVO_SERIALISEUR_STANDARD(SerialiserString)
    ORVO_SERIALISEUR_STANDARD(SerialiserTClass)
    ORVO_SERIALISEUR_STANDARD(SerialiserGUID)
    // A 255-character single-byte short string, transferred as a string; a
    // longer string read keeps its first 255 characters.
    ORVO_SERIALISEUR_STANDARD(SerialiserShortString)
    // A byte array, as the formatter writes a dynamic array of Byte: Int32
    // count, then the bytes.
    ORVO_SERIALISEUR_STANDARD(SerialiserTBytes)
#undef ORVO_SERIALISEUR_STANDARD
};

class TSerializerDecl : public TBaseSerialiseur {
public:
    virtual TSerialiseur_ GetSerialiseur() const = 0;
};
using TClassSerializerDecl = const TSerializerDecl*;

// ---------------------------------------------------------------------------
// The three attributes, given with a type's declaration, or with one field's
// when its type's answer does not fit that field (field reflection takes
// them first):
//     ORVO_RECORD(TypeDuree, ORVO_CHAMP(Jours), DefaultComparer(Decl<TDeclComparateurDuree>()))
//     ORVO_RECORD(TypeCompte, ORVO_CHAMP(Machine, DefaultComparer(&TBaseComparer::ComparerString)))

// A comparer is named by its declaration class, or directly by its function:
//     ORVO_CHAMP(Adresse, DefaultComparer(&TBaseComparer::ComparerOctetsFixes<16>))
struct DefaultComparer : TAttributsType {
    explicit DefaultComparer(TClassComparerDecl ADeclComparateur) { Comparateur = ADeclComparateur->GetComparateur(); }
    explicit DefaultComparer(TComparateur_ AComparateur) { Comparateur = AComparateur; }
};
struct DefaultSerializer : TAttributsType {
    explicit DefaultSerializer(TClassSerializerDecl ADeclSerializer) { Serialiseur = ADeclSerializer->GetSerialiseur(); }
};
struct DefaultStringRepr : TAttributsType {
    explicit DefaultStringRepr(TClassStringReprDecl ADeclStringRepr) { StringRepr = ADeclStringRepr; }
};

// ---------------------------------------------------------------------------

template <class T>
class TSingletonInfosGlobales : public TClasseFinalisable {
public:
    // The answer for the type (nullptr when it has none); ASize is the byte
    // size of a value as the caller knows it. A type without descriptor gets
    // nullptr, and nothing is kept for it.
    static T GetInfo(PTypeInfo ATypeInfo, qint32 ASize);
    // Registers an answer ahead of lookups. An answer already kept, none
    // included, is never replaced: false then.
    static bool Enregistrer(PTypeInfo ATypeInfo, T AInfo);
    // Works out a missing answer: attributes, then kind. Called by GetInfo only.
    static T CalculerInfo(PTypeInfo ATypeInfo, qint32 ASize);
    static void Finaliser();

private:
    static QHash<PTypeInfo, T>& Dictionnaire();
};

using TInfosGlobalesComparateurs = TSingletonInfosGlobales<TComparateur_>;
using TInfosGlobalesSerialiseurs = TSingletonInfosGlobales<TSerialiseur_>;
using TInfosGlobalesStringRepr = TSingletonInfosGlobales<TClassStringReprDecl>;

template <>
TComparateur_ TSingletonInfosGlobales<TComparateur_>::CalculerInfo(PTypeInfo ATypeInfo, qint32 ASize);
template <>
TSerialiseur_ TSingletonInfosGlobales<TSerialiseur_>::CalculerInfo(PTypeInfo ATypeInfo, qint32 ASize);
template <>
TClassStringReprDecl TSingletonInfosGlobales<TClassStringReprDecl>::CalculerInfo(PTypeInfo ATypeInfo, qint32 ASize);

extern template class TSingletonInfosGlobales<TComparateur_>;
extern template class TSingletonInfosGlobales<TSerialiseur_>;
extern template class TSingletonInfosGlobales<TClassStringReprDecl>;
