/*
 * Builds the number-operation tables, one per storage, and the descriptors of the basic types,
 * each a function-local static built on first call. Integer tables load and store through Charger
 * and Stocker, so values may sit unaligned. Float tables move their bits as an unsigned integer of
 * the same width to get little-endian bytes; Extended gets no byte conversion. Descriptors of
 * ordinals and floats reach these tables through Nombre. The other helpers give names, fields and
 * properties, and merge attributes for the builders and macros of the header.
 */
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QtEndian>
#include <cstring>
#include <limits>
#include <type_traits>

QString NomGenreType(TTypeKind genre) {
    static const char* const noms[] = {
        "tkUnknown", "tkInteger", "tkChar",      "tkEnumeration", "tkFloat",    "tkString",
        "tkSet",     "tkClass",   "tkMethod",    "tkWChar",       "tkLString",  "tkWString",
        "tkVariant", "tkArray",   "tkRecord",    "tkInterface",   "tkInt64",    "tkDynArray",
        "tkUString", "tkClassRef", "tkPointer",  "tkProcedure",
    };
    const auto n = std::size(noms);
    // A genre past the table, such as 200, falls back to the first name.
    return QString::fromLatin1(std::size_t(genre) < n ? noms[genre] : noms[0]);
}

// ---- numbers in raw memory

namespace {

using orvo::typeinfo::Charger;
using orvo::typeinfo::Stocker;

// An integer table: LireEntier widens by T's sign, so a byte holding 0xFF reads -1 as SByte and
// 255 as UByte, and EcrireEntier cuts the qint64 back to T. Its float slots stay nullptr, which is
// how EstEntier tells the two kinds apart.
template <class T>
constexpr TOperationsNombre NombreEntier(TStockageNombre stockage) {
    return {
        stockage,
        qint32(sizeof(T)),
        std::is_signed_v<T>,
        [](const void* v) { return qint64(Charger<T>(v)); },
        [](void* v, qint64 entier) { Stocker<T>(v, T(entier)); },
        nullptr,
        nullptr,
        &orvo::typeinfo::ComparerEntiers<T>,
        [](const void* v, char* octets) { qToLittleEndian<T>(Charger<T>(v), octets); },
        [](const char* octets, void* v) { Stocker<T>(v, qFromLittleEndian<T>(octets)); },
    };
}

// Stores a float. The x87 extended value is 10 bytes of a 16-byte long
// double: the rest is padding, which a store from the register leaves as
// whatever the stack held. It is zeroed, so that equal values stored alike
// are equal in memory (Qt compares lists of numbers by their bytes).
template <class T>
void StockerFlottant(void* v, T valeur) {
    // digits == 64 picks the 80-bit format; where long double is the same as double, this test
    // fails and the ordinary store runs.
    if constexpr (std::is_same_v<T, long double> && std::numeric_limits<long double>::digits == 64 &&
                  sizeof(long double) > 10) {
        char octets[sizeof(long double)] = {};
        std::memcpy(octets, &valeur, 10);
        std::memcpy(v, octets, sizeof octets);
    } else {
        Stocker<T>(v, valeur);
    }
}

// B: the unsigned integer of the float's size, which carries its bits.
template <class T, class B>
constexpr TOperationsNombre NombreFlottant(TStockageNombre stockage) {
    // Floats count as signed and leave the integer and comparison slots nullptr; byte conversions
    // are added only when B names a carrier type.
    TOperationsNombre operations{
        stockage,
        qint32(sizeof(T)),
        true,
        nullptr,
        nullptr,
        [](const void* v) { return static_cast<long double>(Charger<T>(v)); },
        [](void* v, long double flottant) { StockerFlottant<T>(v, static_cast<T>(flottant)); },
        nullptr,
        nullptr,
        nullptr,
    };
    if constexpr (!std::is_void_v<B>) {
        static_assert(sizeof(B) == sizeof(T));
        // The bits go through B, not T: the float's memory is loaded as an integer and
        // byte-swapped as one, so no float conversion touches the value.
        operations.VersOctets = [](const void* v, char* octets) { qToLittleEndian<B>(Charger<B>(v), octets); };
        operations.DepuisOctets = [](const char* octets, void* v) { Stocker<B>(v, qFromLittleEndian<B>(octets)); };
    }
    return operations;
}

// In the order of TStockageNombre, whose first six follow TOrdType.
constexpr TOperationsNombre kNombres[] = {
    NombreEntier<qint8>(snSByte),   NombreEntier<quint8>(snUByte),   NombreEntier<qint16>(snSWord),
    NombreEntier<quint16>(snUWord), NombreEntier<qint32>(snSLong),   NombreEntier<quint32>(snULong),
    NombreEntier<qint64>(snInt64),  NombreEntier<quint64>(snUInt64), NombreFlottant<float, quint32>(snSingle),
    NombreFlottant<double, quint64>(snDouble), NombreFlottant<long double, void>(snExtended),
};
// The table is indexed by the storage value, so it needs one entry per TStockageNombre, in exactly
// that order.
static_assert(std::size(kNombres) == snExtended + 1);
// This lets a TOrdType be cast straight to TStockageNombre, as TailleOrdinal and OrdinalSigne do.
static_assert(int(otSByte) == snSByte && int(otUByte) == snUByte && int(otSWord) == snSWord &&
              int(otUWord) == snUWord && int(otSLong) == snSLong && int(otULong) == snULong);

}  // namespace

const TOperationsNombre* OperationsNombre(TStockageNombre stockage) {
    return std::size_t(stockage) < std::size(kNombres) ? &kNombres[stockage] : nullptr;
}

qint32 TailleOrdinal(TOrdType ord) { return OperationsNombre(TStockageNombre(ord))->Taille; }

bool OrdinalSigne(TOrdType ord) { return OperationsNombre(TStockageNombre(ord))->Signe; }

QString TTypeInfo::NomValeur(qint64 valeur) const {
    // Names are indexed from MinValue: for Boolean, with MinValue 0, the value 1 gives "True"; a
    // value below MinValue or past the names gives an empty string.
    const qint64 i = valeur - MinValue;
    return i >= 0 && i < NomsValeurs.size() ? NomsValeurs[qsizetype(i)] : QString();
}

const TChampRecord* TTypeInfo::Champ(const QString& nom) const {
    for (const TChampRecord& champ : Champs)
        if (champ.Nom == nom) return &champ;
    return nullptr;
}

QList<TInfoPropriete> TTypeInfo::ToutesProprietes() const {
    // Recursion up TypeParent puts the root class's properties first; a class without a parent
    // gives only its own.
    QList<TInfoPropriete> resultat = TypeParent ? TypeParent->ToutesProprietes() : QList<TInfoPropriete>();
    resultat += Proprietes;
    return resultat;
}

namespace orvo::typeinfo {

const TOperationsNombre* OperationsFlottant(TFloatType genre) {
    // Comp and Currency get no table, so their descriptors have a null Nombre and the record codec
    // refuses them.
    switch (genre) {
    case ftSingle: return OperationsNombre(snSingle);
    case ftDouble: return OperationsNombre(snDouble);
    case ftExtended: return OperationsNombre(snExtended);
    case ftComp:
    case ftCurr: break;
    }
    return nullptr;
}

void AppliquerAttribut(TAttributsType& attributs, const TAttributsType& attribut) {
    // Each slot keeps the first non-null value: applying A and then B keeps A's comparer even when
    // B has one too.
    if (!attributs.Comparateur) attributs.Comparateur = attribut.Comparateur;
    if (!attributs.Serialiseur) attributs.Serialiseur = attribut.Serialiseur;
    if (!attributs.StringRepr) attributs.StringRepr = attribut.StringRepr;
}

QStringList DecouperNoms(const char* liste) {
    QStringList noms;
    // Each name is trimmed, so "cRouge, cVert" gives "cRouge" and "cVert".
    for (const QString& nom : QString::fromLatin1(liste).split(u',')) noms.append(nom.trimmed());
    return noms;
}

QString NomTableau(PTypeInfo index, qint32 nombre, PTypeInfo element) {
    // Without an index type the bounds are written from zero: 4 elements of Byte give "array[0..3]
    // of Byte".
    const QString bornes = index ? index->Nom : QStringLiteral("0..%1").arg(nombre - 1);
    return QStringLiteral("array[%1] of %2").arg(bornes, element ? element->Nom : QStringLiteral("?"));
}

// GCC: "... NomDeType() [with T = IResultat; ...]", Clang: "... [T = IResultat]".
QString NomDepuisSignature(const char* signature) {
    // Takes the text after "T = " up to ';' or ']', which covers both spellings; a signature
    // without "T = " gives an empty name.
    const char* debut = std::strstr(signature, "T = ");
    if (!debut) return QString();
    debut += 4;
    const char* fin = debut;
    while (*fin && *fin != ';' && *fin != ']') ++fin;
    return QString::fromLatin1(debut, fin - debut);
}

}  // namespace orvo::typeinfo

using namespace orvo::typeinfo;

#define ORVO_DESCRIPTEUR(Type, ...)                  \
    PTypeInfo DescripteurTypeOrvo(TTag<Type>) {      \
        static const TTypeInfo info = (__VA_ARGS__); \
        return &info;                                \
    }

// Entier takes its range from numeric_limits, so Byte gets the storage snUByte and the range
// 0..255.
ORVO_DESCRIPTEUR(qint8, Entier<qint8>(QStringLiteral("ShortInt")))
ORVO_DESCRIPTEUR(quint8, Entier<quint8>(QStringLiteral("Byte")))
ORVO_DESCRIPTEUR(qint16, Entier<qint16>(QStringLiteral("SmallInt")))
ORVO_DESCRIPTEUR(quint16, Entier<quint16>(QStringLiteral("Word")))
ORVO_DESCRIPTEUR(qint32, Entier<qint32>(QStringLiteral("Integer")))
ORVO_DESCRIPTEUR(quint32, Entier<quint32>(QStringLiteral("Cardinal")))
ORVO_DESCRIPTEUR(char, Ordinal<char, quint8>(tkChar, QStringLiteral("AnsiChar"), 0, 255))
ORVO_DESCRIPTEUR(QChar, Ordinal<QChar, quint16>(tkWChar, QStringLiteral("Char"), 0, 65535))
ORVO_DESCRIPTEUR(float, Flottant<float>(QStringLiteral("Single"), ftSingle))
ORVO_DESCRIPTEUR(double, Flottant<double>(QStringLiteral("Double"), ftDouble))
ORVO_DESCRIPTEUR(long double, Flottant<long double>(QStringLiteral("Extended"), ftExtended))
ORVO_DESCRIPTEUR(TDateTime, Flottant<TDateTime>(QStringLiteral("TDateTime"), ftDouble))
ORVO_DESCRIPTEUR(QString, De<QString>(tkUString, QStringLiteral("string")))

// As the formatters write dynamic arrays: its count, then its bytes.
PTypeInfo DescripteurTypeOrvo(TTag<QByteArray>) {
    static const TTypeInfo info = [] {
        using B = QByteArray;
        TTypeInfo i = De<B>(tkDynArray, QStringLiteral("TBytes"));
        i.TypeElement = TypeInfo<quint8>();
        i.TailleElement = 1;
        // Lengths are cut to qint32; SetLongueur turns a negative length into 0 and fills new
        // bytes with zeros.
        i.TableauDynamique.Longueur = [](const void* t) { return qint32(static_cast<const B*>(t)->size()); };
        i.TableauDynamique.SetLongueur = [](void* t, qint32 n) { static_cast<B*>(t)->resize(qMax(n, 0), '\0'); };
        i.TableauDynamique.LireElement = [](const void* t, qint32 k) -> const void* {
            return static_cast<const B*>(t)->constData() + k;
        };
        i.TableauDynamique.ElementModifiable = [](void* t, qint32 k) -> void* { return static_cast<B*>(t)->data() + k; };
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<qint64>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<qint64>(tkInt64, QStringLiteral("Int64"));
        // Int64 is built with De and not with Ordinal, because OrdTypeDe accepts only widths of up
        // to 4 bytes.
        i.Nombre = OperationsNombre(snInt64);
        i.MinValue = std::numeric_limits<qint64>::min();
        i.MaxValue = std::numeric_limits<qint64>::max();
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<quint64>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<quint64>(tkInt64, QStringLiteral("UInt64"));
        i.Nombre = OperationsNombre(snUInt64);
        i.MinValue = 0;
        i.MaxValue = -1;  // unsigned: Min > Max
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<bool>) {
    static const TTypeInfo info = [] {
        // Boolean is a one-byte enumeration over 0..1, so reading a record refuses any other byte
        // value.
        TTypeInfo i = Ordinal<bool, quint8>(tkEnumeration, QStringLiteral("Boolean"), 0, 1);
        i.NomsValeurs = QStringList{QStringLiteral("False"), QStringLiteral("True")};
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<TGUID>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<TGUID>(tkRecord, QStringLiteral("TGUID"));
        // Each field is placed with offsetof, so the record codec reaches D1..D4 at their real
        // offsets whatever padding TGUID holds.
        i.Champs = {
            Champ<decltype(TGUID::D1)>("D1", offsetof(TGUID, D1)),
            Champ<decltype(TGUID::D2)>("D2", offsetof(TGUID, D2)),
            Champ<decltype(TGUID::D3)>("D3", offsetof(TGUID, D3)),
            Champ<decltype(TGUID::D4)>("D4", offsetof(TGUID, D4)),
        };
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<TClass>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<TClass>(tkClassRef, QStringLiteral("TClass"));
        i.Classe = TObject::ClasseStatique();
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<TObject*>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<TObject*>(tkClass, QStringLiteral("TObject"));
        i.Classe = TObject::ClasseStatique();
        i.LireObjet = [](const void* v) { return *static_cast<TObject* const*>(v); };
        // Unlike EcrireObjet in Classe<C>, there is no cast here: every object is a TObject, so
        // the store always answers true.
        i.EcrireObjet = [](void* v, TObject* objet) {
            *static_cast<TObject**>(v) = objet;
            return true;
        };
        return i;
    }();
    return &info;
}
