/*
 * Answers three per-type questions through lookup tables keyed by type descriptor: how to compare
 * two values, how to move a value through a formatter, and how to turn it into text. The comparers
 * and serialisers are static functions that take raw addresses and read each value in its own
 * width. Each table is a process-wide hash, created on first use with the basic types already in
 * it. GetInfo first looks in the hash, then falls back to CalculerInfo, which tries the type's
 * attributes and then its kind. Every answer found is stored, including none.
 */
#include "Objets/Types/RegistresTypes.h"

#include "Objets/Outils/Comparaisons.h"
#include "Objets/Serialisation/Formatter.h"
#include "Plateforme/Rtl/Ansi.h"
#include "Plateforme/Rtl/Chaines.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstring>

// The base implementation always refuses, so a representation can only read text back if it
// overrides this.
bool TStringReprDecl::FromStrinRepr(void*, const QString&) const { return false; }

// ---------------------------------------------------------------------------
// Comparers

namespace {

using orvo::typeinfo::Charger;  // fields of packed layouts may be unaligned
using orvo::typeinfo::ComparerEntiers;

// Needs only operator<, for example Ordre(3, 5) gives -1, Ordre(5, 3) gives 1 and Ordre(4, 4)
// gives 0.
template <class T>
qint32 Ordre(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Year x 12 + month of a date; false for a value that is no date.
bool AnneeMois(double date, qint64& resultat) {
    // Rejects NaN, infinities and magnitudes beyond the bound, so ComparerMois falls back to plain
    // numeric order for them.
    if (!std::isfinite(date) || std::fabs(date) > 3.0e6) return false;
    // The value counts days from the code's base date. trunc drops the fraction toward zero, so
    // 1.75 and 1.2 fall on the same day.
    const QDate jour = QDate(1899, 12, 30).addDays(qint64(std::trunc(date)));
    // Two days in the same month give the same number, so ComparerMois answers 0 for them even
    // when their days differ.
    resultat = qint64(jour.year()) * 12 + jour.month();
    return true;
}

// The first byte is the count and the text bytes follow it. The bytes {3, 'a', 'b', 'c'} give
// "abc", and a count of 0 gives an empty text.
QString TexteCourt(const void* p) {
    const auto* octets = static_cast<const quint8*>(p);
    return AnsiVersTexte(QByteArrayView(reinterpret_cast<const char*>(octets + 1), octets[0]));
}

}  // namespace

qint32 TBaseComparer::ComparerAnsiChar(const void* A, const void* B) { return ComparerEntiers<quint8>(A, B); }
qint32 TBaseComparer::ComparerBoolean(const void* A, const void* B) { return ComparerEntiers<quint8>(A, B); }
qint32 TBaseComparer::ComparerByte(const void* A, const void* B) { return ComparerEntiers<quint8>(A, B); }
qint32 TBaseComparer::ComparerShortInt(const void* A, const void* B) { return ComparerEntiers<qint8>(A, B); }
qint32 TBaseComparer::ComparerChar(const void* A, const void* B) { return ComparerEntiers<quint16>(A, B); }
qint32 TBaseComparer::ComparerWord(const void* A, const void* B) { return ComparerEntiers<quint16>(A, B); }
qint32 TBaseComparer::ComparerSmallInt(const void* A, const void* B) { return ComparerEntiers<qint16>(A, B); }
qint32 TBaseComparer::ComparerCardinal(const void* A, const void* B) { return ComparerEntiers<quint32>(A, B); }
qint32 TBaseComparer::ComparerInteger(const void* A, const void* B) { return ComparerEntiers<qint32>(A, B); }
qint32 TBaseComparer::ComparerLongInt(const void* A, const void* B) { return ComparerEntiers<qint32>(A, B); }
qint32 TBaseComparer::ComparerInt64(const void* A, const void* B) { return ComparerEntiers<qint64>(A, B); }
// No tolerance here, unlike ComparerReal, so two dates equal only in the numeric sense of
// ComparerReels.
qint32 TBaseComparer::ComparerDate(const void* A, const void* B) {
    return ComparerReels(Charger<double>(A), Charger<double>(B));
}
qint32 TBaseComparer::ComparerDouble(const void* A, const void* B) {
    return ComparerReels(Charger<double>(A), Charger<double>(B));
}

qint32 TBaseComparer::ComparerMois(const void* A, const void* B) {
    const double a = Charger<double>(A), b = Charger<double>(B);
    qint64 moisA = 0, moisB = 0;
    // If either value is not a date, both fall back to comparison as doubles, so the pair is still
    // ordered.
    if (!AnneeMois(a, moisA) || !AnneeMois(b, moisB)) return ComparerReels(a, b);
    return Ordre(moisA, moisB);
}

qint32 TBaseComparer::ComparerReal(const void* A, const void* B) {
    return ComparerReelsAvecTolerance(Charger<double>(A), Charger<double>(B));
}
qint32 TBaseComparer::ComparerSingle(const void* A, const void* B) {
    return ComparerReelsAvecTolerance(Charger<float>(A), Charger<float>(B));
}
qint32 TBaseComparer::ComparerExtended(const void* A, const void* B) {
    return ComparerReelsAvecTolerance(Charger<long double>(A), Charger<long double>(B));
}

qint32 TBaseComparer::ComparerShortString(const void* A, const void* B) {
    return ComparerTextesFrancais(TexteCourt(A), TexteCourt(B), true);
}
qint32 TBaseComparer::ComparerShortTexte(const void* A, const void* B) {
    return ComparerTextesFrancais(TexteCourt(A), TexteCourt(B), false);
}
qint32 TBaseComparer::ComparerString(const void* A, const void* B) {
    return ComparerTextesFrancais(*static_cast<const QString*>(A), *static_cast<const QString*>(B), true);
}
qint32 TBaseComparer::ComparerTexte(const void* A, const void* B) {
    return ComparerTextesFrancais(*static_cast<const QString*>(A), *static_cast<const QString*>(B), false);
}

// Orders objects by address, not by their contents.
qint32 TBaseComparer::ComparerTObject(const void* A, const void* B) { return ComparerPointer(A, B); }
qint32 TBaseComparer::ComparerPointer(const void* A, const void* B) {
    return Ordre(quintptr(Charger<const void*>(A)), quintptr(Charger<const void*>(B)));
}

// Compares the sizeof(TGUID) bytes of the value in memory.
qint32 TBaseComparer::ComparerTGUID(const void* A, const void* B) { return ComparerOctetsFixes<sizeof(TGUID)>(A, B); }

qint32 DetailRegistresTypes::ComparerOctets(const void* A, const void* B, qsizetype N) {
    int resultat = 0;
    // ComparerMemoire passes its answer back through resultat, which starts at 0.
    ComparerMemoire(A, B, N, resultat);
    return resultat;
}

qint32 TBaseComparer::ComparerTBytes(const void* A, const void* B) {
    return ComparerTableauOctets(*static_cast<const QByteArray*>(A), *static_cast<const QByteArray*>(B));
}

// ---------------------------------------------------------------------------
// Serialisers

namespace {

// Reads into a copy first so that a failed read leaves the value as it was,
// also for storage that is not aligned.
template <class T, class E, class L>
qint32 Transferer(TypeModeSerialisation mode, void* contenu, E ecrire, L lire) {
    // Copies sizeof(T) bytes both ways, so T must match the storage width exactly.
    T valeur = Charger<T>(contenu);
    // In write mode the storage is never written.
    if (mode == mSerialise) return ecrire(valeur);
    const qint32 resultat = lire(valeur);
    std::memcpy(contenu, &valeur, sizeof(T));
    return resultat;
}

}  // namespace

// Each use defines one static serialiser that hands Transferer the formatter's write and read for
// its type.
#define ORVO_SERIALISEUR(Nom, Type, Ecriture, Lecture)                                                   \
    qint32 TBaseSerialiseur::Nom(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) { \
        return Transferer<Type>(                                                                         \
            AMode, AContenu, [F](const Type& v) { return F->Ecriture(v); },                              \
            [F](Type& v) { return F->Lecture(v); });                                                     \
    }

ORVO_SERIALISEUR(SerialiserBool, bool, WriteBoolean, ReadBoolean)
ORVO_SERIALISEUR(SerialiserChar, QChar, WriteChar, ReadChar)
ORVO_SERIALISEUR(SerialiserShortInt, qint8, WriteShortInt, ReadShortInt)
ORVO_SERIALISEUR(SerialiserSmallInt, qint16, WriteSmallInt, ReadSmallInt)
ORVO_SERIALISEUR(SerialiserLongInt, qint32, WriteLongInt, ReadLongInt)
ORVO_SERIALISEUR(SerialiserInt64, qint64, WriteInt64, ReadInt64)
ORVO_SERIALISEUR(SerialiserInteger, qint32, WriteInteger, ReadInteger)
ORVO_SERIALISEUR(SerialiserByte, quint8, WriteByte, ReadByte)
ORVO_SERIALISEUR(SerialiserWord, quint16, WriteWord, ReadWord)
ORVO_SERIALISEUR(SerialiserLongWord, quint32, WriteLongWord, ReadLongWord)
ORVO_SERIALISEUR(SerialiserCardinal, quint32, WriteCardinal, ReadCardinal)
ORVO_SERIALISEUR(SerialiserSingle, float, WriteSingle, ReadSingle)
ORVO_SERIALISEUR(SerialiserDouble, double, WriteDouble, ReadDouble)
ORVO_SERIALISEUR(SerialiserExtended, long double, WriteExtended, ReadExtended)
ORVO_SERIALISEUR(SerialiserReal, double, WriteReal, ReadReal)
ORVO_SERIALISEUR(SerialiserTDateTime, TDateTime, WriteDateTime, ReadDateTime)
ORVO_SERIALISEUR(SerialiserTClass, TClass, WriteClass, ReadClass)
ORVO_SERIALISEUR(SerialiserGUID, TGUID, WriteGUID, ReadGUID)
#undef ORVO_SERIALISEUR

qint32 TBaseSerialiseur::SerialiserAnsiChar(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
    // As a Char whose high byte is 0: the byte itself, and nothing beyond it.
    auto& octet = *static_cast<quint8*>(AContenu);
    // Reading keeps only the low byte of the character, so U+0141 is stored as 0x41.
    QChar caractere{char16_t(octet)};
    if (AMode == mSerialise) return F->WriteChar(caractere);
    const qint32 resultat = F->ReadChar(caractere);
    octet = quint8(caractere.unicode());
    return resultat;
}

qint32 TBaseSerialiseur::SerialiserString(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
    auto& texte = *static_cast<QString*>(AContenu);
    return AMode == mSerialise ? F->WriteString(texte) : F->ReadString(texte);
}

qint32 TBaseSerialiseur::SerialiserShortString(TypeModeSerialisation AMode, void* AContenu,
                                               IFormatterTypesSimples* F) {
    auto* octets = static_cast<quint8*>(AContenu);
    // Writing converts the count-prefixed bytes to a string first, as TexteCourt reads them.
    if (AMode == mSerialise) return F->WriteString(TexteCourt(AContenu));
    QString texte;
    const qint32 resultat = F->ReadString(texte);
    // A failed read returns before the buffer is touched, so the count byte and the text stay as
    // they were.
    if (resultat < 0) return resultat;
    // The cut applies to the converted bytes: a 300-byte result keeps 255 bytes, and the count
    // byte becomes 255.
    const QByteArray ansi = TexteVersAnsi(texte).left(255);
    octets[0] = quint8(ansi.size());
    std::memcpy(octets + 1, ansi.constData(), size_t(ansi.size()));
    return resultat;
}

qint32 TBaseSerialiseur::SerialiserTBytes(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* F) {
    // The formatter's one path for dynamic arrays, which checks a count read
    // against what remains before allocating. A failed read leaves the array
    // empty, as it does a text.
    if (AMode == mSerialise) return F->Write(AContenu, TypeInfo<QByteArray>());
    // The array is emptied before the read, so whatever the formatter fails to fill stays empty.
    static_cast<QByteArray*>(AContenu)->clear();
    return F->Read(AContenu, TypeInfo<QByteArray>());
}

// ---------------------------------------------------------------------------
// Registries

namespace {

// The state behind one table: the hash that maps each descriptor to its answer.
template <class T>
struct TEtatInfos {
    QHash<PTypeInfo, T> Infos;
    TEtatInfos();
};

// The basic types' answers, in place before any lookup.
template <>
TEtatInfos<TSerialiseur_>::TEtatInfos() {
    using S = TBaseSerialiseur;
    // qint32 maps to SerialiserInteger and double to SerialiserReal. Registered answers take
    // precedence over attributes and kind, because GetInfo returns any kept entry first.
    Infos.insert(TypeInfo<quint32>(), &S::SerialiserCardinal);
    Infos.insert(TypeInfo<TDateTime>(), &S::SerialiserTDateTime);
    Infos.insert(TypeInfo<bool>(), &S::SerialiserBool);
    Infos.insert(TypeInfo<qint32>(), &S::SerialiserInteger);
    Infos.insert(TypeInfo<double>(), &S::SerialiserReal);
    Infos.insert(TypeInfo<quint16>(), &S::SerialiserWord);
    Infos.insert(TypeInfo<QChar>(), &S::SerialiserChar);
    Infos.insert(TypeInfo<QString>(), &S::SerialiserString);
    Infos.insert(TypeInfo<QByteArray>(), &S::SerialiserTBytes);
}

template <>
TEtatInfos<TComparateur_>::TEtatInfos() {
    using C = TBaseComparer;
    // double gets the tolerant ComparerReal, while TDateTime gets the plain ComparerDate, even
    // when both are stored as doubles.
    Infos.insert(TypeInfo<quint32>(), &C::ComparerCardinal);
    Infos.insert(TypeInfo<TDateTime>(), &C::ComparerDate);
    Infos.insert(TypeInfo<bool>(), &C::ComparerBoolean);
    Infos.insert(TypeInfo<qint32>(), &C::ComparerInteger);
    Infos.insert(TypeInfo<double>(), &C::ComparerReal);
    Infos.insert(TypeInfo<quint16>(), &C::ComparerWord);
    Infos.insert(TypeInfo<QChar>(), &C::ComparerChar);
    Infos.insert(TypeInfo<char>(), &C::ComparerAnsiChar);
    Infos.insert(TypeInfo<qint64>(), &C::ComparerInt64);
    Infos.insert(TypeInfo<TGUID>(), &C::ComparerTGUID);
    Infos.insert(TypeInfo<QByteArray>(), &C::ComparerTBytes);
}

// No basic type has a text form registered, so every answer comes from attributes.
template <>
TEtatInfos<TClassStringReprDecl>::TEtatInfos() {}

// The answers by kind for numbers, by storage. Int64 has none by kind.
struct TReponsesNombre {
    TComparateur_ Comparateur;
    TSerialiseur_ Serialiseur;
};

TReponsesNombre ReponsesNombre(const TTypeInfo& type) {
    using C = TBaseComparer;
    using S = TBaseSerialiseur;
    // Indexed by TTypeInfo::Nombre->Stockage. The two null rows, which include the Int64 storage,
    // give no answer, so those types need a registration or an attribute.
    static constexpr TReponsesNombre reponses[] = {
        {&C::ComparerShortInt, &S::SerialiserShortInt},  // snSByte
        {&C::ComparerByte, &S::SerialiserByte},
        {&C::ComparerSmallInt, &S::SerialiserSmallInt},
        {&C::ComparerWord, &S::SerialiserWord},
        {&C::ComparerInteger, &S::SerialiserInteger},
        {&C::ComparerCardinal, &S::SerialiserCardinal},
        {nullptr, nullptr},  // snInt64
        {nullptr, nullptr},
        {&C::ComparerSingle, &S::SerialiserSingle},  // snSingle
        {&C::ComparerReal, &S::SerialiserReal},
        {&C::ComparerExtended, &S::SerialiserExtended},
    };
    // Compilation fails if the storage enumeration gains or loses a value without this table being
    // updated.
    static_assert(std::size(reponses) == snExtended + 1);
    // A descriptor without Nombre gets both answers null.
    return type.Nombre ? reponses[type.Nombre->Stockage] : TReponsesNombre{};
}

template <class T>
TEtatProcessus<TEtatInfos<T>>& Etat() {
    // Each T has its own function-local state, created on first call.
    static TEtatProcessus<TEtatInfos<T>> etat;
    return etat;
}

}  // namespace

template <class T>
QHash<PTypeInfo, T>& TSingletonInfosGlobales<T>::Dictionnaire() {
    // Passes Finaliser along with the request, and Finaliser releases the same state.
    return Etat<T>().Obtenir(&Finaliser).Infos;
}

template <class T>
void TSingletonInfosGlobales<T>::Finaliser() {
    Etat<T>().Liberer();
}

template <class T>
T TSingletonInfosGlobales<T>::GetInfo(PTypeInfo ATypeInfo, qint32 ASize) {
    if (!ATypeInfo) return nullptr;
    QHash<PTypeInfo, T>& infos = Dictionnaire();
    const auto trouve = infos.constFind(ATypeInfo);
    if (trouve != infos.constEnd()) return *trouve;
    // Whatever CalculerInfo returns, nullptr included, is stored. The type is never worked out
    // again, and Enregistrer refuses it afterwards.
    const T resultat = CalculerInfo(ATypeInfo, ASize);
    // ASize only matters on this first lookup. If an enumeration is first seen with size 1, it
    // keeps ComparerByte even when a later call passes 4.
    infos.insert(ATypeInfo, resultat);
    return resultat;
}

template <class T>
bool TSingletonInfosGlobales<T>::Enregistrer(PTypeInfo ATypeInfo, T AInfo) {
    if (!ATypeInfo) return false;
    QHash<PTypeInfo, T>& infos = Dictionnaire();
    // Any kept entry blocks the registration, including a stored nullptr from an earlier GetInfo.
    if (infos.contains(ATypeInfo)) return false;
    infos.insert(ATypeInfo, AInfo);
    return true;
}

template <>
TComparateur_ TSingletonInfosGlobales<TComparateur_>::CalculerInfo(PTypeInfo ATypeInfo, qint32 ASize) {
    if (!ATypeInfo) return nullptr;
    // An attribute given with the type wins over every choice by kind.
    if (ATypeInfo->Attributs.Comparateur) return ATypeInfo->Attributs.Comparateur;
    using C = TBaseComparer;
    switch (ATypeInfo->Kind) {
    case tkInteger:
    case tkFloat: return ReponsesNombre(*ATypeInfo).Comparateur;
    case tkChar: return &C::ComparerAnsiChar;
    case tkEnumeration:
    // Only 1-byte enumerations and sets get a comparer. A 2-byte set gets nullptr.
    case tkSet: return ASize == 1 ? &C::ComparerByte : nullptr;
    // Only short strings with a maximum length of 255 are read as a count byte plus text,
    // case-insensitively.
    case tkString: return ATypeInfo->LongueurMax == 255 ? &C::ComparerShortTexte : nullptr;
    case tkClass: return &C::ComparerTObject;
    case tkPointer: return &C::ComparerPointer;
    case tkUString: return &C::ComparerTexte;
    default: return nullptr;
    }
}

// Enumerations, sets, classes and pointers fall to default and get no serialiser unless an
// attribute gives one.
template <>
TSerialiseur_ TSingletonInfosGlobales<TSerialiseur_>::CalculerInfo(PTypeInfo ATypeInfo, qint32) {
    if (!ATypeInfo) return nullptr;
    if (ATypeInfo->Attributs.Serialiseur) return ATypeInfo->Attributs.Serialiseur;
    using S = TBaseSerialiseur;
    switch (ATypeInfo->Kind) {
    case tkInteger:
    case tkFloat: return ReponsesNombre(*ATypeInfo).Serialiseur;
    case tkChar: return &S::SerialiserAnsiChar;
    // The plain function cannot know a smaller capacity: a read would overflow it.
    case tkString: return ATypeInfo->LongueurMax == 255 ? &S::SerialiserShortString : nullptr;
    case tkUString: return &S::SerialiserString;
    default: return nullptr;
    }
}

template <>
TClassStringReprDecl TSingletonInfosGlobales<TClassStringReprDecl>::CalculerInfo(PTypeInfo ATypeInfo, qint32) {
    // Text forms come only from registrations or attributes, with no choice by kind.
    return ATypeInfo ? ATypeInfo->Attributs.StringRepr : nullptr;
}

// Explicit instantiations that match the extern declarations in the header, so these members are
// compiled only here.
template class TSingletonInfosGlobales<TComparateur_>;
template class TSingletonInfosGlobales<TSerialiseur_>;
template class TSingletonInfosGlobales<TClassStringReprDecl>;
