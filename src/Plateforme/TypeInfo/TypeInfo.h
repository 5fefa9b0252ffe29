#pragma once
// Type descriptors: our stand-in for the platform's run-time type information.
//
// A type's descriptor is reached with TypeInfo<T>(); it is declared once, next
// to the type, by one of the macros below (ORVO_ENUM, ORVO_RECORD,
// ORVO_ENSEMBLE, ORVO_TYPEINFO, ORVO_TYPE_SANS_INFO, ORVO_RECORD_SANS_INFO).
// Numbers carry the operations of their storage (TOperationsNombre), so that
// no code switches on widths and signs of its own. The basic types, class
// pointers (T* with T deriving TObject), interface references (Ref<I>), QList
// (dynamic arrays), QByteArray (a dynamic array of bytes), C arrays,
// std::array and TTableauEnum (static arrays) are described here, and so are
// pointers to objects outside the object model that a declaration names
// (ORVO_POINTEUR_OPAQUE). Asking for a type that declares nothing is a
// compile error; a type that has no type information on purpose says
// ORVO_TYPE_SANS_INFO and answers nullptr.
//
// Descriptors are built on first use (function-local statics) and live until
// the end of the process; their address is the type's identity.
//
// TDateTime is a type of its own (DateTime.h), not an alias of double.

#include "Plateforme/Rtl/Guid.h"
#include "Plateforme/Rtl/Interface.h"
#include "Plateforme/Rtl/Objet.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>

// Numbered like the platform's, since kinds show in traces and dumps.
enum TTypeKind : quint8 {
    tkUnknown = 0,
    tkInteger,
    tkChar,  // single-byte character
    tkEnumeration,
    tkFloat,
    tkString,  // single-byte short string
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,  // UTF-16 character
    tkLString,
    tkWString,
    tkVariant,
    tkArray,  // static array
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
    tkUString,  // UTF-16 string (QString)
    tkClassRef,
    tkPointer,
    tkProcedure,
};

// Storage of an ordinal (integer, character, enumeration, set element).
enum TOrdType : quint8 { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : quint8 { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// "tkInteger", ... ; "tkUnknown" for a value outside the enumeration.
QString NomGenreType(TTypeKind genre);
// 1, 2 or 4.
qint32 TailleOrdinal(TOrdType ord);
bool OrdinalSigne(TOrdType ord);

// ---------------------------------------------------------------------------
// Numbers in raw memory.

// The storage of a number: an integer by width and sign (the first six, in
// the order of TOrdType), a 64-bit integer, or a float by kind.
enum TStockageNombre : quint8 {
    snSByte,
    snUByte,
    snSWord,
    snUWord,
    snSLong,
    snULong,
    snInt64,
    snUInt64,
    snSingle,
    snDouble,
    snExtended,
};

// What code needs to handle a number of one storage in raw memory; values
// may sit unaligned (packed layouts). One table per storage, shared by every
// type stored so: descriptors reach it through TTypeInfo::Nombre.
struct TOperationsNombre {
    TStockageNombre Stockage;
    qint32 Taille;  // bytes in memory
    bool Signe;
    // Integers: the value widened by its sign (UInt64: its 64 bits); stored
    // back cut to the width. nullptr for floats.
    qint64 (*LireEntier)(const void* valeur);
    void (*EcrireEntier)(void* valeur, qint64 entier);
    // Floats: the value widened to long double; stored back rounded to the
    // storage. nullptr for integers.
    long double (*LireFlottant)(const void* valeur);
    void (*EcrireFlottant)(void* valeur, long double flottant);
    // Integers: -1, 0 or 1 in numeric order. nullptr for floats: their order,
    // NaN included, is one rule kept by the comparisons above this library.
    qint32 (*Comparer)(const void* valeur1, const void* valeur2);
    // The value as Taille little-endian bytes, and back. nullptr for
    // Extended, whose platform form (10 bytes) is not its memory.
    void (*VersOctets)(const void* valeur, char* octets);
    void (*DepuisOctets)(const char* octets, void* valeur);

    bool EstEntier() const { return LireEntier != nullptr; }
};

const TOperationsNombre* OperationsNombre(TStockageNombre stockage);

// ---------------------------------------------------------------------------
// The three declaration attributes. Their users (the type-keyed registries)
// live above this library; only their slots live here.

struct IFormatterTypesSimples;
class TStringReprDecl;

enum TypeModeSerialisation : int { mSerialise, mDeserialise };

// Compares two values given by address: negative, 0 or positive.
using TComparateur_ = qint32 (*)(const void* valeur1, const void* valeur2);
// Writes (mSerialise) or reads (mDeserialise) the value at AContenu; answers
// the formatter operation's result.
using TSerialiseur_ = qint32 (*)(TypeModeSerialisation AMode, void* AContenu,
                                 IFormatterTypesSimples* AFormatter);
// A text-representation declaration: a class used through its class operations.
using TClassStringReprDecl = const TStringReprDecl*;

// The attributes a type declares. A declaration may list several attribute
// values; for each slot the first one that fills it wins.
struct TAttributsType {
    TComparateur_ Comparateur = nullptr;
    TSerialiseur_ Serialiseur = nullptr;
    TClassStringReprDecl StringRepr = nullptr;
};

// ---------------------------------------------------------------------------

struct TTypeInfo;
using PTypeInfo = const TTypeInfo*;

// What code needs to handle a value of any described type in raw storage:
// values are real C++ objects (QString fields, counted references), never
// moved as bytes.
struct TOperationsValeur {
    void (*Construire)(void* valeur) = nullptr;  // default value in raw storage
    void (*Detruire)(void* valeur) = nullptr;
    void (*Copier)(void* destination, const void* source) = nullptr;  // assignment
    void (*Vider)(void* valeur) = nullptr;  // assigns the default value
};

// A record field, in declaration order.
struct TChampRecord {
    QString Nom;
    qint32 Offset = 0;  // from the start of the record
    PTypeInfo Type = nullptr;  // nullptr: the field has no type information
    qint32 Taille = 0;  // the field's byte size, known even without type information
    // The field's byte layout for the record codec: Type, or the layout that
    // a type without type information declares (ORVO_RECORD_SANS_INFO);
    // nullptr when neither.
    PTypeInfo Disposition = nullptr;
    // What the field's declaration names for this field alone (a text
    // compared with regard to case, say); field reflection takes a filled
    // slot before anything its type answers.
    TAttributsType Attributs;
};

// A published property of a class (used by serialisable objects built from
// their published properties). Declared with the class; inherited properties
// come from the parent's descriptor.
struct TInfoPropriete {
    static constexpr qint32 SansIndex = std::numeric_limits<qint32>::min();
    qint32 Index = SansIndex;  // the index specifier
    QString Nom;
    PTypeInfo Type = nullptr;
    bool Stockee = true;  // the stored specifier is the constant True
    void (*Lire)(const TObject* objet, void* valeur) = nullptr;  // into a value of Type
    void (*Ecrire)(TObject* objet, const void* valeur) = nullptr;
};

// Access to the elements of a dynamic array held by value (QList).
struct TAccesTableauDynamique {
    qint32 (*Longueur)(const void* tableau) = nullptr;
    void (*SetLongueur)(void* tableau, qint32 longueur) = nullptr;  // new elements: default value
    const void* (*LireElement)(const void* tableau, qint32 index) = nullptr;
    void* (*ElementModifiable)(void* tableau, qint32 index) = nullptr;  // unshares the array
};

struct TTypeInfo {
    TTypeKind Kind = tkUnknown;
    QString Nom;
    qint32 Taille = 0;  // byte size of a value
    // The value holds managed parts (strings, counted references, lists):
    // it is copied and cleared through Operations, never as bytes.
    bool Gere = false;
    TOperationsValeur Operations;
    TAttributsType Attributs;

    // Ordinals (tkInteger, tkChar, tkWChar, tkEnumeration), tkInt64 and
    // tkFloat (but Comp and Currency): the operations of their storage.
    const TOperationsNombre* Nombre = nullptr;

    // Ordinals (tkInteger, tkChar, tkWChar, tkEnumeration) and tkInt64.
    // For tkInt64 an unsigned type has MinValue > MaxValue (0 and -1).
    TOrdType OrdType = otSLong;
    qint64 MinValue = 0;
    qint64 MaxValue = 0;
    // tkEnumeration: names of MinValue..MaxValue, as declared.
    QStringList NomsValeurs;

    // tkFloat.
    TFloatType FloatType = ftDouble;

    // tkSet: the ordinal type of the elements (its MinValue..MaxValue).
    // tkArray, tkDynArray: the element type (nullptr: no type information).
    PTypeInfo TypeElement = nullptr;
    PTypeInfo DispositionElement = nullptr;  // tkArray: the element's layout, as TChampRecord::Disposition
    qint32 TailleElement = 0;  // arrays
    qint32 NombreElements = 0;  // tkArray
    PTypeInfo TypeIndex = nullptr;  // tkArray indexed by an enumeration, else nullptr
    TAccesTableauDynamique TableauDynamique;  // tkDynArray

    // tkRecord.
    QList<TChampRecord> Champs;

    // tkClass: the class; values are object pointers. tkClassRef: TObject;
    // values are class references (TClass).
    TClass Classe = nullptr;
    TObject* (*LireObjet)(const void* valeur) = nullptr;
    // Stores the object, or nullptr when it is not of the class (then the value is nil).
    bool (*EcrireObjet)(void* valeur, TObject* objet) = nullptr;
    PTypeInfo TypeParent = nullptr;  // tkClass: the parent class's descriptor (nullptr for TObject)
    QList<TInfoPropriete> Proprietes;  // tkClass: the class's own published properties

    // tkInterface: values are Ref<I>.
    TGUID Guid;
    IInterface* (*LireInterface)(const void* valeur) = nullptr;  // not counted
    // Stores what the source answers for Guid (nil for nil); false when it
    // does not support it (the value is then nil).
    bool (*EcrireInterface)(void* valeur, IInterface* source) = nullptr;

    // tkString: capacity in characters.
    qint32 LongueurMax = 0;

    bool EstOrdinal() const {
        return Kind == tkInteger || Kind == tkChar || Kind == tkWChar || Kind == tkEnumeration;
    }
    bool EstSigne() const { return Nombre && Nombre->Signe; }  // ordinals, tkInt64, tkFloat
    // tkSet: the element range, and the bytes MinValue div 8 .. MaxValue div 8
    // of the bitmap (value v is bit v mod 8 of byte v div 8) that a value holds.
    qint64 EnsembleMin() const { return TypeElement ? TypeElement->MinValue : 0; }
    qint64 EnsembleMax() const { return TypeElement ? TypeElement->MaxValue : -1; }
    qint32 TailleEnsemble() const { return qint32(EnsembleMax() / 8 - EnsembleMin() / 8 + 1); }
    // tkEnumeration: the name of a value, empty when out of range.
    QString NomValeur(qint64 valeur) const;
    // tkRecord: the field of that name (exact case), nullptr when none.
    const TChampRecord* Champ(const QString& nom) const;
    // Every published property of a class, the ancestors' first.
    QList<TInfoPropriete> ToutesProprietes() const;
};

// ---------------------------------------------------------------------------
// Reaching a type's descriptor: DescripteurTypeOrvo(TTag<T>) found by
// argument-dependent lookup, so that a type declares its descriptor in its
// own namespace, next to it.

template <class T>
struct TTag {
    using Type = T;
};

template <class T>
concept AvecTypeInfo = requires {
    { DescripteurTypeOrvo(TTag<std::remove_cv_t<T>>{}) } -> std::convertible_to<PTypeInfo>;
};

template <class T>
PTypeInfo TypeInfo() {
    static_assert(AvecTypeInfo<T>, "type sans descripteur : déclarer ORVO_ENUM, ORVO_RECORD, ... "
                                   "ou ORVO_TYPE_SANS_INFO à côté du type");
    return DescripteurTypeOrvo(TTag<std::remove_cv_t<T>>{});
}

// The byte layout of a type for the record codec: its descriptor, or the
// layout that a type without type information declares (ORVO_RECORD_SANS_INFO).
template <class T>
PTypeInfo DispositionDe() {
    if constexpr (requires { DispositionOrvo(TTag<std::remove_cv_t<T>>{}); })
        return DispositionOrvo(TTag<std::remove_cv_t<T>>{});
    else
        return TypeInfo<T>();
}

// The number of values of an enumeration declared with ORVO_ENUM, at compile time.
template <class E>
constexpr qint32 NombreValeursEnum() {
    return NombreValeursEnumOrvo(TTag<E>{});
}

// A static array indexed by every value of an enumeration declared with
// ORVO_ENUM, laid out as a plain array.
template <class E, class T>
struct TTableauEnum {
    static constexpr qint32 Nombre = NombreValeursEnum<E>();
    T Valeurs[Nombre];

    T& operator[](E e) { return Valeurs[qint32(e)]; }
    const T& operator[](E e) const { return Valeurs[qint32(e)]; }
    friend bool operator==(const TTableauEnum&, const TTableauEnum&) = default;
};

// ---------------------------------------------------------------------------
// Builders, used by the macros; a type with a descriptor of its own shape
// (short strings) builds it with De<T> and ORVO_TYPEINFO.

namespace orvo::typeinfo {

// A value copied out of, and into, raw memory that may be unaligned.
template <class T>
T Charger(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}
template <class T>
void Stocker(void* p, const T& v) {
    std::memcpy(p, &v, sizeof(T));
}

// The numeric order of two integers of storage T: -1, 0 or 1.
template <class T>
qint32 ComparerEntiers(const void* valeur1, const void* valeur2) {
    const T a = Charger<T>(valeur1), b = Charger<T>(valeur2);
    return a < b ? -1 : (b < a ? 1 : 0);
}

const TOperationsNombre* OperationsFlottant(TFloatType genre);  // nullptr for Comp and Currency

template <class T>
void Construire(void* p) {
    if constexpr (std::is_array_v<T>) {
        using E = std::remove_extent_t<T>;
        for (std::size_t i = 0; i < std::extent_v<T>; ++i) Construire<E>(static_cast<E*>(p) + i);
    } else {
        ::new (p) T();
    }
}
template <class T>
void Detruire(void* p) {
    if constexpr (std::is_array_v<T>) {
        using E = std::remove_extent_t<T>;
        for (std::size_t i = 0; i < std::extent_v<T>; ++i) Detruire<E>(static_cast<E*>(p) + i);
    } else {
        static_cast<T*>(p)->~T();
    }
}
template <class T>
void Copier(void* d, const void* s) {
    if constexpr (std::is_array_v<T>) {
        using E = std::remove_extent_t<T>;
        for (std::size_t i = 0; i < std::extent_v<T>; ++i)
            Copier<E>(static_cast<E*>(d) + i, static_cast<const E*>(s) + i);
    } else {
        *static_cast<T*>(d) = *static_cast<const T*>(s);
    }
}
template <class T>
void Vider(void* p) {
    if constexpr (std::is_array_v<T>) {
        using E = std::remove_extent_t<T>;
        for (std::size_t i = 0; i < std::extent_v<T>; ++i) Vider<E>(static_cast<E*>(p) + i);
    } else {
        *static_cast<T*>(p) = T();
    }
}

template <class T>
TOperationsValeur OperationsDe() {
    return {&Construire<T>, &Detruire<T>, &Copier<T>, &Vider<T>};
}

// Fills the attribute slots still empty.
void AppliquerAttribut(TAttributsType& attributs, const TAttributsType& attribut);
inline void Appliquer(TTypeInfo& info, const TAttributsType& attribut) { AppliquerAttribut(info.Attributs, attribut); }
inline void Appliquer(TTypeInfo& info, const TChampRecord& champ) { info.Champs.append(champ); }

template <class T>
TTypeInfo De(TTypeKind genre, const QString& nom) {
    TTypeInfo info;
    info.Kind = genre;
    info.Nom = nom;
    info.Taille = qint32(sizeof(T));
    info.Gere = !std::is_trivially_copyable_v<T>;
    info.Operations = OperationsDe<T>();
    return info;
}

template <class T, class... A>
TTypeInfo Avec(TTypeInfo info, const A&... attributs) {
    (Appliquer(info, attributs), ...);
    return info;
}

template <class I>
constexpr TOrdType OrdTypeDe() {
    static_assert(std::is_integral_v<I> && sizeof(I) <= 4);
    if constexpr (sizeof(I) == 1) return std::is_signed_v<I> ? otSByte : otUByte;
    else if constexpr (sizeof(I) == 2) return std::is_signed_v<I> ? otSWord : otUWord;
    else return std::is_signed_v<I> ? otSLong : otULong;
}

// An ordinal of the storage of I (or of its underlying type) over min..max.
template <class T, class I = T>
TTypeInfo Ordinal(TTypeKind genre, const QString& nom, qint64 min, qint64 max) {
    TTypeInfo info = De<T>(genre, nom);
    info.OrdType = OrdTypeDe<I>();
    info.Nombre = OperationsNombre(TStockageNombre(info.OrdType));
    info.MinValue = min;
    info.MaxValue = max;
    return info;
}

template <class I>
TTypeInfo Entier(const QString& nom) {
    return Ordinal<I>(tkInteger, nom, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
}

// Names come as the macro's stringized list "A, B, C".
QStringList DecouperNoms(const char* liste);

template <class E, class... A>
TTypeInfo Enumeration(const QString& nom, const char* noms, const A&... attributs) {
    TTypeInfo info = Ordinal<E, std::underlying_type_t<E>>(tkEnumeration, nom, 0, NombreValeursEnum<E>() - 1);
    info.NomsValeurs = DecouperNoms(noms);
    Q_ASSERT(info.NomsValeurs.size() == NombreValeursEnum<E>());
    return Avec<E>(std::move(info), attributs...);
}

template <class E, std::size_t N>
constexpr bool ValeursContigues(const E (&valeurs)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (qint64(valeurs[i]) != qint64(i)) return false;
    return true;
}

template <class T>
TTypeInfo Flottant(const QString& nom, TFloatType genre) {
    TTypeInfo info = De<T>(tkFloat, nom);
    info.FloatType = genre;
    info.Nombre = OperationsFlottant(genre);
    Q_ASSERT(!info.Nombre || info.Nombre->Taille == info.Taille);
    return info;
}

// The ordinal type of a subrange, e.g. 1..52 stored in one byte.
template <class I>
TTypeInfo Intervalle(const QString& nom, qint64 min, qint64 max) {
    return Ordinal<I>(tkInteger, nom, min, max);
}

// A set over the ordinal `element`, stored in S (at least TailleEnsemble bytes).
template <class S, class... A>
TTypeInfo Ensemble(const QString& nom, PTypeInfo element, const A&... attributs) {
    TTypeInfo info = De<S>(tkSet, nom);
    info.TypeElement = element;
    Q_ASSERT(element && element->EstOrdinal() && element->MinValue >= 0 && element->MaxValue <= 255);
    Q_ASSERT(info.TailleEnsemble() <= info.Taille);
    return Avec<S>(std::move(info), attributs...);
}

template <class F, class... A>
TChampRecord Champ(const char* nom, std::size_t offset, const A&... attributs) {
    TChampRecord champ{QString::fromLatin1(nom), qint32(offset), TypeInfo<F>(), qint32(sizeof(F)),
                       DispositionDe<F>(), {}};
    (AppliquerAttribut(champ.Attributs, attributs), ...);
    return champ;
}

// Fields in declaration order, and attributes, in any order.
template <class R, class... A>
TTypeInfo Record(const QString& nom, const A&... champsEtAttributs) {
    static_assert(std::is_standard_layout_v<R>, "les offsets des champs exigent une disposition standard");
    TTypeInfo info = De<R>(tkRecord, nom);
    (Appliquer(info, champsEtAttributs), ...);
    return info;
}

QString NomTableau(PTypeInfo index, qint32 nombre, PTypeInfo element);

template <class T, class E>
TTypeInfo TableauStatique(qint32 nombre, PTypeInfo index) {
    PTypeInfo element = TypeInfo<E>();
    TTypeInfo info = De<T>(tkArray, NomTableau(index, nombre, element));
    info.TypeElement = element;
    info.DispositionElement = DispositionDe<E>();
    info.TailleElement = qint32(sizeof(E));
    info.NombreElements = nombre;
    info.TypeIndex = index;
    return info;
}

template <class E>
TTypeInfo TableauDynamique() {
    using L = QList<E>;
    PTypeInfo element = TypeInfo<E>();
    TTypeInfo info = De<L>(tkDynArray, QStringLiteral("array of ") + (element ? element->Nom : QStringLiteral("?")));
    info.TypeElement = element;
    info.TailleElement = qint32(sizeof(E));
    info.TableauDynamique.Longueur = [](const void* t) { return qint32(static_cast<const L*>(t)->size()); };
    info.TableauDynamique.SetLongueur = [](void* t, qint32 n) { static_cast<L*>(t)->resize(qMax(n, 0)); };
    info.TableauDynamique.LireElement = [](const void* t, qint32 i) -> const void* {
        return &(*static_cast<const L*>(t))[i];
    };
    info.TableauDynamique.ElementModifiable = [](void* t, qint32 i) -> void* { return &(*static_cast<L*>(t))[i]; };
    return info;
}

// Makes the descriptor the one its class reference leads to (Proprietes.h).
PTypeInfo LierClasse(const TTypeInfo& info);

// The parent's descriptor, from the parent that ORVO_CLASSE names.
template <class C>
PTypeInfo DescripteurParent() {
    if constexpr (requires { typename C::ClasseParenteOrvo; })
        return TypeInfo<typename C::ClasseParenteOrvo*>();
    else
        return TypeInfo<TObject*>();
}

template <class C>
TTypeInfo Classe() {
    TTypeInfo info = De<C*>(tkClass, C::ClasseStatique()->NomClasse());
    info.Classe = C::ClasseStatique();
    info.TypeParent = DescripteurParent<C>();
    info.LireObjet = [](const void* v) -> TObject* { return *static_cast<C* const*>(v); };
    info.EcrireObjet = [](void* v, TObject* objet) {
        C* c = dynamic_cast<C*>(objet);
        *static_cast<C**>(v) = c;
        return c || !objet;
    };
    return info;
}

// The identifier of a type as the compiler spells it (for names of interface
// types, which declare none; never written on the wire).
QString NomDepuisSignature(const char* signature);
template <class T>
QString NomDeType() {
    return NomDepuisSignature(__PRETTY_FUNCTION__);
}

template <class I>
TTypeInfo Interface() {
    using R = Ref<I>;
    static_assert(sizeof(R) == sizeof(void*));
    TTypeInfo info = De<R>(tkInterface, NomDeType<I>());
    info.Guid = I::IID;
    info.LireInterface = [](const void* v) -> IInterface* { return static_cast<const R*>(v)->get(); };
    info.EcrireInterface = [](void* v, IInterface* source) {
        R& r = *static_cast<R*>(v);
        r = Supports<I>(source);
        return bool(r) || !source;
    };
    return info;
}

// A pointer to an object outside the object model: an address, nothing more.
// Named after the pointee, as class descriptors are.
template <class T>
TTypeInfo PointeurOpaque() {
    return De<T*>(tkPointer, NomDeType<T>());
}

}  // namespace orvo::typeinfo

// ---------------------------------------------------------------------------
// Declaration macros, at namespace scope next to the type.

// Any descriptor built by an expression (a builder above).
#define ORVO_TYPEINFO(Type, ...)                                          \
    inline PTypeInfo DescripteurTypeOrvo(TTag<Type>) {                    \
        static const TTypeInfo orvo_info_ = (__VA_ARGS__);                \
        return &orvo_info_;                                               \
    }

// A type that has no type information on purpose: TypeInfo answers nullptr.
#define ORVO_TYPE_SANS_INFO(Type) \
    inline constexpr PTypeInfo DescripteurTypeOrvo(TTag<Type>) { return nullptr; }

// An enumeration whose values are 0..N-1 in declaration order (checked):
//     enum TypeCouleur : quint8 { cRouge, cVert };  ORVO_ENUM(TypeCouleur, cRouge, cVert)
#define ORVO_ENUM(Type, ...)                                                              \
    constexpr qint32 NombreValeursEnumOrvo(TTag<Type>) {                                  \
        using enum Type;                                                                  \
        constexpr Type orvo_valeurs_[] = {__VA_ARGS__};                                   \
        static_assert(orvo::typeinfo::ValeursContigues(orvo_valeurs_),                    \
                      "ORVO_ENUM : les valeurs doivent être 0..N-1 dans l'ordre");        \
        return qint32(std::size(orvo_valeurs_));                                          \
    }                                                                                     \
    ORVO_TYPEINFO(Type, orvo::typeinfo::Enumeration<Type>(QStringLiteral(#Type), #__VA_ARGS__))

// A record: its fields in declaration order (ORVO_CHAMP) and its attributes:
//     ORVO_RECORD(TypeAdresse, ORVO_CHAMP(Rue), ORVO_CHAMP(Numero))
#define ORVO_RECORD(Type, ...) ORVO_DESCRIPTEUR_RECORD_(DescripteurTypeOrvo, Type __VA_OPT__(, ) __VA_ARGS__)

// A record without type information on purpose (TypeInfo answers nullptr, so
// no registry answers for it and field reflection sees no type) whose bytes
// records still carry: the record codec walks the fields declared here.
#define ORVO_RECORD_SANS_INFO(Type, ...) \
    ORVO_TYPE_SANS_INFO(Type)            \
    ORVO_DESCRIPTEUR_RECORD_(DispositionOrvo, Type __VA_OPT__(, ) __VA_ARGS__)

#define ORVO_DESCRIPTEUR_RECORD_(Fonction, Type, ...)                                       \
    inline PTypeInfo Fonction(TTag<Type>) {                                                 \
        using OrvoRecordEnCours_ = Type;                                                    \
        static const TTypeInfo orvo_info_ =                                                 \
            orvo::typeinfo::Record<Type>(QStringLiteral(#Type) __VA_OPT__(, ) __VA_ARGS__); \
        return &orvo_info_;                                                                 \
    }
// A field, with attributes of its own when its type's answers do not fit it:
//     ORVO_CHAMP(IdentifiantMachine, DefaultComparer(&TBaseComparer::ComparerString))
#define ORVO_CHAMP(Nom, ...)                                                                              \
    orvo::typeinfo::Champ<decltype(OrvoRecordEnCours_::Nom)>(#Nom, offsetof(OrvoRecordEnCours_, Nom) \
                                                             __VA_OPT__(, ) __VA_ARGS__)

// A set type over an ordinal descriptor, with its attributes:
//     ORVO_ENSEMBLE(TypeBoutons, TypeInfo<TypeBouton>())
#define ORVO_ENSEMBLE(Type, InfoElement, ...) \
    ORVO_TYPEINFO(Type, orvo::typeinfo::Ensemble<Type>(QStringLiteral(#Type), InfoElement __VA_OPT__(, ) __VA_ARGS__))

// Pointers to objects of a type outside the object model (a timer, a socket),
// which records hold as borrowed addresses: kind tkPointer, compared by
// address, cleared to nullptr, never written (the record codec and the
// formatters refuse them). Declared at namespace scope, in the pointee's
// namespace or the global one; the declaration may be repeated, and the
// pointee is complete where the descriptor is asked for:
//     ORVO_POINTEUR_OPAQUE(QTimer)
//     struct TypeClientIP { ...; QTimer* TimerInactivite = nullptr; };
//     ORVO_RECORD(TypeClientIP, ..., ORVO_CHAMP(TimerInactivite))
#define ORVO_POINTEUR_OPAQUE(Type) std::true_type PointeurOpaqueOrvo(TTag<Type>);

// A subrange of integers, which has no C++ type of its own: TypeInfo_Nom().
#define ORVO_INTERVALLE(Nom, TypeStockage, Min, Max)                                            \
    inline PTypeInfo TypeInfo_##Nom() {                                                         \
        static const TTypeInfo orvo_info_ =                                                     \
            orvo::typeinfo::Intervalle<TypeStockage>(QStringLiteral(#Nom), (Min), (Max));       \
        return &orvo_info_;                                                                     \
    }

// ---------------------------------------------------------------------------
// The basic types (TypeInfo.cpp).

PTypeInfo DescripteurTypeOrvo(TTag<qint8>);  // ShortInt
PTypeInfo DescripteurTypeOrvo(TTag<quint8>);  // Byte
PTypeInfo DescripteurTypeOrvo(TTag<qint16>);  // SmallInt
PTypeInfo DescripteurTypeOrvo(TTag<quint16>);  // Word
PTypeInfo DescripteurTypeOrvo(TTag<qint32>);  // Integer (LongInt is the same type)
PTypeInfo DescripteurTypeOrvo(TTag<quint32>);  // Cardinal
PTypeInfo DescripteurTypeOrvo(TTag<qint64>);  // Int64
PTypeInfo DescripteurTypeOrvo(TTag<quint64>);  // UInt64
PTypeInfo DescripteurTypeOrvo(TTag<bool>);  // Boolean
PTypeInfo DescripteurTypeOrvo(TTag<char>);  // AnsiChar
PTypeInfo DescripteurTypeOrvo(TTag<QChar>);  // Char
PTypeInfo DescripteurTypeOrvo(TTag<float>);  // Single
PTypeInfo DescripteurTypeOrvo(TTag<double>);  // Double
PTypeInfo DescripteurTypeOrvo(TTag<long double>);  // Extended
PTypeInfo DescripteurTypeOrvo(TTag<TDateTime>);  // TDateTime
PTypeInfo DescripteurTypeOrvo(TTag<QString>);  // string
PTypeInfo DescripteurTypeOrvo(TTag<QByteArray>);  // TBytes, a dynamic array of Byte
PTypeInfo DescripteurTypeOrvo(TTag<TGUID>);  // TGUID, a record
PTypeInfo DescripteurTypeOrvo(TTag<TClass>);  // TClass, a class reference
PTypeInfo DescripteurTypeOrvo(TTag<TObject*>);  // TObject

// Object pointers of any class declared with ORVO_CLASSE. A class that
// publishes properties declares its own descriptor, which this one yields to
// (ORVO_PROPRIETES, Proprietes.h).
template <class C>
    requires(std::derived_from<C, TObject> && !std::same_as<C, TObject>)
PTypeInfo DescripteurTypeOrvo(TTag<C*>) {
    static const TTypeInfo info = orvo::typeinfo::Classe<C>();
    static const PTypeInfo lie = orvo::typeinfo::LierClasse(info);
    return lie;
}

template <class T>
concept PointeurOpaqueDeclare = requires {
    { PointeurOpaqueOrvo(TTag<T>{}) } -> std::same_as<std::true_type>;
};

template <class T>
    requires PointeurOpaqueDeclare<T>
PTypeInfo DescripteurTypeOrvo(TTag<T*>) {
    static const TTypeInfo info = orvo::typeinfo::PointeurOpaque<T>();
    return &info;
}

template <class I>
    requires std::derived_from<I, IInterface>
PTypeInfo DescripteurTypeOrvo(TTag<Ref<I>>) {
    static const TTypeInfo info = orvo::typeinfo::Interface<I>();
    return &info;
}

template <class E>
    requires AvecTypeInfo<E>
PTypeInfo DescripteurTypeOrvo(TTag<QList<E>>) {
    static const TTypeInfo info = orvo::typeinfo::TableauDynamique<E>();
    return &info;
}

template <class E, std::size_t N>
    requires AvecTypeInfo<E>
PTypeInfo DescripteurTypeOrvo(TTag<E[N]>) {
    static const TTypeInfo info = orvo::typeinfo::TableauStatique<E[N], E>(qint32(N), nullptr);
    return &info;
}

template <class E, std::size_t N>
    requires AvecTypeInfo<E>
PTypeInfo DescripteurTypeOrvo(TTag<std::array<E, N>>) {
    static_assert(sizeof(std::array<E, N>) == N * sizeof(E));
    static const TTypeInfo info = orvo::typeinfo::TableauStatique<std::array<E, N>, E>(qint32(N), nullptr);
    return &info;
}

template <class I, class E>
    requires(AvecTypeInfo<I> && AvecTypeInfo<E>)
PTypeInfo DescripteurTypeOrvo(TTag<TTableauEnum<I, E>>) {
    static_assert(sizeof(TTableauEnum<I, E>) == TTableauEnum<I, E>::Nombre * sizeof(E));
    static const TTypeInfo info =
        orvo::typeinfo::TableauStatique<TTableauEnum<I, E>, E>(TTableauEnum<I, E>::Nombre, TypeInfo<I>());
    return &info;
}
