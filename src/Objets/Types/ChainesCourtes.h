#pragma once
// Fixed-capacity short strings: value types of a fixed byte size, with no
// reference to heap memory, held by records that are stored in record tables,
// copied as bytes or sent over the network.
//
// TypeChaineCourte<N> (UTF-16):           Word count (LE), then N code units.
// TypeChaineCourteAnsi<N> (Windows-1252): Byte count, then N bytes.
// Units after the count are zero; no terminating zero of their own.
//
// Storing never fails: too long a text is cut to the capacity. The typed reads
// (ToString, conversion to QString, equality, conversion to the wide twin)
// raise when the stored count exceeds the capacity, which only bytes from
// outside can cause. The comparers, serialisers and text forms clamp such a
// count to the capacity instead: they never fail and never read past the
// value.
//
// Raw bytes go through the record codec (EcrireOctets/LireOctets here, or the
// enclosing record's encoding), never by copying the C++ object.
//
// The capacities that carry type information declare their comparer,
// serialiser and text form to the type registries, so that record fields of
// them can be indexed; the others (wide 30, 128 and 255) are used through
// their conversions only, and declare only their layout, which records carry.

#include "Objets/Types/RegistresTypes.h"
#include "Objets/Outils/Version.h"
#include "Plateforme/Rtl/Ansi.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <cstddef>

ORVO_CHAINE_RESSOURCE(ChaineCourte, MauvaiseTailleChaineCourte_DD,
                      u"Une chaîne courte de taille %0:d ne peut être traitée en tant que TypeChaineCourte%1:d")
ORVO_CHAINE_RESSOURCE(ChaineCourte, MauvaiseTailleChaineCourteAnsi_DD,
                      u"Une chaîne courte ANSI de taille %0:d ne peut être traitée en tant que "
                      u"TypeChaineCourte%1:dAnsi")

// The routines under the templates, given the fields and the capacity.
namespace DetailChainesCourtes {

// Raise (plain Exception) when the count exceeds the capacity.
QString LireLarge(quint16 longueur, const QChar* caracteres, qint32 capacite);
QByteArray LireAnsi(quint8 longueur, const char* caracteres, qint32 capacite);
// The count clamped to the capacity: never raise.
QString TexteLarge(quint16 longueur, const QChar* caracteres, qint32 capacite);
QByteArray OctetsAnsi(quint8 longueur, const char* caracteres, qint32 capacite);

void EcrireLarge(quint16& longueur, QChar* caracteres, qint32 capacite, const QString& texte);
void EcrireAnsi(quint8& longueur, char* caracteres, qint32 capacite, QByteArrayView texte);

// Case-insensitive, French collation: -1, 0 or 1.
qint32 ComparerTextes(const QString& a, const QString& b);

// The text travels as an ordinary string (its capacity is not written); a
// string read is cut to the capacity, and a failed read changes nothing.
qint32 SerialiserLarge(qint32 capacite, TypeModeSerialisation mode, quint16& longueur, QChar* caracteres,
                       IFormatterTypesSimples* formatter);
qint32 SerialiserAnsi(qint32 capacite, TypeModeSerialisation mode, quint8& longueur, char* caracteres,
                      IFormatterTypesSimples* formatter);

}  // namespace DetailChainesCourtes

template <int N>
struct TypeChaineCourteAnsi;

template <int N>
struct TypeChaineCourte {
    static_assert(N > 0 && N <= 0xFFFF);
    static constexpr qint32 Capacite = N;
    static constexpr qint32 Taille = 2 + 2 * N;  // bytes in records, files and on the wire

    quint16 FLongueur = 0;
    QChar FCaracteres[N] = {};

    TypeChaineCourte() = default;
    TypeChaineCourte(const QString& texte) { FromString(texte); }
    TypeChaineCourte(const TypeChaineCourteAnsi<N>& ansi) { FromString(ansi.ToString()); }

    QString ToString() const { return DetailChainesCourtes::LireLarge(FLongueur, FCaracteres, N); }
    void FromString(const QString& texte) { DetailChainesCourtes::EcrireLarge(FLongueur, FCaracteres, N, texte); }
    operator QString() const { return ToString(); }
    // Exact, code unit by code unit.
    bool operator==(const QString& texte) const { return ToString() == texte; }

    // The text with the count clamped to the capacity; never raises.
    QString TexteBorne() const { return DetailChainesCourtes::TexteLarge(FLongueur, FCaracteres, N); }

    // Taille bytes at `destination`, the count as stored.
    void EcrireOctets(char* destination) const {
        EcrireEnregistrement(DispositionDe<TypeChaineCourte>(), this, destination, Taille);
    }
    // From Taille bytes at `source`.
    static TypeChaineCourte LireOctets(const char* source) {
        TypeChaineCourte valeur;
        LireEnregistrement(DispositionDe<TypeChaineCourte>(), source, Taille, &valeur);
        return valeur;
    }
};

template <int N>
struct TypeChaineCourteAnsi {
    static_assert(N > 0 && N <= 0xFF);
    static constexpr qint32 Capacite = N;
    static constexpr qint32 Taille = 1 + N;

    quint8 FLongueur = 0;
    char FCaracteres[N] = {};

    TypeChaineCourteAnsi() = default;
    TypeChaineCourteAnsi(const QString& texte) { FromString(texte); }

    // Through Windows-1252.
    QString ToString() const;
    // Converted to Windows-1252 first, then cut to N bytes.
    void FromString(const QString& texte);
    operator QString() const { return ToString(); }
    bool operator==(const QString& texte) const { return ToString() == texte; }

    // The bytes themselves.
    QByteArray ToAnsiString() const { return DetailChainesCourtes::LireAnsi(FLongueur, FCaracteres, N); }
    void FromAnsiString(QByteArrayView octets) {
        DetailChainesCourtes::EcrireAnsi(FLongueur, FCaracteres, N, octets);
    }

    QString TexteBorne() const;

    void EcrireOctets(char* destination) const {
        EcrireEnregistrement(DispositionDe<TypeChaineCourteAnsi>(), this, destination, Taille);
    }
    static TypeChaineCourteAnsi LireOctets(const char* source) {
        TypeChaineCourteAnsi valeur;
        LireEnregistrement(DispositionDe<TypeChaineCourteAnsi>(), source, Taille, &valeur);
        return valeur;
    }
};

template <int N>
QString TypeChaineCourteAnsi<N>::ToString() const {
    return AnsiVersTexte(ToAnsiString());
}
template <int N>
void TypeChaineCourteAnsi<N>::FromString(const QString& texte) {
    FromAnsiString(TexteVersAnsi(texte));
}
template <int N>
QString TypeChaineCourteAnsi<N>::TexteBorne() const {
    return AnsiVersTexte(DetailChainesCourtes::OctetsAnsi(FLongueur, FCaracteres, N));
}

// The shared routines under their own names.
template <int N>
QString LireChaineCourte(const TypeChaineCourte<N>& valeur) {
    return valeur.ToString();
}
template <int N>
void EcrireChaineCourte(TypeChaineCourte<N>& valeur, const QString& texte) {
    valeur.FromString(texte);
}
template <int N>
QByteArray LireChaineCourteAnsiEnAnsiString(const TypeChaineCourteAnsi<N>& valeur) {
    return valeur.ToAnsiString();
}
template <int N>
void EcrireChaineCourteAnsiDepuisAnsiString(TypeChaineCourteAnsi<N>& valeur, QByteArrayView octets) {
    valeur.FromAnsiString(octets);
}
template <int N>
QString LireChaineCourteAnsi(const TypeChaineCourteAnsi<N>& valeur) {
    return valeur.ToString();
}
template <int N>
void EcrireChaineCourteAnsi(TypeChaineCourteAnsi<N>& valeur, const QString& texte) {
    valeur.FromString(texte);
}

// The comparers: case-insensitive French collation of the texts, -1, 0 or 1.
template <int N>
qint32 ComparerChaineCourte(const void* valeur1, const void* valeur2) {
    return DetailChainesCourtes::ComparerTextes(static_cast<const TypeChaineCourte<N>*>(valeur1)->TexteBorne(),
                                                static_cast<const TypeChaineCourte<N>*>(valeur2)->TexteBorne());
}
template <int N>
qint32 ComparerChaineCourteAnsi(const void* valeur1, const void* valeur2) {
    return DetailChainesCourtes::ComparerTextes(
        static_cast<const TypeChaineCourteAnsi<N>*>(valeur1)->TexteBorne(),
        static_cast<const TypeChaineCourteAnsi<N>*>(valeur2)->TexteBorne());
}

// The serialisers, on the address of a value.
template <int N>
qint32 SerialiserChaineCourteCapacite(TypeModeSerialisation AMode, void* AContenu, IFormatterTypesSimples* AFormatter) {
    auto* valeur = static_cast<TypeChaineCourte<N>*>(AContenu);
    return DetailChainesCourtes::SerialiserLarge(N, AMode, valeur->FLongueur, valeur->FCaracteres, AFormatter);
}
template <int N>
qint32 SerialiserChaineCourteAnsiCapacite(TypeModeSerialisation AMode, void* AContenu,
                                          IFormatterTypesSimples* AFormatter) {
    auto* valeur = static_cast<TypeChaineCourteAnsi<N>*>(AContenu);
    return DetailChainesCourtes::SerialiserAnsi(N, AMode, valeur->FLongueur, valeur->FCaracteres, AFormatter);
}

// The declaration classes given to the registries, one per capacity: each
// knows its capacity, so that a count from outside is clamped to it.
template <int N>
class TComparerChaineCourte : public TComparerDecl {
public:
    TComparateur_ GetComparateur() const override { return &ComparerChaineCourte<N>; }
};
template <int N>
class TComparerChaineCourteAnsi : public TComparerDecl {
public:
    TComparateur_ GetComparateur() const override { return &ComparerChaineCourteAnsi<N>; }
};

class TAuxSerializerChaineCourte : public TSerializerDecl {};
template <int N>
class TSerializerChaineCourte : public TAuxSerializerChaineCourte {
public:
    static qint32 SerialiserChaineCourte(TypeModeSerialisation AMode, void* AContenu,
                                         IFormatterTypesSimples* AFormatter) {
        return SerialiserChaineCourteCapacite<N>(AMode, AContenu, AFormatter);
    }
    TSerialiseur_ GetSerialiseur() const override { return &SerialiserChaineCourte; }
};
template <int N>
class TSerializerChaineCourteAnsi : public TAuxSerializerChaineCourte {
public:
    static qint32 SerialiserChaineCourteAnsi(TypeModeSerialisation AMode, void* AContenu,
                                             IFormatterTypesSimples* AFormatter) {
        return SerialiserChaineCourteAnsiCapacite<N>(AMode, AContenu, AFormatter);
    }
    TSerialiseur_ GetSerialiseur() const override { return &SerialiserChaineCourteAnsi; }
};

// Text form: the text itself; any text is accepted, cut to the capacity.
class TAuxStringReprChaineCourte : public TStringReprDecl {};
template <int N>
class TStringReprChaineCourte : public TAuxStringReprChaineCourte {
public:
    QString ToStringRepr(const void* AContenu) const override {
        return static_cast<const TypeChaineCourte<N>*>(AContenu)->TexteBorne();
    }
    bool FromStrinRepr(void* AContenu, const QString& ARepr) const override {
        static_cast<TypeChaineCourte<N>*>(AContenu)->FromString(ARepr);
        return true;
    }
};
class TAuxStringReprChaineCourteAnsi : public TStringReprDecl {};
template <int N>
class TStringReprChaineCourteAnsi : public TAuxStringReprChaineCourteAnsi {
public:
    QString ToStringRepr(const void* AContenu) const override {
        return static_cast<const TypeChaineCourteAnsi<N>*>(AContenu)->TexteBorne();
    }
    bool FromStrinRepr(void* AContenu, const QString& ARepr) const override {
        static_cast<TypeChaineCourteAnsi<N>*>(AContenu)->FromString(ARepr);
        return true;
    }
};

// The capacities of the system.
using TypeChaineCourte30 = TypeChaineCourte<30>;
using TypeChaineCourte32 = TypeChaineCourte<32>;
using TypeChaineCourte48 = TypeChaineCourte<48>;
using TypeChaineCourte50 = TypeChaineCourte<50>;
using TypeChaineCourte60 = TypeChaineCourte<60>;
using TypeChaineCourte128 = TypeChaineCourte<128>;  // class names in network-order envelopes
using TypeChaineCourte200 = TypeChaineCourte<200>;
using TypeChaineCourte255 = TypeChaineCourte<255>;
using TypeChaineCourte30Ansi = TypeChaineCourteAnsi<30>;
using TypeChaineCourte31Ansi = TypeChaineCourteAnsi<31>;
using TypeChaineCourte32Ansi = TypeChaineCourteAnsi<32>;
using TypeChaineCourte40Ansi = TypeChaineCourteAnsi<40>;
using TypeChaineCourte50Ansi = TypeChaineCourteAnsi<50>;
using TypeChaineCourte60Ansi = TypeChaineCourteAnsi<60>;
using TypeChaineCourte255Ansi = TypeChaineCourteAnsi<255>;

// The layouts that records and files depend on.
static_assert(sizeof(TypeChaineCourte32) == 66 && offsetof(TypeChaineCourte32, FCaracteres) == 2);
static_assert(sizeof(TypeChaineCourte128) == 258 && sizeof(TypeChaineCourte255) == 512);
static_assert(sizeof(TypeChaineCourte31Ansi) == 32 && offsetof(TypeChaineCourte31Ansi, FCaracteres) == 1);
static_assert(sizeof(TypeChaineCourte32Ansi) == 33 && sizeof(TypeChaineCourte60Ansi) == 61);
static_assert(sizeof(TypeChaineCourte255Ansi) == 256 && alignof(TypeChaineCourte255Ansi) == 1);

// Type information: a record of its two fields, with its three attributes.
#define ORVO_CHAINE_COURTE_DECLAREE(N)                                                             \
    ORVO_RECORD(TypeChaineCourte##N, ORVO_CHAMP(FLongueur), ORVO_CHAMP(FCaracteres),              \
                DefaultComparer(Decl<TComparerChaineCourte<N>>()),                                 \
                DefaultSerializer(Decl<TSerializerChaineCourte<N>>()),                             \
                DefaultStringRepr(Decl<TStringReprChaineCourte<N>>()))
#define ORVO_CHAINE_COURTE_ANSI_DECLAREE(N)                                                        \
    ORVO_RECORD(TypeChaineCourte##N##Ansi, ORVO_CHAMP(FLongueur), ORVO_CHAMP(FCaracteres),        \
                DefaultComparer(Decl<TComparerChaineCourteAnsi<N>>()),                             \
                DefaultSerializer(Decl<TSerializerChaineCourteAnsi<N>>()),                         \
                DefaultStringRepr(Decl<TStringReprChaineCourteAnsi<N>>()))

ORVO_CHAINE_COURTE_DECLAREE(32)
ORVO_CHAINE_COURTE_DECLAREE(48)
ORVO_CHAINE_COURTE_DECLAREE(50)
ORVO_CHAINE_COURTE_DECLAREE(60)
ORVO_CHAINE_COURTE_DECLAREE(200)
ORVO_CHAINE_COURTE_ANSI_DECLAREE(30)
ORVO_CHAINE_COURTE_ANSI_DECLAREE(31)
ORVO_CHAINE_COURTE_ANSI_DECLAREE(32)
ORVO_CHAINE_COURTE_ANSI_DECLAREE(40)
ORVO_CHAINE_COURTE_ANSI_DECLAREE(50)
ORVO_CHAINE_COURTE_ANSI_DECLAREE(60)
ORVO_CHAINE_COURTE_ANSI_DECLAREE(255)
ORVO_RECORD_SANS_INFO(TypeChaineCourte30, ORVO_CHAMP(FLongueur), ORVO_CHAMP(FCaracteres))
ORVO_RECORD_SANS_INFO(TypeChaineCourte128, ORVO_CHAMP(FLongueur), ORVO_CHAMP(FCaracteres))
ORVO_RECORD_SANS_INFO(TypeChaineCourte255, ORVO_CHAMP(FLongueur), ORVO_CHAMP(FCaracteres))

#undef ORVO_CHAINE_COURTE_DECLAREE
#undef ORVO_CHAINE_COURTE_ANSI_DECLAREE

// The version record carried by network peers and files, 272 bytes.
struct TypeNetVersion {
    static constexpr qint32 Taille = 272;

    TypeChaineCourte255Ansi NomApplication;
    quint32 NoVersion = 0;
    quint32 NoSousVersion = 0;
    quint32 NoRelease = 0;
    quint32 NoSousRelease = 0;

    // Taille bytes at `destination`, and back (the record codec).
    void EcrireOctets(char* destination) const;
    static TypeNetVersion LireOctets(const char* source);
};
static_assert(sizeof(TypeNetVersion) == TypeNetVersion::Taille);
static_assert(offsetof(TypeNetVersion, NoVersion) == 256 && offsetof(TypeNetVersion, NoSousVersion) == 260 &&
              offsetof(TypeNetVersion, NoRelease) == 264 && offsetof(TypeNetVersion, NoSousRelease) == 268);
ORVO_RECORD(TypeNetVersion, ORVO_CHAMP(NomApplication), ORVO_CHAMP(NoVersion), ORVO_CHAMP(NoSousVersion),
            ORVO_CHAMP(NoRelease), ORVO_CHAMP(NoSousRelease))

// The name, and the low byte of each of the four numbers.
TypeVersion NetVersionVersVersion(const TypeNetVersion& version);
// The first four numbers (missing ones 0), the name cut to 255 ANSI characters.
TypeNetVersion VersionVersNetVersion(const TypeVersion& version);
