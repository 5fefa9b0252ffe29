/*
 * Checks the global registries that answer, for a type info and a byte size, which comparer,
 * serializer or string representation to use, and checks the standard comparers and serializers
 * they hand out. A lookup takes a registration made before the first lookup of that type, else the
 * type's declared attribute, else an answer picked by the type's kind and size. The first answer,
 * null included, is kept, and later registrations are refused. Comparers take pointers to two
 * values and the tests expect -1, 0 or 1. Serializers take a mode, a pointer to the value and a
 * formatter, and return the count of stream bytes, or -1 on a failed read.
 */
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Types/RegistresTypes.h"
#include "Plateforme/Rtl/Flux.h"
#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <QDate>
#include <cmath>

namespace registres {

using C = TBaseComparer;
using S = TBaseSerialiseur;

// Handed out by the comparer attribute of the test types; the tests recognise it by its address,
// so its result never matters.
qint32 ComparerToujoursEgal(const void*, const void*) { return 0; }
// A second, distinct address, used only through explicit registration, so a lookup that returns it
// proves the registration was taken over the attribute.
qint32 ComparerEnregistre(const void*, const void*) { return 1; }

// Attribute declaration that TypeDeclare and TypeEnregistre name through DefaultComparer;
// GetComparateur is what the registry returns when the attribute decides.
class TDeclComparateurEssai : public TComparerDecl {
public:
    TComparateur_ GetComparateur() const override { return &ComparerToujoursEgal; }
};
// The string representation registry answers with the declaration object itself, so the tests
// compare against Decl<TDeclReprEssai>() rather than a function address.
class TDeclReprEssai : public TStringReprDecl {
public:
    QString ToStringRepr(const void*) const override { return QStringLiteral("essai"); }
};

// Carries a comparer and a string representation attribute but no serializer one, so its
// serializer lookup falls back to the kind, and a record kind gives nothing.
struct TypeDeclare {
    qint32 Valeur = 0;
};
ORVO_RECORD(TypeDeclare, ORVO_CHAMP(Valeur), DefaultComparer(Decl<TDeclComparateurEssai>()),
            DefaultStringRepr(Decl<TDeclReprEssai>()))

// Declares a comparer, but is registered before any lookup: the registration wins.
struct TypeEnregistre {
    qint32 Valeur = 0;
};
ORVO_RECORD(TypeEnregistre, ORVO_CHAMP(Valeur), DefaultComparer(Decl<TDeclComparateurEssai>()))

struct TypeSansReponse {
    // No attribute and a record kind, so every lookup answers null; used to show that a null
    // answer is stored too.
    qint32 Valeur = 0;
};
ORVO_RECORD(TypeSansReponse, ORVO_CHAMP(Valeur))

enum TypeUnOctet : quint8 { u0, u1 };
// The one-byte enum is compared like a Byte, while the two-byte one below gets no comparer;
// neither gets a serializer by kind.
ORVO_ENUM(TypeUnOctet, u0, u1)
enum TypeDeuxOctets : quint16 { d0, d1 };
ORVO_ENUM(TypeDeuxOctets, d0, d1)

struct TypeEnsemble {
    quint8 Bits = 0;
};
// A set over the one-byte enum, stored in one byte and compared like a Byte.
ORVO_ENSEMBLE(TypeEnsemble, TypeInfo<TypeUnOctet>())

// Single-byte short strings as the fallback by kind knows them.
template <int N>
struct TypeCourte {
    // Length byte followed by up to N characters, so the size passed to lookups is N + 1: 256 for
    // N = 255 and 21 for N = 20.
    quint8 Longueur = 0;
    char Caracteres[N] = {};
};
using TypeCourte255 = TypeCourte<255>;
using TypeCourte20 = TypeCourte<20>;
ORVO_TYPEINFO(TypeCourte255, [] {
    // Registered as a string kind with a maximum length of 255; only this length is answered with
    // the short-string comparer and serializer, and the 20-character form gets neither.
    TTypeInfo info = orvo::typeinfo::De<TypeCourte255>(tkString, QStringLiteral("ShortString"));
    info.LongueurMax = 255;
    return info;
}())
ORVO_TYPEINFO(TypeCourte20, [] {
    TTypeInfo info = orvo::typeinfo::De<TypeCourte20>(tkString, QStringLiteral("String20"));
    info.LongueurMax = 20;
    return info;
}())

class TEssai : public TObject {
    // Minimal class whose pointer is compared with ComparerTObject and whose class reference is
    // written by SerialiserTClass.
    ORVO_CLASSE(TEssai, TObject)
};

struct TMinuterie {
    int Intervalle = 0;
};
// A pointer to this record is opaque: it is compared by address, and both Write and Read of it
// raise.
ORVO_POINTEUR_OPAQUE(TMinuterie)

}  // namespace registres

using namespace registres;

TEST(RegistresTypes, PrecedenceOfRegistrationAttributeAndKind) {
    // Registered when the registries were created.
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TDateTime>(), 8), &C::ComparerDate);
    // TDateTime and double share the size 8 yet get different comparers, so the type info and not
    // the size picks the registered entry.
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<double>(), 8), &C::ComparerReal);
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TGUID>(), 16), &C::ComparerTGUID);
    EXPECT_EQ(TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<double>(), 8), &S::SerialiserReal);
    EXPECT_EQ(TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<TDateTime>(), 8), &S::SerialiserTDateTime);
    // QByteArray has a registered comparer and serializer but no string representation.
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<QByteArray>(), 8), &C::ComparerTBytes);
    EXPECT_EQ(TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<QByteArray>(), 8), &S::SerialiserTBytes);
    EXPECT_EQ(TInfosGlobalesStringRepr::GetInfo(TypeInfo<QByteArray>(), 8), nullptr);

    // A registration made before the first lookup wins over the attribute.
    EXPECT_TRUE(TInfosGlobalesComparateurs::Enregistrer(TypeInfo<TypeEnregistre>(), &ComparerEnregistre));
    // Enregistrer returned true because no lookup of TypeEnregistre had happened yet; its
    // attribute would otherwise give ComparerToujoursEgal.
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeEnregistre>(), 4), &ComparerEnregistre);

    // The attribute wins over the kind (a record has none).
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeDeclare>(), 4), &ComparerToujoursEgal);
    // The string representation attribute answers with the declaration object.
    EXPECT_EQ(TInfosGlobalesStringRepr::GetInfo(TypeInfo<TypeDeclare>(), 4), Decl<TDeclReprEssai>());
    // No serializer attribute, and the record kind has no default.
    EXPECT_EQ(TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<TypeDeclare>(), 4), nullptr);

    // A null type info answers null instead of failing.
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(nullptr, 4), nullptr);
}

TEST(RegistresTypes, AnAnswerIsKeptEvenEmpty) {
    // Once answered, a later registration is refused and the answer stays.
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeSansReponse>(), 4), nullptr);
    // Refused because the lookup just above already stored a null answer for this type.
    EXPECT_FALSE(TInfosGlobalesComparateurs::Enregistrer(TypeInfo<TypeSansReponse>(), &ComparerEnregistre));
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeSansReponse>(), 4), nullptr);

    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeDeclare>(), 4), &ComparerToujoursEgal);
    // Refused likewise after an answer that came from the attribute; the attribute's comparer
    // stays.
    EXPECT_FALSE(TInfosGlobalesComparateurs::Enregistrer(TypeInfo<TypeDeclare>(), &ComparerEnregistre));
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeDeclare>(), 4), &ComparerToujoursEgal);

    // The size given with the first lookup decides for good.
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeDeuxOctets>(), 2), nullptr);
    // Size 1 alone would give ComparerByte, as for the one-byte enum, but the answer stored with
    // size 2 is kept whatever size later lookups pass.
    EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeDeuxOctets>(), 1), nullptr);
}

TEST(RegistresTypes, AnswersByKindFollowWidthAndSign) {
    // One row per type: the size to pass and the expected comparer and serializer, null where the
    // kind gives none at that size.
    struct Cas {
        const char* nom;
        PTypeInfo info;
        qint32 taille;
        TComparateur_ comparateur;
        TSerialiseur_ serialiseur;
    };
    // Int64 is compared but not serialized by kind, QString is compared with the collating
    // ComparerTexte rather than ComparerString, and class references and dynamic arrays get
    // nothing.
    const Cas cas[] = {
        {"ShortInt", TypeInfo<qint8>(), 1, &C::ComparerShortInt, &S::SerialiserShortInt},
        {"Byte", TypeInfo<quint8>(), 1, &C::ComparerByte, &S::SerialiserByte},
        {"SmallInt", TypeInfo<qint16>(), 2, &C::ComparerSmallInt, &S::SerialiserSmallInt},
        {"Word", TypeInfo<quint16>(), 2, &C::ComparerWord, &S::SerialiserWord},
        {"Integer", TypeInfo<qint32>(), 4, &C::ComparerInteger, &S::SerialiserInteger},
        {"Cardinal", TypeInfo<quint32>(), 4, &C::ComparerCardinal, &S::SerialiserCardinal},
        {"AnsiChar", TypeInfo<char>(), 1, &C::ComparerAnsiChar, &S::SerialiserAnsiChar},
        {"Char", TypeInfo<QChar>(), 2, &C::ComparerChar, &S::SerialiserChar},
        {"Boolean", TypeInfo<bool>(), 1, &C::ComparerBoolean, &S::SerialiserBool},
        {"enum 1 octet", TypeInfo<TypeUnOctet>(), 1, &C::ComparerByte, nullptr},
        {"enum 2 octets", TypeInfo<TypeDeuxOctets>(), 2, nullptr, nullptr},
        {"ensemble", TypeInfo<TypeEnsemble>(), 1, &C::ComparerByte, nullptr},
        {"Single", TypeInfo<float>(), 4, &C::ComparerSingle, &S::SerialiserSingle},
        {"Extended", TypeInfo<long double>(), 16, &C::ComparerExtended, &S::SerialiserExtended},
        {"Int64", TypeInfo<qint64>(), 8, &C::ComparerInt64, nullptr},
        {"string", TypeInfo<QString>(), 8, &C::ComparerTexte, &S::SerialiserString},
        {"ShortString", TypeInfo<TypeCourte255>(), 256, &C::ComparerShortTexte, &S::SerialiserShortString},
        {"String20", TypeInfo<TypeCourte20>(), 21, nullptr, nullptr},
        {"classe", TypeInfo<TEssai*>(), 8, &C::ComparerTObject, nullptr},
        {"pointeur opaque", TypeInfo<TMinuterie*>(), 8, &C::ComparerPointer, nullptr},  // never written
        {"TClass", TypeInfo<TClass>(), 8, nullptr, nullptr},
        {"tableau dynamique", TypeInfo<QList<qint32>>(), 8, nullptr, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(c.info, c.taille), c.comparateur);
        EXPECT_EQ(TInfosGlobalesSerialiseurs::GetInfo(c.info, c.taille), c.serialiseur);
        // No kind answers a string representation; only attributes do.
        EXPECT_EQ(TInfosGlobalesStringRepr::GetInfo(c.info, c.taille), nullptr);
    }
}

TEST(ComparateursStandard, WidthAndSign) {
    // Each value between bytes that would decide if they were read.
    struct Octets {
        quint8 avant, valeur, apres;
    };
    // The guard bytes order the opposite way from the values, so a comparer that read one byte too
    // many or too few would flip the sign.
    const Octets a{0x00, 0x01, 0xFF}, b{0xFF, 0x02, 0x00};
    EXPECT_EQ(C::ComparerByte(&a.valeur, &b.valeur), -1);
    EXPECT_EQ(C::ComparerAnsiChar(&b.valeur, &a.valeur), 1);

    const qint8 moins = -1, plus = 1;
    // Signed read: -1 sorts before 1.
    EXPECT_EQ(C::ComparerShortInt(&moins, &plus), -1);
    EXPECT_EQ(C::ComparerByte(&moins, &plus), 1);  // 255 unsigned

    // 0x8000 is 32768 as a Word but -32768 as a SmallInt, so the two comparers give opposite signs
    // on the same bits.
    const quint16 w1 = 0x8000, w2 = 0x0001;
    EXPECT_EQ(C::ComparerWord(&w1, &w2), 1);
    EXPECT_EQ(C::ComparerSmallInt(&w1, &w2), -1);

    // Same at 32 bits: 0x80000000 is 2147483648 unsigned and -2147483648 signed.
    const quint32 c1 = 0x80000000u, c2 = 1;
    EXPECT_EQ(C::ComparerCardinal(&c1, &c2), 1);
    EXPECT_EQ(C::ComparerInteger(&c1, &c2), -1);

    const qint64 i1 = -5, i2 = 3;
    EXPECT_EQ(C::ComparerInt64(&i1, &i2), -1);
    EXPECT_EQ(C::ComparerInt64(&i2, &i2), 0);
}

TEST(ComparateursStandard, Floats) {
    struct Cas {
        double a, b;
        // reel is the expected result of ComparerReal, and double_ that of ComparerDouble and
        // ComparerDate, which share the strict order.
        qint32 reel, double_;
    };
    // ComparerReal treats values within a small tolerance as equal: near 1 a gap of 1e-13 is
    // inside it and 1e-11 outside, while the strict comparers see both gaps. Zero and negative
    // zero are equal in both.
    const Cas cas[] = {
        {1.0, 1.0 + 1e-13, 0, -1},
        {1.0, 1.0 + 1e-11, -1, -1},
        {1e6, 1e6 + 1e-7, 0, -1},  // relative tolerance above 1
        {2.0, 1.0, 1, 1},
        {0.0, -0.0, 0, 0},
        {-INFINITY, INFINITY, -1, -1},  // no tolerance makes them equal
        {INFINITY, 1e308, 1, 1},
        // NaN equals NaN only and sorts below every number.
        {NAN, 5.0, -1, -1},
        {-INFINITY, NAN, 1, 1},
        {NAN, -NAN, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(C::ComparerReal(&c.a, &c.b), c.reel);
        EXPECT_EQ(C::ComparerDouble(&c.a, &c.b), c.double_);
        EXPECT_EQ(C::ComparerDate(&c.a, &c.b), c.double_);
    }
    const double nan = std::nan("");
    EXPECT_EQ(C::ComparerReal(&nan, &nan), 0);  // identical bits
    // Single keeps the NaN order: a float NaN sorts below zero.
    const float fnan = NAN, f0 = 0.0f;
    EXPECT_EQ(C::ComparerSingle(&fnan, &f0), -1);

    const float f1 = 1.0f, f2 = 1.5f;
    EXPECT_EQ(C::ComparerSingle(&f1, &f2), -1);
    // ComparerExtended also has a tolerance: a gap of 1e-14 at 1 compares equal.
    const long double e1 = 1.0L, e2 = 1.0L + 1e-14L;
    EXPECT_EQ(C::ComparerExtended(&e1, &e2), 0);
}

TEST(ComparateursStandard, Months) {
    const QDate origine(1899, 12, 30);
    // Dates are day counts from 1899-12-30 and the fractional part is the time of day, so 0.75 is
    // 18:00.
    auto date = [&](int a, int m, int j, double heure = 0) { return double(origine.daysTo(QDate(a, m, j))) + heure; };
    const double premier = date(2024, 3, 1), dernier = date(2024, 3, 31, 0.75), avril = date(2024, 4, 1);
    const double janvierSuivant = date(2025, 1, 2), decembre = date(2024, 12, 31);
    // Same month, so the differing day and time do not matter.
    EXPECT_EQ(C::ComparerMois(&premier, &dernier), 0);
    EXPECT_EQ(C::ComparerMois(&dernier, &avril), -1);
    // The year decides before the month: January 2025 sorts after December 2024.
    EXPECT_EQ(C::ComparerMois(&janvierSuivant, &decembre), 1);
    const double infini = INFINITY;
    EXPECT_EQ(C::ComparerMois(&infini, &premier), 1);  // no date: plain order, no crash
}

TEST(ComparateursStandard, TextsGuidsAndObjects) {
    const QString a = QStringLiteral("abc"), A = QStringLiteral("ABC"), e = QStringLiteral("é"), f = QStringLiteral("f");
    // ComparerTexte ignores case while ComparerString does not.
    EXPECT_EQ(C::ComparerTexte(&a, &A), 0);
    EXPECT_NE(C::ComparerString(&a, &A), 0);
    EXPECT_EQ(C::ComparerTexte(&e, &f), -1);  // French collation, not code order

    // Short strings compare their first Longueur characters; the Texte variant ignores case and
    // the String variant does not.
    TypeCourte255 c1, c2;
    c1.Longueur = 3;
    std::memcpy(c1.Caracteres, "abc", 3);
    c2.Longueur = 3;
    std::memcpy(c2.Caracteres, "ABC", 3);
    EXPECT_EQ(C::ComparerShortTexte(&c1, &c2), 0);
    EXPECT_NE(C::ComparerShortString(&c1, &c2), 0);

    // Byte after byte of the memory layout, unsigned.
    TGUID g1 = TGUID::Depuis("{00000001-0000-0000-0000-000000000000}");
    // g2's first field is the larger number, but its first byte in memory is the lower, so g1
    // sorts after it.
    TGUID g2 = TGUID::Depuis("{00000100-0000-0000-0000-000000000000}");
    EXPECT_EQ(C::ComparerTGUID(&g1, &g2), 1);  // first byte 01 against 00
    // The bytes 0x80 and 0x7F differ at the same place, and an unsigned compare puts 0x80 above.
    TGUID g3 = TGUID::Depuis("{00000000-0000-0000-8000-000000000000}");
    TGUID g4 = TGUID::Depuis("{00000000-0000-0000-7F00-000000000000}");
    EXPECT_EQ(C::ComparerTGUID(&g3, &g4), 1);
    EXPECT_EQ(C::ComparerTGUID(&g3, &g3), 0);

    // Elements of one array lie at increasing addresses; the first sorts before the second.
    TEssai objets[2];
    TObject* p1 = &objets[0];
    TObject* p2 = &objets[1];
    EXPECT_EQ(C::ComparerTObject(&p1, &p2), -1);
}

TEST(ComparateursStandard, BytesAndAddresses) {
    struct Cas {
        QByteArray a, b;
        qint32 resultat;
    };
    // Each row is checked in both orders, so every result must flip sign when the operands swap.
    const Cas cas[] = {
        {QByteArray(), QByteArray(), 0},
        {QByteArray(), QByteArray(1, '\0'), -1},  // a proper prefix comes first
        {"ab", "abc", -1},
        {"abd", "abc", 1},
        {"\x80", "\x7F", 1},  // unsigned
        {"\x01\xFF", "\x02", -1},  // the first difference decides, not the length
        {QByteArray("a\0b", 3), QByteArray("a\0b", 3), 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.a.toHex().toStdString() + " " + c.b.toHex().toStdString());
        EXPECT_EQ(C::ComparerTBytes(&c.a, &c.b), c.resultat);
        EXPECT_EQ(C::ComparerTBytes(&c.b, &c.a), -c.resultat);
    }

    // Sixteen bytes and no more: what follows them never decides.
    struct Adresse {
        quint8 octets[16];
        quint8 apres;
    };
    // Only apres differs, and it lies past the sixteen compared bytes.
    Adresse a{}, b{};
    a.apres = 1;
    EXPECT_EQ(C::ComparerOctetsFixes<16>(&a, &b), 0);
    // The last byte differs, 0x80 against 0x01, so a sorts after b.
    a.octets[15] = 0x80;
    b.octets[15] = 0x01;
    EXPECT_EQ(C::ComparerOctetsFixes<16>(&a, &b), 1);
    // An earlier differing byte now decides, against the last one.
    b.octets[0] = 0x01;
    EXPECT_EQ(C::ComparerOctetsFixes<16>(&a, &b), -1);

    TMinuterie minuteries[2];
    TMinuterie* p1 = &minuteries[0];
    TMinuterie* p2 = &minuteries[1];
    // A null pointer sorts before any object's address.
    TMinuterie* nul = nullptr;
    EXPECT_EQ(C::ComparerPointer(&p1, &p2), -1);
    EXPECT_EQ(C::ComparerPointer(&p2, &p1), 1);
    EXPECT_EQ(C::ComparerPointer(&nul, &p1), -1);
    EXPECT_EQ(C::ComparerPointer(&p1, &p1), 0);
}

TEST(SerialiseursStandard, OnlyTheValueIsTransferred) {
    struct Cas {
        const char* nom;
        TSerialiseur_ serialiseur;
        QByteArray valeur;  // the value's bytes in memory
        // Bytes expected in the stream, whose size the serializer's return value must match.
        QByteArray flux;
    };
    // Values go through in their little-endian memory order, except AnsiChar, whose single byte is
    // widened to the two-byte form Char writes.
    const Cas cas[] = {
        {"Byte", &S::SerialiserByte, QByteArray::fromHex("FE"), QByteArray::fromHex("FE")},
        {"ShortInt", &S::SerialiserShortInt, QByteArray::fromHex("80"), QByteArray::fromHex("80")},
        {"Word", &S::SerialiserWord, QByteArray::fromHex("3412"), QByteArray::fromHex("3412")},
        {"Integer", &S::SerialiserInteger, QByteArray::fromHex("78563412"), QByteArray::fromHex("78563412")},
        {"Boolean", &S::SerialiserBool, QByteArray::fromHex("01"), QByteArray::fromHex("01")},
        {"AnsiChar", &S::SerialiserAnsiChar, QByteArray::fromHex("E9"), QByteArray::fromHex("E900")},
        {"Char", &S::SerialiserChar, QByteArray::fromHex("E900"), QByteArray::fromHex("E900")},
        {"Real", &S::SerialiserReal, QByteArray::fromHex("000000000000F03F"), QByteArray::fromHex("000000000000F03F")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The value sits between two guard bytes that must neither be written nor changed.
        QByteArray memoire = 'G' + c.valeur + 'G';
        auto ecrivain = NouveauFormatter();
        // The return value counts stream bytes, not memory bytes: two for AnsiChar.
        EXPECT_EQ(c.serialiseur(mSerialise, memoire.data() + 1, ecrivain.get()), c.flux.size());
        EXPECT_EQ(Contenu(*ecrivain), c.flux);

        // The read target starts at zero between the same guards, so comparing the whole buffer
        // with memoire checks both the value read back and the untouched guards.
        QByteArray lue = 'G' + QByteArray(c.valeur.size(), '\0') + 'G';
        auto lecteur = NouveauFormatter(c.flux);
        EXPECT_EQ(c.serialiseur(mDeserialise, lue.data() + 1, lecteur.get()), c.flux.size());
        EXPECT_EQ(lue, memoire);
    }
}

TEST(SerialiseursStandard, TextsClassesAndFailedReads) {
    QString texte = QStringLiteral("abc");
    auto ecrivain = NouveauFormatter();
    // The expected bytes pin the exact stream form of a three-character string.
    S::SerialiserString(mSerialise, &texte, ecrivain.get());
    EXPECT_EQ(Contenu(*ecrivain), QByteArray::fromHex("03000000616263"));

    // ClasseStatique gives the class reference of TEssai, which is written as text.
    TClass classe = TEssai::ClasseStatique();
    auto ecrivainClasse = NouveauFormatter();
    S::SerialiserTClass(mSerialise, &classe, ecrivainClasse.get());
    EXPECT_EQ(Contenu(*ecrivainClasse), QByteArray::fromHex("06000000544553534149"));  // "TESSAI"

    // A read that fails without raising leaves the value as it was.
    auto vide = NouveauFormatter({}, TModeErreur::Statut);
    // An empty stream in Statut mode: the integer cannot be read, and 42 shows whether the target
    // was touched.
    qint32 valeur = 42;
    EXPECT_EQ(S::SerialiserInteger(mDeserialise, &valeur, vide.get()), -1);
    EXPECT_EQ(valeur, 42);
}

TEST(SerialiseursStandard, ShortStringLimitedTo255) {
    TypeCourte255 courte;
    // Two stored bytes; the written form converts them instead of copying, so the expected bytes
    // differ from the memory bytes.
    courte.Longueur = 2;
    courte.Caracteres[0] = 'h';
    courte.Caracteres[1] = char(0xE9);  // é in Windows-1252
    auto ecrivain = NouveauFormatter();
    S::SerialiserShortString(mSerialise, &courte, ecrivain.get());
    EXPECT_EQ(Contenu(*ecrivain), QByteArray::fromHex("0300000068C3A9"));

    // 300 characters, more than a short string holds.
    QString long_(300, u'x');
    auto ecrivainLong = NouveauFormatter();
    S::SerialiserString(mSerialise, &long_, ecrivainLong.get());
    // The guard byte sits right after the 255-character buffer, so an overlong read would
    // overwrite it.
    struct {
        TypeCourte255 valeur;
        quint8 garde = 0x5A;
    } lue;
    auto lecteur = NouveauFormatter(Contenu(*ecrivainLong));
    S::SerialiserShortString(mDeserialise, &lue.valeur, lecteur.get());
    // The read keeps the first 255 characters and stops.
    EXPECT_EQ(lue.valeur.Longueur, 255);
    EXPECT_EQ(lue.valeur.Caracteres[254], 'x');
    EXPECT_EQ(lue.garde, 0x5A);
}

TEST(SerialiseursStandard, BytesAsADynamicArrayOfByte) {
    struct Cas {
        QByteArray valeur;
        QByteArray flux;
    };
    // An empty array still writes its count, zero.
    const Cas cas[] = {
        {QByteArray(), QByteArray::fromHex("00000000")},
        {QByteArray::fromHex("01FF00"), QByteArray::fromHex("03000000 01FF00")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.flux.toHex().toStdString());
        QByteArray valeur = c.valeur;
        auto ecrivain = NouveauFormatter();
        EXPECT_EQ(S::SerialiserTBytes(mSerialise, &valeur, ecrivain.get()), c.flux.size());
        EXPECT_EQ(Contenu(*ecrivain), c.flux);
        // The bytes of the same values in a list of Byte.
        QList<quint8> liste(c.valeur.begin(), c.valeur.end());
        auto ecrivainListe = NouveauFormatter();
        // The registered TBytes serializer must match the generic dynamic-array form byte for
        // byte.
        ecrivainListe->Write(&liste, TypeInfo<QList<quint8>>());
        EXPECT_EQ(Contenu(*ecrivainListe), c.flux);

        // Starts non-empty so the check shows the read replaces the content rather than appending
        // to it.
        QByteArray lue("avant");
        EXPECT_EQ(S::SerialiserTBytes(mDeserialise, &lue, NouveauFormatter(c.flux).get()), c.flux.size());
        EXPECT_EQ(lue, c.valeur);
    }
}

TEST(SerialiseursStandard, MalformedBytes) {
    struct Cas {
        const char* nom;
        QByteArray flux;
        TStatutLecture statut;
    };
    // Rows: a count of -1, a count larger than the stream, a whole count with its bytes cut, and a
    // count that is itself cut.
    const Cas cas[] = {
        {"compte négatif", QByteArray::fromHex("FFFFFFFF 00"), TStatutLecture::DonneesInvalides},
        {"compte au-delà du flux", QByteArray::fromHex("00CA9A3B 0102"), TStatutLecture::DonneesManquantes},
        {"octets coupés", QByteArray::fromHex("03000000 0102"), TStatutLecture::DonneesManquantes},
        {"compte coupé", QByteArray::fromHex("0300"), TStatutLecture::DonneesManquantes},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // In Statut mode a stream that ends early gives a negative result instead of raising.
        auto lecteur = NouveauFormatter(c.flux, TModeErreur::Statut);
        QByteArray lue("avant");
        // A malformed count raises whatever the mode; a stream that ends answers -1.
        try {
            // Either outcome is accepted here, a raised EReadError or a negative result; the
            // status and the emptied target are checked after.
            EXPECT_LT(S::SerialiserTBytes(mDeserialise, &lue, lecteur.get()), 0);
        } catch (const EReadError&) {
        }
        // The status tells a malformed count from a stream that ends too soon.
        EXPECT_EQ(lecteur->GetStatut(), c.statut);
        EXPECT_TRUE(lue.isEmpty());  // never a partial array
    }
}

TEST(SerialiseursStandard, AnOpaquePointerIsNotWritten) {
    TMinuterie minuterie;
    // Write raises on the tkPointer kind, and the message names that kind.
    TMinuterie* pointeur = &minuterie;
    auto ecrivain = NouveauFormatter();
    try {
        ecrivain->Write(&pointeur, TypeInfo<TMinuterie*>());
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TBinaryFormatter.Write () ne sait pas écrire une donnée de type tkPointer"));
    }
    // Nothing reached the stream before the error.
    EXPECT_TRUE(Contenu(*ecrivain).isEmpty());
    // Eight bytes are present, enough for a pointer, so the read fails on the kind, not on a short
    // stream.
    auto lecteur = NouveauFormatter(QByteArray(8, '\x11'));
    EXPECT_THROW(lecteur->Read(&pointeur, TypeInfo<TMinuterie*>()), Exception);
    // The failed read leaves the pointer as it was.
    EXPECT_EQ(pointeur, &minuterie);
}
