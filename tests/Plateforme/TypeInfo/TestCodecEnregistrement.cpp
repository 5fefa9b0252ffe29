/*
 * Checks the record codec, which converts records described by ORVO_RECORD into bytes laid out at
 * the same offsets as in memory, with each field little-endian. Padding is written as zero and
 * ignored on reading. Static assertions pin each layout, so the expected byte strings follow
 * directly from the offsets. Failure cases: too few bytes raise EReadError, an out-of-range enum
 * or boolean raises ERangeError, a destination too small raises EWriteError, and a layout that is
 * not fixed raises ENotSupportedException. The tests check that neither side's storage changes on
 * any of these.
 */
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QList>
#include <cstring>
#include <functional>
#include <memory>

namespace codec {

enum TypeGenre : quint8 { gAucun, gClient, gServeur };
// Registers the names and values of the enum; a byte above gServeur (2) is refused when read.
ORVO_ENUM(TypeGenre, gAucun, gClient, gServeur)

struct TypeGenres {
    // One bit per enum ordinal: gClient | gServeur = (1<<1) | (1<<2) = 0x06.
    quint8 Bits = 0;
};
ORVO_ENSEMBLE(TypeGenres, TypeInfo<TypeGenre>())

struct TypePoint {
    qint16 X = 0;
    qint16 Y = 0;
};
ORVO_RECORD(TypePoint, ORVO_CHAMP(X), ORVO_CHAMP(Y))
static_assert(sizeof(TypePoint) == 4);

// Every kind of field the codec carries, with a padding byte at 29.
struct TypeEssai {
    bool Actif = false;
    TypeGenre Genre = gAucun;
    QChar Initiale;
    quint32 Compte = 0;
    qint64 Grand = 0;
    TDateTime Heure;
    float Taux = 0;
    char Code = 0;
    TypePoint Points[2] = {};
    TTableauEnum<TypeGenre, quint16> ParGenre{};
    quint8 Octets[3] = {};
    TypeGenres Genres;
};
// Worked layout: Code sits at 28 and qint16 alignment puts Points at 30, leaving padding at 29.
// Three quint16 counts take 38 to 44, Octets 44 to 47 and Genres byte 47, for 48 bytes in all.
static_assert(sizeof(TypeEssai) == 48);
static_assert(offsetof(TypeEssai, Genre) == 1 && offsetof(TypeEssai, Initiale) == 2 &&
              offsetof(TypeEssai, Compte) == 4 && offsetof(TypeEssai, Grand) == 8 && offsetof(TypeEssai, Heure) == 16 &&
              offsetof(TypeEssai, Taux) == 24 && offsetof(TypeEssai, Code) == 28 && offsetof(TypeEssai, Points) == 30 &&
              offsetof(TypeEssai, ParGenre) == 38 && offsetof(TypeEssai, Octets) == 44 &&
              offsetof(TypeEssai, Genres) == 47);
ORVO_RECORD(TypeEssai, ORVO_CHAMP(Actif), ORVO_CHAMP(Genre), ORVO_CHAMP(Initiale), ORVO_CHAMP(Compte),
            ORVO_CHAMP(Grand), ORVO_CHAMP(Heure), ORVO_CHAMP(Taux), ORVO_CHAMP(Code), ORVO_CHAMP(Points),
            ORVO_CHAMP(ParGenre), ORVO_CHAMP(Octets), ORVO_CHAMP(Genres))

// Arrays walked element by element.
struct TypeSuite {
    TypeGenre Genres[3] = {};
    float Taux[2] = {};
};
// Three enum bytes, one padding byte, then two floats from offset 4.
static_assert(sizeof(TypeSuite) == 12 && offsetof(TypeSuite, Taux) == 4);
ORVO_RECORD(TypeSuite, ORVO_CHAMP(Genres), ORVO_CHAMP(Taux))

// Fields that the bytes do not align.
#pragma pack(push, 1)
struct TypeSerre {
    quint8 Genre = 0;
    quint16 Port = 0;
    TypePoint Point;
    quint32 Ident = 0;
    double Valeur = 0;
};
#pragma pack(pop)
// Packed, so 1 + 2 + 4 + 4 + 8 = 19 bytes with no padding and most fields misaligned.
static_assert(sizeof(TypeSerre) == 19);
static_assert(offsetof(TypeSerre, Port) == 1 && offsetof(TypeSerre, Point) == 3 && offsetof(TypeSerre, Ident) == 7 &&
              offsetof(TypeSerre, Valeur) == 11);
ORVO_RECORD(TypeSerre, ORVO_CHAMP(Genre), ORVO_CHAMP(Port), ORVO_CHAMP(Point), ORVO_CHAMP(Ident), ORVO_CHAMP(Valeur))

// A layout without type information, inside a record and in an array.
struct TypeCache {
    quint16 A = 0;
    quint8 B = 0;
};
// Only a byte layout is registered: TypeInfo<TypeCache>() is nullptr, yet the layout (A at 0, B at
// 2, one padding byte, 4 bytes) can still be used inside other records.
ORVO_RECORD_SANS_INFO(TypeCache, ORVO_CHAMP(A), ORVO_CHAMP(B))
struct TypeAvecCache {
    quint8 Tete = 0;
    TypeCache Cache;
    TypeCache Suite[2];
};
// Tete is followed by one padding byte so that Cache starts at 2; the two-entry Suite runs from 6
// to 14.
static_assert(sizeof(TypeAvecCache) == 14 && offsetof(TypeAvecCache, Cache) == 2 && offsetof(TypeAvecCache, Suite) == 6);
ORVO_RECORD(TypeAvecCache, ORVO_CHAMP(Tete), ORVO_CHAMP(Cache), ORVO_CHAMP(Suite))

// Layouts that cannot be fixed.
struct TypeAvecTexte {
    qint32 Numero = 0;
    QString Texte;
};
// A QString field gives no fixed layout, so the codec refuses the record naming "Texte : string".
ORVO_RECORD(TypeAvecTexte, ORVO_CHAMP(Numero), ORVO_CHAMP(Texte))
// A managed member that no field declares.
struct TypeTexteNonDeclare {
    qint32 Numero = 0;
    QString Texte;
};
// The declared fields do not cover the whole type, so the refusal names the type alone instead of
// a field.
ORVO_RECORD(TypeTexteNonDeclare, ORVO_CHAMP(Numero))
struct TypeImbrique {
    quint8 Tete = 0;
    TypeAvecTexte Dedans;
};
// A nested refusal gives the dotted path to the field at fault, "Dedans.Texte".
ORVO_RECORD(TypeImbrique, ORVO_CHAMP(Tete), ORVO_CHAMP(Dedans))
struct TypeAvecListe {
    QList<qint32> Liste;
};
ORVO_RECORD(TypeAvecListe, ORVO_CHAMP(Liste))
struct TypeAvecExtended {
    long double Valeur = 0;
};
// long double is refused, under the type name Extended.
ORVO_RECORD(TypeAvecExtended, ORVO_CHAMP(Valeur))
struct TypeOpaque {
    int x = 0;
};
// A type without information makes any record that holds it refused as "sans type".
ORVO_TYPE_SANS_INFO(TypeOpaque)
struct TypeAvecOpaque {
    quint8 Tete = 0;
    TypeOpaque Opaque;
};
ORVO_RECORD(TypeAvecOpaque, ORVO_CHAMP(Tete), ORVO_CHAMP(Opaque))
struct TypeTableauOpaque {
    TypeOpaque Opaques[2];
};
// An array of such a type is reported with "[]" after the field name.
ORVO_RECORD(TypeTableauOpaque, ORVO_CHAMP(Opaques))
// An address kept by a connection record, and a byte array of rights.
struct TMinuterie {
    int Intervalle = 0;
};
// A pointer field is refused, and the message names the pointed type by its qualified name.
ORVO_POINTEUR_OPAQUE(TMinuterie)
struct TypeAvecPointeur {
    qint32 Ident = 0;
    TMinuterie* Minuterie = nullptr;
};
ORVO_RECORD(TypeAvecPointeur, ORVO_CHAMP(Ident), ORVO_CHAMP(Minuterie))
struct TypeAvecOctets {
    QByteArray Droits;
};
ORVO_RECORD(TypeAvecOctets, ORVO_CHAMP(Droits))

TypeEssai EssaiComplet() {
    TypeEssai e;
    std::memset(static_cast<void*>(&e), 0x77, sizeof e);  // padding as memory may hold it
    e.Actif = true;
    e.Genre = gServeur;
    e.Initiale = QChar(u'é');
    e.Compte = 0x01020304;
    e.Grand = -2;
    e.Heure = 1.5;
    e.Taux = -0.5f;
    e.Code = 'Z';
    e.Points[0] = {1, -1};
    e.Points[1] = {0x1234, 2};
    e.ParGenre[gAucun] = 7;
    e.ParGenre[gClient] = 0x0100;
    e.ParGenre[gServeur] = 0xFFFF;
    e.Octets[0] = 0xAA;
    e.Octets[1] = 0xBB;
    e.Octets[2] = 0xCC;
    e.Genres.Bits = 0x06;  // gClient, gServeur
    return e;
}

// QByteArray::fromHex skips characters that are not hex digits, so the spaces only group the bytes
// for reading.
QByteArray Hexa(const char* hexa) { return QByteArray::fromHex(hexa); }

}  // namespace codec

using namespace codec;

TEST(CodecEnregistrement, OctetsDeReference) {
    struct Cas {
        const char* nom;
        std::function<QByteArray()> encoder;
        QByteArray attendu;
    };
    // Worked bytes: Compte 0x01020304 is written 04 03 02 01, Grand −2 is FE followed by seven FF,
    // 'é' (U+00E9) is E9 00, and gServeur is 02. ParGenre 7, 0x0100 and 0xFFFF become 0700 0001
    // FFFF. In TypeAvecCache the padding bytes come out 00 despite the 0x77 fill, both in the
    // nested record and in each array entry.
    const Cas cas[] = {
        {"TypeEssai par défaut", [] { return EncoderEnregistrement(TypeEssai()); }, QByteArray(48, '\0')},
        {"TypeEssai complet", [] { return EncoderEnregistrement(EssaiComplet()); },
         Hexa("01 02 E900 04030201 FEFFFFFFFFFFFFFF 000000000000F83F 000000BF 5A 00"
              "0100FFFF 34120200 0700 0001 FFFF AABBCC 06")},
        {"TypeSerre", [] { return EncoderEnregistrement(TypeSerre{3, 0x1F90, {-2, 5}, 0xA1B2C3D4, -1.0}); },
         Hexa("03 901F FEFF0500 D4C3B2A1 000000000000F0BF")},
        {"TypeSuite", [] { return EncoderEnregistrement(TypeSuite{{gAucun, gClient, gServeur}, {1.0f, -2.0f}}); },
         Hexa("000102 00 0000803F 000000C0")},
        {"TypeAvecCache",
         [] {
             TypeAvecCache c;
             std::memset(static_cast<void*>(&c), 0x77, sizeof c);
             c.Tete = 9;
             c.Cache = {0x0102, 3};
             c.Suite[0] = {0xFFFF, 0};
             c.Suite[1] = {4, 5};
             return EncoderEnregistrement(c);
         },
         Hexa("09 00 0201 03 00 FFFF 00 00 0400 05 00")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Compared as spaced hex so a mismatch shows which byte differs.
        EXPECT_EQ(c.encoder().toHex(' '), c.attendu.toHex(' '));
    }
}

TEST(CodecEnregistrement, LectureDesOctetsDeReference) {
    QByteArray octets = EncoderEnregistrement(EssaiComplet());
    octets[29] = char(0x55);  // padding: ignored
    octets.append("reste");   // what follows the record: not read
    const TypeEssai e = DecoderEnregistrement<TypeEssai>(octets);
    EXPECT_TRUE(e.Actif);
    EXPECT_EQ(e.Genre, gServeur);
    EXPECT_EQ(e.Initiale, QChar(u'é'));
    EXPECT_EQ(e.Compte, 0x01020304u);
    EXPECT_EQ(e.Grand, -2);
    EXPECT_EQ(double(e.Heure), 1.5);
    EXPECT_EQ(e.Taux, -0.5f);
    EXPECT_EQ(e.Code, 'Z');
    EXPECT_EQ(e.Points[0].Y, -1);
    EXPECT_EQ(e.Points[1].X, 0x1234);
    EXPECT_EQ(e.ParGenre[gServeur], 0xFFFF);
    EXPECT_EQ(e.Octets[2], 0xCC);
    EXPECT_EQ(e.Genres.Bits, 0x06);
    // Re-encoding the decoded value gives the same bytes, so every field came back.
    EXPECT_EQ(EncoderEnregistrement(e), EncoderEnregistrement(EssaiComplet()));

    const auto serre = DecoderEnregistrement<TypeSerre>(Hexa("03 901F FEFF0500 D4C3B2A1 000000000000F0BF"));
    // Packed fields are read by value: a reference to one would be misaligned.
    EXPECT_EQ(quint16(serre.Port), 0x1F90);
    EXPECT_EQ(qint16(serre.Point.X), -2);
    EXPECT_EQ(quint32(serre.Ident), 0xA1B2C3D4u);
    EXPECT_EQ(double(serre.Valeur), -1.0);
}

// Each shorter length, from 0 to 47 bytes, must raise before anything is written: the value set
// beforehand, compared through its encoding, stays as it was.
TEST(CodecEnregistrement, TropPeuDOctetsNeLitRienEtNeChangeRien) {
    const QByteArray complet = EncoderEnregistrement(EssaiComplet());
    for (qsizetype n = 0; n < complet.size(); ++n) {
        SCOPED_TRACE(n);
        // Exactly n bytes on the heap: a read past them shows under the sanitizer.
        const auto octets = std::make_unique<char[]>(size_t(qMax<qsizetype>(n, 1)));
        std::memcpy(octets.get(), complet.constData(), size_t(n));
        TypeEssai e;
        e.Compte = 42;
        EXPECT_THROW(LireEnregistrement(TypeInfo<TypeEssai>(), octets.get(), n, &e), EReadError);
        EXPECT_EQ(EncoderEnregistrement(e), EncoderEnregistrement([] {
                      TypeEssai t;
                      t.Compte = 42;
                      return t;
                  }()));
    }
    try {
        DecoderEnregistrement<TypeEssai>(complet.left(47));
        ADD_FAILURE() << "no exception";
    } catch (const EReadError& e) {
        // The message gives both the required and the available byte counts.
        EXPECT_EQ(e.Message(), QStringLiteral("Lecture de TypeEssai : 48 octets attendus, 47 disponibles"));
    }
}

TEST(CodecEnregistrement, EnumerationHorsDeSesValeurs) {
    // Byte 1 holds Genre and byte 0 holds Actif: 3 is past gServeur and 2 is neither false nor
    // true.
    QByteArray genre = EncoderEnregistrement(EssaiComplet()), booleen = genre;
    genre[1] = 3;
    booleen[0] = 2;
    struct Cas {
        PTypeInfo type;
        QByteArray octets;
        const char* message;
    };
    const Cas cas[] = {
        {TypeInfo<TypeEssai>(), genre, "Lecture de TypeEssai : la valeur 3 n'est pas une valeur de TypeGenre"},
        {TypeInfo<TypeEssai>(), booleen, "Lecture de TypeEssai : la valeur 2 n'est pas une valeur de Boolean"},
        {TypeInfo<TypeSuite>(), Hexa("000105 00 0000803F 000000C0"),
         "Lecture de TypeSuite : la valeur 5 n'est pas une valeur de TypeGenre"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        // The destination starts all zero and is checked afterwards, so a refused read writes
        // nothing, not even the fields read before the bad value.
        QByteArray valeur(c.type->Taille, '\0');  // the value's storage
        try {
            LireEnregistrement(c.type, c.octets.constData(), c.octets.size(), valeur.data());
            ADD_FAILURE() << "no exception";
        } catch (const ERangeError& erreur) {
            EXPECT_EQ(erreur.Message().toStdString(), c.message);
        }
        EXPECT_EQ(valeur, QByteArray(c.type->Taille, '\0'));  // as it was
    }
}

// Each type holds a field with no fixed byte layout. Writing and reading must both refuse with a
// message naming the path and type of the first such field. Neither buffer may be touched.
TEST(CodecEnregistrement, DispositionsNonFixesRefuseesAvantToutOctet) {
    struct Cas {
        PTypeInfo type;
        qsizetype taille;
        const char* message;
    };
    const Cas cas[] = {
        {TypeInfo<TypeAvecTexte>(), qsizetype(sizeof(TypeAvecTexte)),
         "TypeAvecTexte n'a pas de disposition fixe en octets : Texte : string"},
        {TypeInfo<TypeImbrique>(), qsizetype(sizeof(TypeImbrique)),
         "TypeImbrique n'a pas de disposition fixe en octets : Dedans.Texte : string"},
        {TypeInfo<TypeTexteNonDeclare>(), qsizetype(sizeof(TypeTexteNonDeclare)),
         "TypeTexteNonDeclare n'a pas de disposition fixe en octets : TypeTexteNonDeclare"},
        {TypeInfo<TypeAvecListe>(), qsizetype(sizeof(TypeAvecListe)),
         "TypeAvecListe n'a pas de disposition fixe en octets : Liste : array of Integer"},
        {TypeInfo<TypeAvecExtended>(), qsizetype(sizeof(TypeAvecExtended)),
         "TypeAvecExtended n'a pas de disposition fixe en octets : Valeur : Extended"},
        {TypeInfo<TypeAvecOpaque>(), qsizetype(sizeof(TypeAvecOpaque)),
         "TypeAvecOpaque n'a pas de disposition fixe en octets : Opaque : sans type"},
        {TypeInfo<TypeTableauOpaque>(), qsizetype(sizeof(TypeTableauOpaque)),
         "TypeTableauOpaque n'a pas de disposition fixe en octets : Opaques[] : sans type"},
        {TypeInfo<QString>(), 8, "string n'a pas de disposition fixe en octets : string"},
        {TypeInfo<TypeAvecPointeur>(), qsizetype(sizeof(TypeAvecPointeur)),
         "TypeAvecPointeur n'a pas de disposition fixe en octets : Minuterie : codec::TMinuterie"},
        {TypeInfo<TypeAvecOctets>(), qsizetype(sizeof(TypeAvecOctets)),
         "TypeAvecOctets n'a pas de disposition fixe en octets : Droits : TBytes"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        // Raw storage: the codec must refuse before touching either side.
        QByteArray valeur(c.taille, '\x11');
        QByteArray octets(c.taille, '\xAA');
        try {
            EcrireEnregistrement(c.type, valeur.constData(), octets.data(), octets.size());
            ADD_FAILURE() << "no exception";
        } catch (const ENotSupportedException& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
        EXPECT_THROW(LireEnregistrement(c.type, octets.constData(), octets.size(), valeur.data()),
                     ENotSupportedException);
        EXPECT_EQ(octets, QByteArray(c.taille, '\xAA'));
        EXPECT_EQ(valeur, QByteArray(c.taille, '\x11'));
    }
}

// A 4-byte TypePoint into 3 bytes of room is refused, and the room keeps "abc".
TEST(CodecEnregistrement, DestinationTropPetite) {
    char octets[3] = {'a', 'b', 'c'};
    const TypePoint point{1, 2};
    try {
        EcrireEnregistrement(TypeInfo<TypePoint>(), &point, octets, 3);
        ADD_FAILURE() << "no exception";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Écriture de TypePoint : 4 octets à écrire, place pour 3"));
    }
    EXPECT_EQ(QByteArray(octets, 3), "abc");
}

TEST(CodecEnregistrement, DispositionSansInformationDeType) {
    EXPECT_EQ(TypeInfo<TypeCache>(), nullptr);
    // DispositionDe gives the registered layout even without type information: a record kind of 4
    // bytes.
    const PTypeInfo cache = DispositionDe<TypeCache>();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->Kind, tkRecord);
    EXPECT_EQ(cache->Taille, 4);

    const TChampRecord* champ = TypeInfo<TypeAvecCache>()->Champ(QStringLiteral("Cache"));
    // A field of such a type has no Type but has a Disposition. An array of it has no TypeElement
    // but has a DispositionElement.
    EXPECT_EQ(champ->Type, nullptr);
    EXPECT_EQ(champ->Disposition, cache);
    const TChampRecord* suite = TypeInfo<TypeAvecCache>()->Champ(QStringLiteral("Suite"));
    EXPECT_EQ(suite->Type->TypeElement, nullptr);
    EXPECT_EQ(suite->Type->DispositionElement, cache);
    // A described field's layout is its type.
    EXPECT_EQ(TypeInfo<TypeAvecCache>()->Champ(QStringLiteral("Tete"))->Disposition, TypeInfo<quint8>());

    // The EE bytes sit in padding, in the record and in each nested entry, and are ignored.
    const auto relu = DecoderEnregistrement<TypeAvecCache>(Hexa("09 EE 0201 03 EE FFFF 00 EE 0400 05 EE"));
    EXPECT_EQ(relu.Cache.A, 0x0102);
    EXPECT_EQ(relu.Suite[1].B, 5);
}

namespace codec {

// A record of its own alignment, with a constructor, that a packed record
// places at an odd offset: held as TNonAligne, it is laid out as itself and
// reached by copy only (the sanitizer would stop on a constructor or a
// reference at the misaligned address).
struct TypeMembreAligne {
    // Aligned to 4 with 2 trailing padding bytes, so it takes 8 bytes, the last two written as 00.
    quint32 Numero = 0;
    qint16 Ecart = 0;
};
ORVO_RECORD(TypeMembreAligne, ORVO_CHAMP(Numero), ORVO_CHAMP(Ecart))
#pragma pack(push, 1)
struct TypeAvecNonAligne {
    quint8 Tete = 0;
    // Wrapped in TNonAligne so that the packed record can place it at offset 1.
    TNonAligne<TypeMembreAligne> Membre;
};
#pragma pack(pop)
static_assert(sizeof(TypeAvecNonAligne) == 9 && offsetof(TypeAvecNonAligne, Membre) == 1);
ORVO_RECORD(TypeAvecNonAligne, ORVO_CHAMP(Tete), ORVO_CHAMP(Membre))

}  // namespace codec

TEST(CodecEnregistrement, UnMembreNonAligneSeCodeCommeSonType) {
    TypeAvecNonAligne valeur;
    valeur.Tete = 7;
    // Stored and read back as whole values: the member is assigned from a value and Valeur()
    // returns a copy.
    valeur.Membre = TypeMembreAligne{0x01020304, -2};
    const QByteArray octets = EncoderEnregistrement(valeur);
    // Tete, then the member's own 8-byte layout at offset 1: Numero, Ecart −2 as FE FF, and its 2
    // padding bytes as zero.
    EXPECT_EQ(octets, Hexa("07 04030201 FEFF 0000"));
    const TypeMembreAligne relu = DecoderEnregistrement<TypeAvecNonAligne>(octets).Membre.Valeur();
    EXPECT_EQ(relu.Numero, 0x01020304u);
    EXPECT_EQ(relu.Ecart, -2);
}
