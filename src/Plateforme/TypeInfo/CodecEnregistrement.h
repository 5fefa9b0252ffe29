#pragma once
// The little-endian codec of fixed-layout values: the records that travel or
// are stored as they are (the version record, host records, short strings,
// scrambled logins, week sets, user-base records, ...).
//
// Such a record is declared once: the struct, static_asserts on its size and
// on each field's offset, and ORVO_RECORD listing its fields; its memory is
// its layout. A record whose fields are not aligned in the bytes is declared
// packed (#pragma pack(push, 1)); the codec reaches fields by copying bytes,
// never through a typed pointer. Code reads such a record's members by value:
// a reference to a member that the packing misaligns (passing a nested
// record on by const reference, say) is undefined, and the sanitizer stops
// on it. A field of a type without type information declares its layout
// with ORVO_RECORD_SANS_INFO.
//
// The bytes of a value are as many as its size. Each declared field sits at
// its offset, encoded by its layout: ordinals, Int64, Single and Double
// (TDateTime) as little-endian numbers; nested records and static arrays
// field by field and element by element; sets and single-byte short strings
// as their bytes. Bytes that no field covers (padding, reserved bytes) are
// written as zeros and ignored on reading.
//
// Reading checks the size first: fewer bytes than the value raises EReadError
// and nothing past the given bytes is read; an enumeration (Boolean included)
// holding none of its values raises ERangeError. A failed read leaves the
// value as it was.
//
// A layout that cannot be fixed (strings, lists, object, interface and class
// references, Extended, a field without layout) raises ENotSupportedException
// naming the type, before any byte moves: a declaration fault, which the
// first test that encodes the record shows.

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <type_traits>

ORVO_CHAINE_RESSOURCE(CodecEnregistrement, OctetsManquants_SDD, u"Lecture de %s : %d octets attendus, %d disponibles")
ORVO_CHAINE_RESSOURCE(CodecEnregistrement, PlaceManquante_SDD, u"Écriture de %s : %d octets à écrire, place pour %d")
ORVO_CHAINE_RESSOURCE(CodecEnregistrement, ValeurHorsEnumeration_SDS,
                      u"Lecture de %s : la valeur %d n'est pas une valeur de %s")
ORVO_CHAINE_RESSOURCE(CodecEnregistrement, DispositionNonFixe_SS,
                      u"%s n'a pas de disposition fixe en octets : %s")

// The value at `valeur`, of the layout `type`, as its type->Taille bytes at
// `destination`, which has room for `place` bytes.
void EcrireEnregistrement(PTypeInfo type, const void* valeur, char* destination, qsizetype place);
// The value at `valeur` from the first type->Taille of the `taille` bytes at `source`.
void LireEnregistrement(PTypeInfo type, const char* source, qsizetype taille, void* valeur);

template <class T>
QByteArray EncoderEnregistrement(const T& valeur) {
    static_assert(std::is_trivially_copyable_v<T>, "une valeur de disposition fixe se copie octet par octet");
    QByteArray octets(qsizetype(sizeof(T)), Qt::Uninitialized);
    EcrireEnregistrement(DispositionDe<T>(), &valeur, octets.data(), octets.size());
    return octets;
}

template <class T>
void DecoderEnregistrement(QByteArrayView octets, T& valeur) {
    static_assert(std::is_trivially_copyable_v<T>, "une valeur de disposition fixe se copie octet par octet");
    LireEnregistrement(DispositionDe<T>(), octets.data(), octets.size(), &valeur);
}

template <class T>
T DecoderEnregistrement(QByteArrayView octets) {
    T valeur{};
    DecoderEnregistrement(octets, valeur);
    return valeur;
}

// A value held where a packed record's layout misaligns it (a wide short
// string or a version record at an odd offset of a wire record). Its bytes
// are the value's memory and it is reached only by copy, so that no
// constructor, member call or reference ever meets a misaligned address
// (the sanitizers stop on each). The codec lays it out as T.
template <class T>
struct TNonAligne {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char Octets[sizeof(T)];

    TNonAligne() { Definir(T{}); }
    TNonAligne(const T& valeur) { Definir(valeur); }

    T Valeur() const {
        T valeur;
        std::memcpy(&valeur, Octets, sizeof(T));
        return valeur;
    }
    void Definir(const T& valeur) { std::memcpy(Octets, &valeur, sizeof(T)); }
};
template <class T>
constexpr PTypeInfo DescripteurTypeOrvo(TTag<TNonAligne<T>>) {
    return nullptr;
}
template <class T>
PTypeInfo DispositionOrvo(TTag<TNonAligne<T>>) {
    return DispositionDe<T>();
}
