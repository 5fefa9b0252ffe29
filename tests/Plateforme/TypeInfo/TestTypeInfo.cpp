/*
 * Exercises the runtime descriptors returned by TypeInfo<T>() for ordinals, floats, strings,
 * enumerations, sets, records, static and dynamic arrays, classes, interfaces and opaque pointers.
 * For each, it checks the kind, name, size and bounds the descriptor reports. Records declared
 * with ORVO_RECORD are checked field by field against offsetof, and where two attribute sets are
 * given the first one wins. The tests also drive the operation tables that hang off descriptors:
 * construct, copy, clear and destroy on raw storage; dynamic-array access by length and element;
 * and per-width number reads, writes, byte conversion and comparison at misaligned addresses.
 */
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace essai {

enum TypeCouleur : quint8 { cRouge, cVert, cBleu };
// Registers the enumerators' names in order, so value 0 is cRouge; the quint8 underlying type
// makes it a one-byte ordinal with bounds 0..2.
ORVO_ENUM(TypeCouleur, cRouge, cVert, cBleu)

enum class TypeSens : quint16 { Entree, Sortie };
// A scoped enumeration on quint16, so it is two bytes wide, otUWord, with bounds 0..1.
ORVO_ENUM(TypeSens, Entree, Sortie)

// A set over the enumeration: one byte.
struct TypeCouleurs {
    quint8 Bits = 0;
};
// Bound to the enumeration's descriptor, the set covers elements 0..2, which fit in the bits of
// one byte.
ORVO_ENSEMBLE(TypeCouleurs, TypeInfo<TypeCouleur>())

// A set over 10..20: bytes 1 and 2 of the bitmap.
ORVO_INTERVALLE(TypeDizaine, quint8, 10, 20)
struct TypeDizaines {
    // Bits 10..20 fall in bytes 10/8 = 1 through 20/8 = 2 of a bitmap counted from byte 0, so only
    // those two bytes are stored and TailleEnsemble is 2.
    quint8 Octets[2] = {};
};
ORVO_ENSEMBLE(TypeDizaines, TypeInfo_TypeDizaine())

struct TypeAdresse {
    QString Rue;
    qint32 Numero = 0;
};
ORVO_RECORD(TypeAdresse, ORVO_CHAMP(Rue), ORVO_CHAMP(Numero))

struct TypeFiche {
    quint8 Octet = 0;
    TypeAdresse Adresse;
    // Three enumerators times a two-byte Word gives six bytes, as the static_assert below
    // requires.
    TTableauEnum<TypeCouleur, quint16> Tab{};
    double Montants[2] = {};
    QList<qint32> Liste;
    TypeCouleur Couleur = cRouge;
};
ORVO_RECORD(TypeFiche, ORVO_CHAMP(Octet), ORVO_CHAMP(Adresse), ORVO_CHAMP(Tab), ORVO_CHAMP(Montants),
            ORVO_CHAMP(Liste), ORVO_CHAMP(Couleur))

// The layout the descriptor must follow.
static_assert(offsetof(TypeFiche, Adresse) == 8);
static_assert(offsetof(TypeFiche, Tab) == 8 + sizeof(TypeAdresse));
static_assert(sizeof(TTableauEnum<TypeCouleur, quint16>) == 6);

// Two comparators that differ only in address, so a test can tell which of two attribute sets was
// kept.
qint32 ComparerFaux(const void*, const void*) { return 0; }
qint32 ComparerAutre(const void*, const void*) { return 1; }

struct TypeAttribue {
    qint32 Valeur = 0;
};
// Two attribute sets are given, and the descriptor keeps the first, so Comparateur is
// ComparerFaux.
ORVO_RECORD(TypeAttribue, ORVO_CHAMP(Valeur), TAttributsType{.Comparateur = &ComparerFaux},
            TAttributsType{.Comparateur = &ComparerAutre})

struct TypeOpaque {
    int x;
};
// Opts the type out of descriptors, so TypeInfo<TypeOpaque>() returns null.
ORVO_TYPE_SANS_INFO(TypeOpaque)

struct IEssai : virtual IInterface {
    ORVO_GUID("{01234567-89AB-CDEF-0123-456789ABCDEF}")
};

class TEssai : public TObject {
    ORVO_CLASSE(TEssai, TObject)
};
class TAutre : public TObject {
    ORVO_CLASSE(TAutre, TObject)
};

// An object outside the object model that a record points to; two headers
// may both declare it.
struct TMinuterie {
    int Intervalle = 0;
};
// The repeated declaration below checks that a second declaration of the same opaque pointer
// compiles.
ORVO_POINTEUR_OPAQUE(TMinuterie)
ORVO_POINTEUR_OPAQUE(TMinuterie)

struct TypeConnexion {
    qint32 Ident = 0;
    TMinuterie* Minuterie = nullptr;
    QByteArray Droits;
    qint32 Cle = 0;
};
// Attributes attached to the Cle field belong to that field only; neither the record nor qint32's
// descriptor takes them.
ORVO_RECORD(TypeConnexion, ORVO_CHAMP(Ident), ORVO_CHAMP(Minuterie), ORVO_CHAMP(Droits),
            ORVO_CHAMP(Cle, TAttributsType{.Comparateur = &ComparerFaux}, TAttributsType{.Comparateur = &ComparerAutre}))

}  // namespace essai

using namespace essai;

TEST(TypeInfoOrdinaux, LargeurSigneBornes) {
    struct Cas {
        PTypeInfo info;
        const char* nom;
        TTypeKind genre;
        TOrdType ord;
        qint64 min, max;
        qint32 taille;
    };
    // Each row gives the expected name, kind, ordinal type, bounds and size; char maps to an
    // unsigned AnsiChar and bool to a two-value enumeration.
    const Cas cas[] = {
        {TypeInfo<qint8>(), "ShortInt", tkInteger, otSByte, -128, 127, 1},
        {TypeInfo<quint8>(), "Byte", tkInteger, otUByte, 0, 255, 1},
        {TypeInfo<qint16>(), "SmallInt", tkInteger, otSWord, -32768, 32767, 2},
        {TypeInfo<quint16>(), "Word", tkInteger, otUWord, 0, 65535, 2},
        {TypeInfo<qint32>(), "Integer", tkInteger, otSLong, INT32_MIN, INT32_MAX, 4},
        {TypeInfo<quint32>(), "Cardinal", tkInteger, otULong, 0, UINT32_MAX, 4},
        {TypeInfo<char>(), "AnsiChar", tkChar, otUByte, 0, 255, 1},
        {TypeInfo<QChar>(), "Char", tkWChar, otUWord, 0, 65535, 2},
        {TypeInfo<bool>(), "Boolean", tkEnumeration, otUByte, 0, 1, 1},
        {TypeInfo<TypeCouleur>(), "TypeCouleur", tkEnumeration, otUByte, 0, 2, 1},
        {TypeInfo<TypeSens>(), "TypeSens", tkEnumeration, otUWord, 0, 1, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NE(c.info, nullptr);
        EXPECT_EQ(c.info->Nom, QString::fromLatin1(c.nom));
        EXPECT_EQ(c.info->Kind, c.genre);
        EXPECT_TRUE(c.info->EstOrdinal());
        EXPECT_EQ(c.info->OrdType, c.ord);
        EXPECT_EQ(c.info->MinValue, c.min);
        EXPECT_EQ(c.info->MaxValue, c.max);
        EXPECT_EQ(c.info->Taille, c.taille);
        // TailleOrdinal must agree with the descriptor's own size; for example, otUWord gives 2.
        EXPECT_EQ(TailleOrdinal(c.info->OrdType), c.taille);
    }
    EXPECT_TRUE(TypeInfo<qint64>()->EstSigne());
    EXPECT_FALSE(TypeInfo<quint64>()->EstSigne());
    EXPECT_EQ(TypeInfo<quint64>()->Kind, tkInt64);
    EXPECT_FALSE(TypeInfo<quint16>()->EstSigne());
    EXPECT_TRUE(TypeInfo<qint8>()->EstSigne());
}

TEST(TypeInfoOrdinaux, NomsEnumeration) {
    PTypeInfo info = TypeInfo<TypeCouleur>();
    EXPECT_EQ(info->NomsValeurs, (QStringList{"cRouge", "cVert", "cBleu"}));
    EXPECT_EQ(info->NomValeur(1), "cVert");
    // NomValeur returns an empty string for any value outside 0..count-1, on either side.
    EXPECT_EQ(info->NomValeur(3), "");
    EXPECT_EQ(info->NomValeur(-1), "");
    EXPECT_EQ(TypeInfo<bool>()->NomValeur(1), "True");
    EXPECT_EQ(NombreValeursEnum<TypeCouleur>(), 3);
    // One descriptor per type, whatever the qualifiers.
    EXPECT_EQ(TypeInfo<const TypeCouleur>(), info);
}

TEST(TypeInfoAutres, FlottantsChainesEtIdentites) {
    EXPECT_EQ(TypeInfo<float>()->FloatType, ftSingle);
    EXPECT_EQ(TypeInfo<double>()->FloatType, ftDouble);
    EXPECT_EQ(TypeInfo<long double>()->FloatType, ftExtended);
    EXPECT_EQ(TypeInfo<TDateTime>()->Nom, "TDateTime");
    // TDateTime has its own descriptor although it is stored as a double, so the two types stay
    // distinguishable.
    EXPECT_NE(TypeInfo<TDateTime>(), TypeInfo<double>());
    EXPECT_EQ(TypeInfo<QString>()->Kind, tkUString);
    EXPECT_EQ(TypeInfo<TClass>()->Kind, tkClassRef);
    EXPECT_EQ(TypeInfo<essai::TypeOpaque>(), nullptr);
    EXPECT_EQ(NomGenreType(tkInteger), "tkInteger");
    EXPECT_EQ(NomGenreType(tkProcedure), "tkProcedure");
    // Any value outside the known kinds is named tkUnknown.
    EXPECT_EQ(NomGenreType(TTypeKind(200)), "tkUnknown");
    // Numbered like the platform's (class = 7, interface = 15).
    EXPECT_EQ(int(tkClass), 7);
    EXPECT_EQ(int(tkInterface), 15);
    EXPECT_EQ(int(tkUString), 18);
}

TEST(TypeInfoEnsembles, Bornes) {
    PTypeInfo couleurs = TypeInfo<TypeCouleurs>();
    EXPECT_EQ(couleurs->Kind, tkSet);
    EXPECT_EQ(couleurs->TypeElement, TypeInfo<TypeCouleur>());
    // Set bounds come from the element type, here TypeCouleur's 0..2.
    EXPECT_EQ(couleurs->EnsembleMin(), 0);
    EXPECT_EQ(couleurs->EnsembleMax(), 2);
    EXPECT_EQ(couleurs->TailleEnsemble(), 1);

    PTypeInfo dizaines = TypeInfo<TypeDizaines>();
    EXPECT_EQ(dizaines->EnsembleMin(), 10);
    EXPECT_EQ(dizaines->EnsembleMax(), 20);
    EXPECT_EQ(dizaines->TailleEnsemble(), 2);
    // An interval declared with ORVO_INTERVALLE gets a descriptor named after it, which serves as
    // the set's element type.
    EXPECT_EQ(dizaines->TypeElement->Nom, "TypeDizaine");
}

TEST(TypeInfoRecords, ChampsDansLOrdreEtOffsets) {
    PTypeInfo info = TypeInfo<TypeFiche>();
    ASSERT_EQ(info->Kind, tkRecord);
    // Record size is sizeof, padding included.
    EXPECT_EQ(info->Taille, qint32(sizeof(TypeFiche)));
    struct Attendu {
        const char* nom;
        size_t offset;
        PTypeInfo type;
    };
    const Attendu attendus[] = {
        {"Octet", offsetof(TypeFiche, Octet), TypeInfo<quint8>()},
        {"Adresse", offsetof(TypeFiche, Adresse), TypeInfo<TypeAdresse>()},
        {"Tab", offsetof(TypeFiche, Tab), TypeInfo<TTableauEnum<TypeCouleur, quint16>>()},
        {"Montants", offsetof(TypeFiche, Montants), TypeInfo<double[2]>()},
        {"Liste", offsetof(TypeFiche, Liste), TypeInfo<QList<qint32>>()},
        {"Couleur", offsetof(TypeFiche, Couleur), TypeInfo<TypeCouleur>()},
    };
    ASSERT_EQ(info->Champs.size(), std::size(attendus));
    for (qsizetype i = 0; i < info->Champs.size(); ++i) {
        SCOPED_TRACE(attendus[i].nom);
        EXPECT_EQ(info->Champs[i].Nom, attendus[i].nom);
        EXPECT_EQ(info->Champs[i].Offset, qint32(attendus[i].offset));
        EXPECT_EQ(info->Champs[i].Type, attendus[i].type);
        // Each field's size is taken from its type's descriptor.
        EXPECT_EQ(info->Champs[i].Taille, attendus[i].type->Taille);
    }
    // Lookup by name nests through a field's type and is case-sensitive, so "adresse" finds
    // nothing.
    EXPECT_EQ(info->Champ("Adresse")->Type->Champ("Numero")->Offset, qint32(offsetof(TypeAdresse, Numero)));
    EXPECT_EQ(info->Champ("adresse"), nullptr);

    PTypeInfo guid = TypeInfo<TGUID>();
    ASSERT_EQ(guid->Champs.size(), 4);
    // TGUID's last field is the eight-element array that follows 4 + 2 + 2 bytes for the first
    // three fields.
    EXPECT_EQ(guid->Champs[3].Offset, 8);
    EXPECT_EQ(guid->Champs[3].Type->NombreElements, 8);
}

TEST(TypeInfoRecords, AttributsLePremierGagne) {
    // The first of the two attribute sets wins; Serialiseur is set in neither, so it stays null.
    EXPECT_EQ(TypeInfo<TypeAttribue>()->Attributs.Comparateur, &ComparerFaux);
    EXPECT_EQ(TypeInfo<TypeAttribue>()->Attributs.Serialiseur, nullptr);
    // A record declared without attributes has none.
    EXPECT_EQ(TypeInfo<TypeFiche>()->Attributs.Comparateur, nullptr);
}

TEST(TypeInfoRecords, AttributsDeChamp) {
    PTypeInfo info = TypeInfo<TypeConnexion>();
    EXPECT_EQ(info->Champ("Cle")->Attributs.Comparateur, &ComparerFaux);  // the first one wins
    // Attributes do not change the field's type, which is still qint32's descriptor.
    EXPECT_EQ(info->Champ("Cle")->Type, TypeInfo<qint32>());
    EXPECT_EQ(info->Champ("Ident")->Attributs.Comparateur, nullptr);
    // Neither the record nor the field's type takes them.
    EXPECT_EQ(info->Attributs.Comparateur, nullptr);
    EXPECT_EQ(TypeInfo<qint32>()->Attributs.Comparateur, nullptr);
}

TEST(TypeInfoTableaux, StatiquesIndexesParEnumeration) {
    PTypeInfo tab = TypeInfo<TTableauEnum<TypeCouleur, quint16>>();
    EXPECT_EQ(tab->Kind, tkArray);
    EXPECT_EQ(tab->TypeIndex, TypeInfo<TypeCouleur>());
    EXPECT_EQ(tab->NombreElements, 3);
    // TailleElement is the element's byte width, 2 for quint16, and the enumeration index gives 3
    // elements.
    EXPECT_EQ(tab->TailleElement, 2);
    EXPECT_EQ(tab->TypeElement, TypeInfo<quint16>());
    EXPECT_EQ(tab->Nom, "array[TypeCouleur] of Word");

    PTypeInfo montants = TypeInfo<double[2]>();
    // A plain C array has no index type, so its name shows the bounds 0..N-1 instead.
    EXPECT_EQ(montants->TypeIndex, nullptr);
    EXPECT_EQ(montants->Nom, "array[0..1] of Double");
    // std::array is a static array too: 5 × 4 bytes = 20.
    EXPECT_EQ((TypeInfo<std::array<qint32, 5>>()->Taille), 20);
}

TEST(TypeInfoTableaux, DynamiquesParLeursAcces) {
    PTypeInfo info = TypeInfo<QList<QString>>();
    EXPECT_EQ(info->Kind, tkDynArray);
    EXPECT_EQ(info->Nom, "array of string");
    EXPECT_EQ(info->TypeElement, TypeInfo<QString>());
    QList<QString> liste{"a"};
    const QList<QString> copie = liste;  // shares the data until written
    // TableauDynamique is a table of functions that work on an untyped pointer to the container.
    const auto& acces = info->TableauDynamique;
    EXPECT_EQ(acces.Longueur(&liste), 1);
    // SetLongueur grows the list with default values; the copy taken above must keep its single
    // element because a write detaches the shared data.
    acces.SetLongueur(&liste, 3);
    EXPECT_EQ(liste.size(), 3);
    *static_cast<QString*>(acces.ElementModifiable(&liste, 2)) = "c";
    // ElementModifiable gives a writable slot and LireElement a read-only one; a write through the
    // first is visible through the second.
    EXPECT_EQ(*static_cast<const QString*>(acces.LireElement(&liste, 2)), "c");
    EXPECT_EQ(copie, QList<QString>{"a"});
    // A negative length empties the container.
    acces.SetLongueur(&liste, -1);
    EXPECT_TRUE(liste.isEmpty());
}

TEST(TypeInfoTableaux, OctetsCommeTableauDynamiqueDeByte) {
    PTypeInfo info = TypeInfo<QByteArray>();
    EXPECT_EQ(info->Kind, tkDynArray);
    EXPECT_EQ(info->Nom, "TBytes");
    EXPECT_EQ(info->TypeElement, TypeInfo<quint8>());
    EXPECT_EQ(info->TailleElement, 1);
    // Gere is set, so a record holding a byte array must be copied and cleared through the
    // operations table, as the opaque-pointer test does.
    EXPECT_TRUE(info->Gere);
    QByteArray octets("ab");
    const QByteArray copie = octets;  // shares the data until written
    const auto& acces = info->TableauDynamique;
    EXPECT_EQ(acces.Longueur(&octets), 2);
    acces.SetLongueur(&octets, 4);
    EXPECT_EQ(octets, QByteArray("ab\0\0", 4));  // new bytes are 0
    *static_cast<char*>(acces.ElementModifiable(&octets, 3)) = 'z';
    EXPECT_EQ(*static_cast<const char*>(acces.LireElement(&octets, 3)), 'z');
    EXPECT_EQ(copie, QByteArray("ab"));
    acces.SetLongueur(&octets, -1);
    EXPECT_TRUE(octets.isEmpty());
}

TEST(TypeInfoValeurs, OperationsSurStockageBrut) {
    PTypeInfo info = TypeInfo<TypeAdresse>();
    // Gere is true here because of the QString field; a set and TGUID are not managed.
    EXPECT_TRUE(info->Gere);
    EXPECT_FALSE(TypeInfo<TypeCouleurs>()->Gere);
    EXPECT_FALSE(TypeInfo<TGUID>()->Gere);
    // These are raw aligned buffers, so the operations table must construct them before any use
    // and destroy them afterwards.
    alignas(TypeAdresse) unsigned char a[sizeof(TypeAdresse)];
    alignas(TypeAdresse) unsigned char b[sizeof(TypeAdresse)];
    info->Operations.Construire(a);
    info->Operations.Construire(b);
    auto& adresse = *reinterpret_cast<TypeAdresse*>(a);
    adresse.Rue = "rue des Lilas";
    adresse.Numero = 4;
    // Copier takes the destination first, then the source.
    info->Operations.Copier(b, a);
    EXPECT_EQ(reinterpret_cast<TypeAdresse*>(b)->Rue, "rue des Lilas");
    // Vider resets every field to its default: an empty string and 0.
    info->Operations.Vider(a);
    EXPECT_TRUE(adresse.Rue.isEmpty());
    EXPECT_EQ(adresse.Numero, 0);
    info->Operations.Detruire(a);
    info->Operations.Detruire(b);

    QString textes[2] = {"x", "y"};
    // An array of managed elements is cleared element by element.
    TypeInfo<QString[2]>()->Operations.Vider(textes);
    EXPECT_TRUE(textes[0].isEmpty() && textes[1].isEmpty());
}

TEST(TypeInfoObjets, ClassesEtInterfaces) {
    PTypeInfo info = TypeInfo<TEssai*>();
    EXPECT_EQ(info->Kind, tkClass);
    EXPECT_EQ(info->Nom, "TEssai");
    EXPECT_EQ(info->Classe, TEssai::ClasseStatique());
    // A class-typed value is one pointer wide.
    EXPECT_EQ(info->Taille, qint32(sizeof(void*)));

    TEssai essai;
    TAutre autre;
    TEssai* valeur = nullptr;
    // EcrireObjet stores the object and returns true when it is of the descriptor's class;
    // otherwise it stores null and returns false.
    EXPECT_TRUE(info->EcrireObjet(&valeur, &essai));
    EXPECT_EQ(info->LireObjet(&valeur), &essai);
    EXPECT_FALSE(info->EcrireObjet(&valeur, &autre));  // not a TEssai: nil
    EXPECT_EQ(valeur, nullptr);
    EXPECT_EQ(TypeInfo<TObject*>()->Nom, "TObject");

    PTypeInfo interface = TypeInfo<Ref<IEssai>>();
    EXPECT_EQ(interface->Kind, tkInterface);
    EXPECT_EQ(interface->Guid, IEssai::IID);
    EXPECT_EQ(interface->Nom, "essai::IEssai");
    Ref<IEssai> ref;
    // Writing a null interface succeeds, and it reads back as null.
    EXPECT_TRUE(interface->EcrireInterface(&ref, nullptr));
    EXPECT_EQ(interface->LireInterface(&ref), nullptr);
}

TEST(TypeInfoObjets, PointeursOpaques) {
    PTypeInfo info = TypeInfo<essai::TMinuterie*>();
    EXPECT_EQ(info->Kind, tkPointer);
    EXPECT_EQ(info->Nom, "essai::TMinuterie");
    EXPECT_EQ(info->Taille, qint32(sizeof(void*)));
    EXPECT_FALSE(info->Gere);
    EXPECT_EQ(info->Classe, nullptr);  // no object behind it for the object model
    // With no class, no object reader is provided either.
    EXPECT_EQ(info->LireObjet, nullptr);
    EXPECT_EQ(TypeInfo<TypeConnexion>()->Champ("Minuterie")->Type, info);

    // A record holding one and a byte array: copied and cleared through its descriptor.
    PTypeInfo record = TypeInfo<TypeConnexion>();
    EXPECT_TRUE(record->Gere);
    alignas(TypeConnexion) unsigned char a[sizeof(TypeConnexion)];
    alignas(TypeConnexion) unsigned char b[sizeof(TypeConnexion)];
    // The buffer is filled with garbage first, so the null pointer checked below shows that
    // Construire initialised the field.
    std::memset(a, 0xAA, sizeof a);
    record->Operations.Construire(a);
    record->Operations.Construire(b);
    auto& connexion = *reinterpret_cast<TypeConnexion*>(a);
    EXPECT_EQ(connexion.Minuterie, nullptr);
    essai::TMinuterie minuterie;
    connexion.Minuterie = &minuterie;
    connexion.Droits = QByteArray("\x01\x02", 2);
    // The opaque pointer is copied as a plain address, and the byte array by value.
    record->Operations.Copier(b, a);
    const auto& copie = *reinterpret_cast<const TypeConnexion*>(b);
    EXPECT_EQ(copie.Minuterie, &minuterie);
    EXPECT_EQ(copie.Droits, QByteArray("\x01\x02", 2));
    // Clearing the source nulls its pointer and empties its bytes without touching the copy.
    record->Operations.Vider(a);
    EXPECT_EQ(connexion.Minuterie, nullptr);
    EXPECT_TRUE(connexion.Droits.isEmpty());
    EXPECT_EQ(copie.Droits.size(), 2);  // the copy kept its own
    record->Operations.Detruire(a);
    record->Operations.Detruire(b);
}

TEST(TypeInfoNombres, StockageParLargeurEtSigne) {
    // Every integer is read from the same bytes, at an odd address: the
    // width decides how many, the sign how they widen.
    alignas(8) char tampon[17];
    // This address is one past an 8-aligned start, so every read and write is misaligned for
    // widths above 1.
    char* const p = tampon + 1;
    std::memset(p, 0xFF, 8);
    struct Cas {
        PTypeInfo info;
        TStockageNombre stockage;
        qint32 taille;
        bool signe;
        qint64 lu;  // from FF FF ...
        qint64 coupe;  // 0x1'0001'0102 stored back
    };
    // Storing 0x1'0001'0102 keeps only the low width bytes: 0x02, 0x0102, 0x00010102, or all of
    // it. All-FF bytes read as -1 when signed and as the largest value when not.
    const Cas cas[] = {
        {TypeInfo<qint8>(), snSByte, 1, true, -1, 2},
        {TypeInfo<quint8>(), snUByte, 1, false, 255, 2},
        {TypeInfo<char>(), snUByte, 1, false, 255, 2},
        {TypeInfo<bool>(), snUByte, 1, false, 255, 2},
        {TypeInfo<TypeCouleur>(), snUByte, 1, false, 255, 2},
        {TypeInfo<qint16>(), snSWord, 2, true, -1, 0x0102},
        {TypeInfo<quint16>(), snUWord, 2, false, 65535, 0x0102},
        {TypeInfo<QChar>(), snUWord, 2, false, 65535, 0x0102},
        {TypeInfo<TypeSens>(), snUWord, 2, false, 65535, 0x0102},
        {TypeInfo<qint32>(), snSLong, 4, true, -1, 0x00010102},
        {TypeInfo<quint32>(), snULong, 4, false, 0xFFFFFFFF, 0x00010102},
        {TypeInfo<qint64>(), snInt64, 8, true, -1, 0x100010102},
        {TypeInfo<quint64>(), snUInt64, 8, false, -1, 0x100010102},  // its 64 bits
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.info->Nom.toStdString());
        const TOperationsNombre* n = c.info->Nombre;
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->Stockage, c.stockage);
        EXPECT_EQ(n->Taille, c.taille);
        EXPECT_EQ(n->Taille, c.info->Taille);
        EXPECT_EQ(n->Signe, c.signe);
        EXPECT_EQ(c.info->EstSigne(), c.signe);
        EXPECT_EQ(n->LireEntier(p), c.lu);

        char valeur[10];
        std::memset(valeur, 0x55, sizeof valeur);
        // Writes at valeur+1, a misaligned address, and leaves the 0x55 guard byte after the
        // written width.
        n->EcrireEntier(valeur + 1, 0x100010102);
        EXPECT_EQ(n->LireEntier(valeur + 1), c.coupe);
        EXPECT_EQ(valeur[1 + c.taille], char(0x55)) << "nothing written past the width";
        char octets[8] = {};
        // VersOctets emits bytes low byte first, giving 02 then 01 for widths of 2 or more; a
        // one-byte number leaves the second byte 0 from the zeroed buffer.
        n->VersOctets(valeur + 1, octets);
        EXPECT_EQ(QByteArray(octets, 2), QByteArray::fromHex(c.taille == 1 ? "0200" : "0201"));

        // The top bit set: below 1 when signed, above it when not.
        char haut[8] = {}, un[8] = {1};
        // Only the top byte holds 0x80, e.g. 0x8000 for a Word: when signed it is negative, so
        // below 1 (-1); when unsigned it is 32768, above 1 (1).
        haut[c.taille - 1] = char(0x80);
        EXPECT_EQ(n->Comparer(haut, un), c.signe ? -1 : 1);
        EXPECT_EQ(n->Comparer(un, un), 0);
    }
}

TEST(TypeInfoNombres, Flottants) {
    struct Cas {
        PTypeInfo info;
        TStockageNombre stockage;
        qint32 taille;
        bool octets;  // has a little-endian form
    };
    const Cas cas[] = {
        {TypeInfo<float>(), snSingle, 4, true},
        {TypeInfo<double>(), snDouble, 8, true},
        {TypeInfo<TDateTime>(), snDouble, 8, true},
        {TypeInfo<long double>(), snExtended, qint32(sizeof(long double)), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.info->Nom.toStdString());
        const TOperationsNombre* n = c.info->Nombre;
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->Stockage, c.stockage);
        EXPECT_EQ(n->Taille, c.taille);
        // EstEntier is false for every floating storage.
        EXPECT_FALSE(n->EstEntier());
        EXPECT_EQ(n->Comparer, nullptr);  // the order of floats lives above
        alignas(16) char valeur[17] = {};
        // The value is written and read as a long double whatever the storage, at an odd address;
        // -2.5 is exact in all three formats, so the round trip compares equal.
        n->EcrireFlottant(valeur + 1, -2.5L);
        EXPECT_EQ(n->LireFlottant(valeur + 1), -2.5L);
        // Only Single and Double expose a byte form; for Extended, VersOctets is null.
        EXPECT_EQ(n->VersOctets != nullptr, c.octets);
    }
    // An Extended is stored with its padding zeroed, whatever the
    // destination held: equal values stored alike are equal byte for byte,
    // as Qt compares lists of numbers.
    if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) > 10) {
        // The guard selects the 80-bit format with 64 mantissa bits held in more than 10 bytes;
        // bytes from 10 onward are padding, prefilled with 0xAA below.
        for (const long double valeur : {-2.5L, 1e30L, 0.0L}) {
            unsigned char stocke[sizeof(long double)];
            std::memset(stocke, 0xAA, sizeof stocke);
            TypeInfo<long double>()->Nombre->EcrireFlottant(stocke, valeur);
            EXPECT_EQ(TypeInfo<long double>()->Nombre->LireFlottant(stocke), valeur);
            for (size_t i = 10; i < sizeof stocke; ++i) EXPECT_EQ(stocke[i], 0) << i;
        }
    }
    char octets[8];
    const double un = 1.0;
    // Double 1.0 comes out little-endian, so its sign and exponent bytes come last.
    TypeInfo<double>()->Nombre->VersOctets(&un, octets);
    EXPECT_EQ(QByteArray(octets, 8), QByteArray::fromHex("000000000000F03F"));
    // Non-numeric types have no number operations.
    EXPECT_EQ(TypeInfo<QString>()->Nombre, nullptr);
}
