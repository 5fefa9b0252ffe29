/*
 * Checks the binary formatter and its sized variant byte for byte against golden little-endian
 * vectors. Each case in CasDores writes a value, compares the bytes, reads them back, and checks
 * the value, the returned count and the stream position; EnTailles derives the sized bytes.
 * Truncated or mutated input is then read in both error modes: raise, or -1 with a status. Further
 * tests pin the 80-bit extended layout, size accumulation, stream copies under an Int32 size
 * limit, short writes, stream ownership, range checks, unsupported types, arrays of numbers, UTF-8
 * edge cases and streams that cannot lend their bytes.
 */
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/BinaryFormatterWithSize.h"
#include "Objets/Serialisation/FormatSerialisation.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/TypeInfo/TypeInfo.h"
#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Stored in one byte, yet written as a 32-bit ordinal, as the enumeration cases show.
enum TypeEssaiEnum : quint8 { eePremier, eeMilieu, eeDernier };
ORVO_ENUM(TypeEssaiEnum, eePremier, eeMilieu, eeDernier)

// Sets over 3..20 (bytes 0 to 2 of the bitmap) and 10..17 (bytes 1 and 2).
ORVO_INTERVALLE(Essai3a20, quint8, 3, 20)
ORVO_INTERVALLE(Essai10a17, quint8, 10, 17)
struct TypeEnsemble3a20 {
    // Elements 3 to 20 fall in bitmap bytes 3 div 8 = 0 to 20 div 8 = 2, hence three bytes.
    quint8 Octets[3];
    friend bool operator==(const TypeEnsemble3a20&, const TypeEnsemble3a20&) = default;
};
ORVO_ENSEMBLE(TypeEnsemble3a20, TypeInfo_Essai3a20())
struct TypeEnsemble10a17 {
    // Elements 10 to 17 fall in bytes 10 div 8 = 1 to 17 div 8 = 2, hence two bytes.
    quint8 Octets[2];
    friend bool operator==(const TypeEnsemble10a17&, const TypeEnsemble10a17&) = default;
};
ORVO_ENSEMBLE(TypeEnsemble10a17, TypeInfo_Essai10a17())

struct TypeSansInfo {
    int X;
};
// A type with no runtime information, used to show that an array of it is refused.
ORVO_TYPE_SANS_INFO(TypeSansInfo)

constexpr auto kUtf8 = QStringConverter::Utf8;

class TFluxLimite : public TMemoryStream {
public:
    // capacite is the total number of bytes the stream will accept.
    explicit TFluxLimite(qint64 capacite) : FCapacite(capacite) {}
    qint64 Write(const void* buffer, qint64 count) override {
        // Each write is cut to the room left before the capacity, so a write that crosses it comes
        // back short. qMax keeps the count from going negative once the position is past the
        // capacity.
        return TMemoryStream::Write(buffer, qMin(count, qMax<qint64>(0, FCapacite - Position())));
    }

private:
    qint64 FCapacite;
};

// One golden vector: the bytes of TBinaryFormatter, written by `ecrire`;
// `lire` reads the value back and says whether it is the one written.
// Simple values get a 32-bit size prefix in the sized format; texts and class
// names keep their own count and nothing else.
struct Cas {
    const char* nom;
    QByteArray octets;
    // Whether EnTailles adds a 32-bit size prefix in the sized format. It is false for texts,
    // class names and arrays, which carry their own count.
    bool simple;
    std::function<qint32(IFormatter&)> ecrire;
    std::function<qint32(IFormatter&, bool& egal)> lire;
    QByteArray octetsTailles = {};  // when not simply prefixed by the size
};

// Builds a case from one pair of IFormatterTypesSimples members, with the value captured by copy.
// The read starts from a value-initialised T, so for a default value such as an empty text or
// false the equality holds even if nothing is read; the count and position checks carry those
// cases.
template <class T, class Ecrire, class Lire>
Cas Valeur(const char* nom, const char* hexa, T valeur, Ecrire ecrire, Lire lire, bool simple = true) {
    return {nom, Hexa(hexa), simple, [=](IFormatter& f) { return (f.*ecrire)(valeur); },
            [=](IFormatter& f, bool& egal) {
                T lu{};
                const qint32 n = (f.*lire)(lu);
                egal = lu == valeur;
                return n;
            }};
}

// The same through the typed Write / Read of the value's type information.
template <class T>
Cas Type(const char* nom, const char* hexa, T valeur, bool simple = true, const char* hexaTailles = "") {
    // Same, but through Write and Read with TypeInfo<T>, so the formatter chooses the encoding
    // from the type's kind. hexaTailles gives the sized bytes when a plain size prefix is not
    // right.
    return {nom, Hexa(hexa), simple, [=](IFormatter& f) { return f.Write(&valeur, TypeInfo<T>()); },
            [=](IFormatter& f, bool& egal) {
                T lu{};
                const qint32 n = f.Read(&lu, TypeInfo<T>());
                egal = lu == valeur;
                return n;
            },
            Hexa(hexaTailles)};
}

using IF = IFormatterTypesSimples;

// Built once on first use and shared by every test that walks the cases.
const QList<Cas>& CasDores() {
    // Counts and numbers are little-endian. A text is a 32-bit byte count, then its UTF-8 bytes
    // ("é" takes two). A GUID has its first three fields swapped and its last eight bytes in
    // order. An extended is a 64-bit mantissa, then sign and exponent (1.5 is C000000000000000
    // then 3FFF). The set 3..20 holding 3 and 20 sets bit 3 of byte 0 and bit 4 of byte 2. In the
    // sized format, an array's count and each element get their own size prefix, while texts get
    // none.
    static const QList<Cas> cas = {
        Valeur("texte vide", "00000000", QString(), &IF::WriteString, &IF::ReadString, false),
        Valeur("texte abc", "03000000 616263", QStringLiteral("abc"), &IF::WriteString, &IF::ReadString, false),
        Valeur("texte é", "02000000 C3A9", QStringLiteral("é"), &IF::WriteString, &IF::ReadString, false),
        Valeur("classe nulle", "03000000 4E494C", TClass(nullptr), &IF::WriteClass, &IF::ReadClass, false),
        Valeur("classe", "0A000000 544653434F4D504C4554", TFSComplet::ClasseStatique(), &IF::WriteClass, &IF::ReadClass,
               false),
        Valeur("GUID", "33221100 5544 7766 8899AABBCCDDEEFF", TGUID::Parse(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}")),
               &IF::WriteGUID, &IF::ReadGUID),
        Valeur("vrai", "01", true, &IF::WriteBoolean, &IF::ReadBoolean),
        Valeur("faux", "00", false, &IF::WriteBoolean, &IF::ReadBoolean),
        Valeur("caractère", "E900", QChar(0xE9), &IF::WriteChar, &IF::ReadChar),
        Valeur("ShortInt", "FE", qint8(-2), &IF::WriteShortInt, &IF::ReadShortInt),
        Valeur("SmallInt", "FEFF", qint16(-2), &IF::WriteSmallInt, &IF::ReadSmallInt),
        Valeur("LongInt", "FEFFFFFF", qint32(-2), &IF::WriteLongInt, &IF::ReadLongInt),
        Valeur("Integer", "05000000", qint32(5), &IF::WriteInteger, &IF::ReadInteger),
        Valeur("Int64", "0807060504030201", qint64(0x0102030405060708), &IF::WriteInt64, &IF::ReadInt64),
        Valeur("Byte", "AB", quint8(0xAB), &IF::WriteByte, &IF::ReadByte),
        Valeur("Word", "3412", quint16(0x1234), &IF::WriteWord, &IF::ReadWord),
        Valeur("LongWord", "EFBEADDE", quint32(0xDEADBEEF), &IF::WriteLongWord, &IF::ReadLongWord),
        Valeur("Cardinal", "FFFFFFFF", quint32(0xFFFFFFFF), &IF::WriteCardinal, &IF::ReadCardinal),
        Valeur("Single", "0000C03F", 1.5f, &IF::WriteSingle, &IF::ReadSingle),
        Valeur("Double", "000000000000F83F", 1.5, &IF::WriteDouble, &IF::ReadDouble),
        Valeur("Real", "000000000000F83F", 1.5, &IF::WriteReal, &IF::ReadReal),
        Valeur("Extended 1,5", "000000000000 00C0 FF3F", 1.5L, &IF::WriteExtended, &IF::ReadExtended),
        Valeur("Extended -2", "000000000000 0080 00C0", -2.0L, &IF::WriteExtended, &IF::ReadExtended),
        Valeur("Extended 0", "00000000000000000000", 0.0L, &IF::WriteExtended, &IF::ReadExtended),
        // 45000,25 days after 30/12/1899: 15/03/2023 at 06:00.
        Valeur("date", "0000000008F9E540", TDateTime(45000.25), &IF::WriteDateTime, &IF::ReadDateTime),
        Type("typé ShortInt", "FE", qint8(-2)),
        Type("typé Byte", "AB", quint8(0xAB)),
        Type("typé SmallInt", "FEFF", qint16(-2)),
        Type("typé Word", "3412", quint16(0x1234)),
        Type("typé Integer", "FEFFFFFF", qint32(-2)),
        Type("typé Cardinal", "EFBEADDE", quint32(0xDEADBEEF)),
        Type("typé Int64", "0807060504030201", qint64(0x0102030405060708)),
        Type("typé Single", "0000C03F", 1.5f),
        Type("typé Double", "000000000000F83F", 1.5),
        Type("typé Extended", "000000000000 00C0 FF3F", 1.5L),
        Type("typé date", "0000000008F9E540", TDateTime(45000.25)),
        Type("typé texte", "03000000 616263", QStringLiteral("abc"), false),
        Type("typé classe", "0A000000 544653434F4D504C4554", TClass(TFSComplet::ClasseStatique()), false),
        // Enumerations: the ordinal as 32 bits, whatever their width.
        Type("Boolean typé", "01000000", true),
        Type("énumération min", "00000000", eePremier),
        Type("énumération max", "02000000", eeDernier),
        // Sets: the bytes Min div 8 to Max div 8 of the bitmap.
        Type("ensemble 3..20 bornes", "080010", TypeEnsemble3a20{{0x08, 0x00, 0x10}}),
        Type("ensemble 10..17 bornes", "0402", TypeEnsemble10a17{{0x04, 0x02}}),
        Type("tableau vide", "00000000", QList<qint32>(), false, "04000000 00000000"),
        Type("tableau de SmallInt", "02000000 0100 FFFF", QList<qint16>{1, -1}, false,
             "04000000 02000000 02000000 0100 02000000 FFFF"),
        Type("tableau de textes", "02000000 01000000 61 00000000", QList<QString>{QStringLiteral("a"), QString()},
             false, "04000000 02000000 01000000 61 00000000"),
        Type("tableau de tableaux", "01000000 02000000 0102", QList<QList<quint8>>{{1, 2}}, false,
             "04000000 01000000 04000000 02000000 01000000 01 01000000 02"),
    };
    return cas;
}

// An explicit sized vector wins. Otherwise a simple value gets its 32-bit size first, so Word 3412
// becomes 02000000 3412, and other cases keep their bytes.
QByteArray EnTailles(const Cas& c) {
    if (!c.octetsTailles.isEmpty()) return c.octetsTailles;
    return c.simple ? Entier32(qint32(c.octets.size())) + c.octets : c.octets;
}

// Writes on a fresh formatter and expects the byte count as the return and the exact bytes. It
// then reads those bytes on another formatter and expects the same count, an equal value and the
// whole input consumed.
template <class F>
void VerifierCas(const Cas& c, const QByteArray& attendu) {
    SCOPED_TRACE(c.nom);
    auto ecrivain = NouveauFormatter<F>();
    EXPECT_EQ(c.ecrire(*ecrivain), attendu.size());
    // Compared as spaced hex, so a mismatch shows which byte differs.
    EXPECT_EQ(Contenu(*ecrivain).toHex(' '), attendu.toHex(' '));

    auto lecteur = NouveauFormatter<F>(attendu);
    bool egal = false;
    EXPECT_EQ(c.lire(*lecteur, egal), attendu.size());
    EXPECT_TRUE(egal);
    EXPECT_EQ(lecteur->GetStream()->Position(), attendu.size());
}

// Every shorter prefix fails cleanly: a read error in raise mode; otherwise
// -1, or the read error from the checked copy of a text's bytes.
template <class F>
void VerifierTroncatures(const Cas& c, const QByteArray& complet) {
    // Tries every strict prefix, the empty one included.
    for (qsizetype longueur = 0; longueur < complet.size(); ++longueur) {
        SCOPED_TRACE(QStringLiteral("%1, %2 octets").arg(QLatin1StringView(c.nom)).arg(longueur).toStdString());
        const QByteArray tronque = complet.left(longueur);
        bool egal = false;
        EXPECT_THROW(c.lire(*NouveauFormatter<F>(tronque), egal), EReadError);
        // In status mode the read must return -1 whenever it returns; the read error is also
        // accepted, for the copy of a text's bytes.
        try {
            EXPECT_EQ(c.lire(*NouveauFormatter<F>(tronque, TModeErreur::Statut), egal), -1);
        } catch (const EReadError&) {
        }
    }
}

TEST(BinaryFormatter, GoldenVectorsOfBothFormats) {
    for (const Cas& c : CasDores()) {
        VerifierCas<TBinaryFormatter>(c, c.octets);
        VerifierCas<TBinaryFormatterWithSize>(c, EnTailles(c));
    }
}

TEST(BinaryFormatter, TruncatedVectorsFailCleanly) {
    for (const Cas& c : CasDores()) {
        VerifierTroncatures<TBinaryFormatter>(c, c.octets);
        VerifierTroncatures<TBinaryFormatterWithSize>(c, EnTailles(c));
    }
}

// Counts of texts and stored sizes turned huge, negative or one too large
// raise the read error in both modes, before anything is allocated.
TEST(BinaryFormatter, MutatedCountsRaiseInBothModes) {
    // The value 4 marks "one too large" and is replaced below by the real figure.
    const qint32 comptes[] = {std::numeric_limits<qint32>::max(), -1, std::numeric_limits<qint32>::min(), 4};
    for (const Cas& c : CasDores()) {
        for (const bool avecTailles : {false, true}) {
            // In the plain format, a simple value starts with its data, not a count.
            if (!avecTailles && c.simple) continue;  // no count to mutate
            for (const qint32 compte : comptes) {
                QByteArray octets = avecTailles ? EnTailles(c) : c.octets;
                // One too large: the value's own size plus one.
                const qint32 mute = compte == 4 ? qint32(octets.size() - 4 + 1) : compte;
                // Overwrites the leading four bytes, where the count or size lives.
                qToLittleEndian(mute, octets.data());
                SCOPED_TRACE(QStringLiteral("%1, compte %2").arg(QLatin1StringView(c.nom)).arg(mute).toStdString());
                for (const TModeErreur mode : kModesErreur) {
                    bool egal = false;
                    if (avecTailles)
                        EXPECT_THROW(c.lire(*NouveauFormatter<TBinaryFormatterWithSize>(octets, mode), egal), EReadError);
                    else
                        EXPECT_THROW(c.lire(*NouveauFormatter<TBinaryFormatter>(octets, mode), egal), EReadError);
                }
            }
        }
    }
}

TEST(BinaryFormatter, ExtendedKeepsTheX87Layout) {
    // Runs only where long double has a 64-bit mantissa, the x87 80-bit format; elsewhere only the
    // NaN and double checks run.
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        struct {
            long double valeur;
            const char* hexa;
        } const cas[] = {
            {1.0L / 3.0L, "ABAAAAAAAAAAAAAA FD3F"},
            {std::numeric_limits<long double>::denorm_min(), "0100000000000000 0000"},
            {std::numeric_limits<long double>::max(), "FFFFFFFFFFFFFFFF FE7F"},
            {-std::numeric_limits<long double>::infinity(), "0000000000000080 FFFF"},
        };
        for (const auto& c : cas) {
            quint8 octets[10];
            TBinaryFormatter::VersExtended80(c.valeur, octets);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(octets), 10).toHex(), Hexa(c.hexa).toHex());
            // On x86 the compiler's long double is that very layout.
            EXPECT_EQ(std::memcmp(octets, &c.valeur, 10), 0);
            EXPECT_EQ(TBinaryFormatter::DepuisExtended80(octets), c.valeur);
        }
    }
    // Only NaN-ness is checked, not the payload bits.
    quint8 nan[10];
    TBinaryFormatter::VersExtended80(std::numeric_limits<long double>::quiet_NaN(), nan);
    EXPECT_TRUE(std::isnan(TBinaryFormatter::DepuisExtended80(nan)));
    // Doubles go through exactly.
    for (const double d : {0.1, -1e300, 5e-324, 123456.789}) {
        quint8 octets[10];
        TBinaryFormatter::VersExtended80(d, octets);
        EXPECT_EQ(double(TBinaryFormatter::DepuisExtended80(octets)), d);
    }
}

TEST(BinaryFormatter, CumulerTailleStaysAtMinusOne) {
    struct {
        qint32 total, taille, attendu;
    } const cas[] = {{0, 4, 4}, {4, 3, 7}, {-1, 4, -1}, {4, -1, -1}, {-1, -1, -1}};
    for (const auto& c : cas) {
        qint32 total = c.total;
        TBinaryFormatter::CumulerTaille(total, c.taille);
        EXPECT_EQ(total, c.attendu);
    }
}

// A stream of zeros of any size, that keeps nothing: what is written is counted.
class TFluxVirtuel : public TStream {
    ORVO_CLASSE(TFluxVirtuel, TStream)

public:
    // taille is the initial size: as a source, the stream holds that many zeros.
    explicit TFluxVirtuel(qint64 taille = 0) : FTaille(taille) {}
    qint64 Read(void* buffer, qint64 count) override {
        // Clamped to 0..count: past the end, FTaille - FPosition is negative and gives 0.
        const qint64 n = qBound<qint64>(0, qMin(count, FTaille - FPosition), count);
        if (n > 0) std::memset(buffer, 0, size_t(n));
        FPosition += n;
        return n;
    }
    // Nothing is stored: a write only moves the position and grows the size, so copying gigabytes
    // costs no memory.
    qint64 Write(const void*, qint64 count) override {
        if (count <= 0) return 0;
        FPosition += count;
        FTaille = qMax(FTaille, FPosition);
        return count;
    }
    qint64 Seek(qint64 offset, TSeekOrigin origin) override {
        // The offset is taken from the start, the current position or the end, according to
        // origin.
        FPosition = (origin == soBeginning ? 0 : origin == soCurrent ? FPosition : FTaille) + offset;
        return FPosition;
    }
    qint64 Size() override { return FTaille; }
    void SetSize(qint64 taille) override { FTaille = taille; }

private:
    qint64 FTaille;
    qint64 FPosition = 0;
};

// The size of a stream is an Int32: one of 2 GiB or more is refused whole;
// the largest one is counted without wrapping.
TEST(BinaryFormatter, AStreamBeyondTheInt32SizeIsRefusedAndTheCountNeverWraps) {
    constexpr qint64 kMax = std::numeric_limits<qint32>::max();
    // kMax bytes copy as 4 + kMax, counted in 64 bits, and one byte more is refused. 5<<32 has
    // zero low 32 bits, so a size cut to 32 bits would look like an empty stream; the test demands
    // -1 instead.
    const struct {
        qint64 Taille;
        qint64 Attendu;
    } cas[] = {{kMax, 4 + kMax}, {kMax + 1, -1}, {qint64(5) << 32, -1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Taille);
        TFluxVirtuel puits;
        // Status mode, so refusal shows as -1. The sink is passed by reference and stays owned by
        // the test.
        Possede<TBinaryFormatter> ecrivain(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Statut, puits));
        TFluxVirtuel source(c.Taille);
        EXPECT_EQ(ecrivain->EcrireFlux(source), c.Attendu);
        // A refused stream leaves the sink empty: not even the size was written.
        EXPECT_EQ(puits.Size(), c.Attendu < 0 ? 0 : c.Attendu);
    }
}

TEST(BinaryFormatter, StreamsAsSizedByteRuns) {
    TMemoryStream source;
    source.WriteBuffer("xyz", 3);
    auto ecrivain = NouveauFormatter<TBinaryFormatter>();
    // 4 bytes of size plus the 3 bytes. An empty stream still writes its 4-byte size of 0.
    EXPECT_EQ(ecrivain->EcrireFlux(source), 7);
    TMemoryStream vide;
    EXPECT_EQ(ecrivain->EcrireFlux(vide), 4);
    EXPECT_EQ(Contenu(*ecrivain), Hexa("03000000 78797A 00000000"));

    // A size of 0 or below copies nothing and answers 4.
    auto lecteur = NouveauFormatter<TBinaryFormatter>(Hexa("03000000 78797A 00000000 FFFFFFFF 00000080"));
    TMemoryStream cible;
    EXPECT_EQ(lecteur->LireFlux(cible), 7);
    // Each of the three sizes reads as 4 and appends nothing to cible.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lecteur->LireFlux(cible), 4);
    EXPECT_EQ(cible.Bytes(), QByteArray("xyz"));
    EXPECT_THROW(lecteur->LireFlux(cible), EReadError);  // nothing left
}

TEST(BinaryFormatter, ShortWritesRaiseOrAnswerMinusOne) {
    for (const TModeErreur mode : kModesErreur) {
        // Room for two bytes only.
        auto* flux = new TFluxLimite(2);
        Possede<TBinaryFormatter> f(Creer<TBinaryFormatter>(kUtf8, mode, Possede<TStream>(flux)));
        if (mode == TModeErreur::Exception) {
            // The four bytes of an integer do not fit.
            EXPECT_THROW(f->WriteInteger(1), EWriteError);
        } else {
            EXPECT_EQ(f->WriteInteger(1), -1);
            EXPECT_EQ(f->WriteString(QStringLiteral("abc")), -1);  // no room for the count
        }
    }
    // The bytes of a text are copied with checked writes: a short copy raises
    // whatever the mode.
    auto* flux = new TFluxLimite(6);
    Possede<TBinaryFormatter> f(Creer<TBinaryFormatter>(kUtf8, TModeErreur::Statut, Possede<TStream>(flux)));
    EXPECT_THROW(f->WriteString(QStringLiteral("abc")), EWriteError);
}

TEST(BinaryFormatter, OwnsItsStreamOnlyWhenTold) {
    TMemoryStream externe;
    {
        // Passed by reference: the formatter writes to externe but does not own it.
        Possede<TBinaryFormatter> f(Creer<TBinaryFormatter>(kUtf8, TModeErreur::Exception, externe));
        f->WriteWord(0x0102);
        EXPECT_EQ(f->GetStream(), &externe);
    }
    EXPECT_EQ(externe.Bytes(), Hexa("0201"));  // still alive: not freed by the formatter
    // Without a stream, the formatter makes its own.
    Possede<TBinaryFormatter> f(Creer<TBinaryFormatter>(kUtf8, TModeErreur::Exception));
    ASSERT_NE(f->GetStream(), nullptr);  // its own memory stream, freed with it (ASan checks)
    EXPECT_EQ(f->GetEncoding(), kUtf8);
    EXPECT_TRUE(Supports<IBinaryFormatter>(static_cast<IFormatter*>(f.get())));
    // The plain format puts no header before values.
    EXPECT_EQ(f->GetTailleEnteteValeur(), 0);
}

TEST(BinaryFormatter, EnumerationsOutOfRange) {
    // 3 is one past eeDernier.
    const auto hors = TypeEssaiEnum(3);
    EXPECT_THROW(NouveauFormatter<TBinaryFormatter>()->Write(&hors, TypeInfo<TypeEssaiEnum>()), ERangeError);
    auto ecrivain = NouveauFormatter<TBinaryFormatter>();
    // In raise mode the check comes before any byte is written.
    EXPECT_THROW(ecrivain->Write(&hors, TypeInfo<TypeEssaiEnum>()), ERangeError);
    EXPECT_EQ(Contenu(*ecrivain), QByteArray());  // nothing written
    // Without raise mode it is written as it is; reading it raises in both modes.
    ecrivain = NouveauFormatter<TBinaryFormatter>({}, TModeErreur::Statut);
    // Four bytes: the out-of-range ordinal as it is.
    EXPECT_EQ(ecrivain->Write(&hors, TypeInfo<TypeEssaiEnum>()), 4);
    EXPECT_EQ(Contenu(*ecrivain), Hexa("03000000"));
    for (const TModeErreur mode : kModesErreur) {
        TypeEssaiEnum lu = eeMilieu;
        try {
            NouveauFormatter<TBinaryFormatter>(Hexa("03000000"), mode)->Read(&lu, TypeInfo<TypeEssaiEnum>());
            ADD_FAILURE() << "ERangeError attendue";
        } catch (const ERangeError& e) {
            // In either mode, the range error carries the stream read message.
            EXPECT_EQ(e.Message(), QStringLiteral("Erreur de lecture du flux"));
        }
        // The target is left untouched on failure.
        EXPECT_EQ(lu, eeMilieu);
    }
}

TEST(BinaryFormatter, SetsWithBitsOutsideTheirRange) {
    // Bit 2 of the first byte (2 < Min) or bit 5 of the last one (21 > Max).
    for (const TypeEnsemble3a20 mauvais : {TypeEnsemble3a20{{0x04, 0, 0}}, TypeEnsemble3a20{{0, 0, 0x20}}}) {
        EXPECT_THROW(NouveauFormatter<TBinaryFormatter>()->Write(&mauvais, TypeInfo<TypeEnsemble3a20>()), ERangeError);
        auto ecrivain = NouveauFormatter<TBinaryFormatter>({}, TModeErreur::Statut);
        // Status mode returns 3: the bytes are written as they are.
        EXPECT_EQ(ecrivain->Write(&mauvais, TypeInfo<TypeEnsemble3a20>()), 3);
        for (const TModeErreur mode : kModesErreur) {
            TypeEnsemble3a20 lu{};
            EXPECT_THROW(NouveauFormatter<TBinaryFormatter>(Contenu(*ecrivain), mode)->Read(&lu, TypeInfo<TypeEnsemble3a20>()),
                         ERangeError);
            // Left all zero: no bit of a refused set is kept.
            EXPECT_EQ(lu, TypeEnsemble3a20{});
        }
    }
}

TEST(BinaryFormatter, UnsupportedTypesRaiseWithTheFormatterName) {
    // TGUID has the record kind, which typed Write and Read refuse. The message names the concrete
    // formatter class.
    TGUID guid;
    try {
        NouveauFormatter<TBinaryFormatter>()->Write(&guid, TypeInfo<TGUID>());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TBinaryFormatter.Write () ne sait pas écrire une donnée de type tkRecord"));
    }
    try {
        NouveauFormatter<TBinaryFormatterWithSize>(Hexa("00"))->Read(&guid, TypeInfo<TGUID>());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("TBinaryFormatterWithSize.Read () ne sait pas lire une donnée de type tkRecord"));
    }
    // Elements without runtime information make both writing and reading the array raise.
    QList<TypeSansInfo> tableau;
    const QString attendu = QStringLiteral("Les éléments d'un tableau de type array of ? n'ont pas d'informations de type à l'exécution");
    try {
        NouveauFormatter<TBinaryFormatter>()->Write(&tableau, TypeInfo<QList<TypeSansInfo>>());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), attendu);
    }
    EXPECT_THROW(NouveauFormatter<TBinaryFormatter>(Hexa("00000000"))->Read(&tableau, TypeInfo<QList<TypeSansInfo>>()), Exception);
}

TEST(BinaryFormatter, FailedArrayCountLeavesAnEmptyArray) {
    QList<qint32> tableau{1, 2, 3};
    // Sized count of the wrong size, without raise mode: -1 and nothing kept.
    auto lecteur = NouveauFormatter<TBinaryFormatterWithSize>(Hexa("02000000 0100"), TModeErreur::Statut);
    EXPECT_EQ(lecteur->Read(&tableau, TypeInfo<QList<qint32>>()), -1);
    // The three old elements are cleared, not left in place.
    EXPECT_TRUE(tableau.isEmpty());
    // An element that fails leaves no partial array either.
    QList<qint16> petits{7};
    // The first element, 0100 with size 2, is fine; the second has a size of 4 instead of 2.
    const QByteArray deuxiemeFautif = Hexa("04000000 02000000 02000000 0100 04000000 FFFF0000");
    lecteur = NouveauFormatter<TBinaryFormatterWithSize>(deuxiemeFautif, TModeErreur::Statut);
    EXPECT_EQ(lecteur->Read(&petits, TypeInfo<QList<qint16>>()), -1);
    // The first element, though read, is dropped too: the 7 is gone and no 1 is kept.
    EXPECT_TRUE(petits.isEmpty());
}

// A text is decoded in one call: a character cut off at the end becomes the
// replacement character, as the same bytes do inside the text, and the read
// succeeds. Writing a lone surrogate at the end gives it too.
TEST(BinaryFormatter, CutOffCharactersBecomeTheReplacementCharacter) {
    const QString remplacement(QChar::ReplacementCharacter);
    // A cut sequence gives the same replacement characters at the end as in the middle, as E282
    // before A shows. The return is still the full byte count and the status stays Ok.
    const struct {
        const char* Octets;
        QString Texte;
    } cas[] = {
        {"02000000 41C3", QStringLiteral("A") + remplacement},
        {"03000000 41E282", QStringLiteral("A") + remplacement + remplacement},
        {"04000000 41E28241", QStringLiteral("A") + remplacement + remplacement + QStringLiteral("A")},
        {"04000000 41F09F98", QStringLiteral("A") + remplacement + remplacement + remplacement},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Octets);
        const QByteArray octets = Hexa(c.Octets);
        for (const bool avecTailles : {false, true}) {
            // A sized reader takes texts from the same bytes, since texts carry no size prefix.
            auto lecteur = avecTailles ? Possede<TBinaryFormatter>(NouveauFormatter<TBinaryFormatterWithSize>(octets))
                                       : NouveauFormatter<TBinaryFormatter>(octets);
            QString texte;
            EXPECT_EQ(lecteur->ReadString(texte), octets.size());
            EXPECT_EQ(texte, c.Texte);
            EXPECT_EQ(lecteur->GetStatut(), TStatutLecture::Ok);
        }
    }
    auto ecrivain = NouveauFormatter<TBinaryFormatter>();
    // A lone high surrogate at the end is written as U+FFFD, three UTF-8 bytes: 4 + 1 + 3 = 8.
    EXPECT_EQ(ecrivain->WriteString(QStringLiteral("A") + QChar(0xD800)), 8);
    EXPECT_EQ(Contenu(*ecrivain), Hexa("04000000 41EFBFBD"));
}

// Texts are read from the stream in place, or through a copy for a stream
// that does not keep its bytes: the same text either way.
TEST(BinaryFormatter, TextsFromStreamsThatDoNotKeepTheirBytes) {
    class TFluxSansMemoire : public TMemoryStream {
    public:
        // Answering null refuses in-place access and forces the copy path.
        const char* LireEnPlace(qint64) override { return nullptr; }
    };
    const QByteArray octets = Hexa("02000000 C3A9 02000000 41C3");
    auto* flux = new TFluxSansMemoire;
    flux->WriteBuffer(octets.constData(), octets.size());
    flux->SetPosition(0);
    Possede<TBinaryFormatter> f(Creer<TBinaryFormatter>(kUtf8, TModeErreur::Exception, Possede<TStream>(flux)));
    QString texte;
    // 4 bytes of count plus 2 of text.
    EXPECT_EQ(f->ReadString(texte), 6);
    EXPECT_EQ(texte, QStringLiteral("é"));
    EXPECT_EQ(f->ReadString(texte), 6);
    // The cut C3 still gives the replacement character on the copy path.
    EXPECT_EQ(texte, QStringLiteral("A") + QChar(QChar::ReplacementCharacter));
}

}  // namespace

namespace {

// An array of numbers written through its descriptor, and the bytes that its
// count then each element written alone give; read back whole, on a plain
// memory stream (one run), in the sized format and on a stream of another
// class (value by value).
struct CasSuite {
    const char* Nom;
    std::function<qint32(IFormatter&)> Ecrire;
    // The count as an Integer, then each element through the given member, with their returned
    // sizes summed: these are the reference bytes.
    std::function<qint32(IFormatter&)> EcrireUnParUn;
    // Reads the whole array with its descriptor and compares element by element.
    std::function<qint32(IFormatter&, bool& egal)> Lire;
};

// Equal, and of the same sign for floats (-0 is not 0 here). Values, not
// their memory: a long double has padding bytes.
template <class T>
bool MemeValeur(T a, T b) {
    // -0.0 == 0.0 is true, so the sign bit is compared as well; a run that dropped the sign of
    // -0.0 would fail.
    if constexpr (std::is_floating_point_v<T>)
        return a == b && std::signbit(a) == std::signbit(b);
    else
        return a == b;
}

template <class T, class Ecrire>
CasSuite Suite(const char* nom, QList<T> valeurs, Ecrire ecrire) {
    return {nom, [=](IFormatter& f) { return f.Write(&valeurs, TypeInfo<QList<T>>()); },
            [=](IFormatter& f) {
                qint32 total = f.WriteInteger(qint32(valeurs.size()));
                for (const T& v : valeurs) total += (f.*ecrire)(v);
                return total;
            },
            [=](IFormatter& f, bool& egal) {
                // Starts with a stale 42, so a read that appended instead of replacing would fail.
                QList<T> lu{T(42)};
                const qint32 n = f.Read(&lu, TypeInfo<QList<T>>());
                egal = std::equal(lu.begin(), lu.end(), valeurs.begin(), valeurs.end(), MemeValeur<T>);
                return n;
            }};
}

// Adds nothing: only its class differs from TMemoryStream.
class TFluxAutre : public TMemoryStream {};

template <class F>
Possede<F> FormatterSurFlux(TStream* flux, TModeErreur mode = TModeErreur::Exception) {
    // The formatter takes the stream over and frees it with itself.
    return Possede<F>(Creer<F>(kUtf8, mode, Possede<TStream>(flux)));
}

}  // namespace

TEST(BinaryFormatter, ArraysOfNumbersHaveTheBytesOfTheirValuesWrittenAlone) {
    using IF = IFormatterTypesSimples;
    const CasSuite cas[] = {
        Suite<qint8>("ShortInt", {-128, 0, 127}, &IF::WriteShortInt),
        Suite<quint8>("Byte", {0, 1, 255}, &IF::WriteByte),
        Suite<qint16>("SmallInt", {-32768, 1, 32767}, &IF::WriteSmallInt),
        Suite<quint16>("Word", {0, 0xBEEF}, &IF::WriteWord),
        Suite<qint32>("Integer", {std::numeric_limits<qint32>::min(), -1, 0, 0x12345678}, &IF::WriteInteger),
        Suite<quint32>("Cardinal", {0, 0xDEADBEEF}, &IF::WriteCardinal),
        Suite<qint64>("Int64", {std::numeric_limits<qint64>::min(), 0x0102030405060708}, &IF::WriteInt64),
        Suite<float>("Single", {-1.5f, 3.25f}, &IF::WriteSingle),
        Suite<double>("Double", {-0.0, 1e300, 2.5}, &IF::WriteDouble),
        Suite<long double>("Extended", {-2.5L, 1e30L, -0.0L}, &IF::WriteExtended),
    };
    for (const CasSuite& c : cas) {
        SCOPED_TRACE(c.Nom);
        for (const bool tailles : {false, true}) {
            SCOPED_TRACE(tailles ? "sized" : "plain");
            // Both formats are returned as the base type, so one loop serves them.
            const auto nouveau = [tailles](TStream* flux) -> Possede<TBinaryFormatter> {
                if (tailles) return FormatterSurFlux<TBinaryFormatterWithSize>(flux);
                return FormatterSurFlux<TBinaryFormatter>(flux);
            };
            auto unParUn = nouveau(new TMemoryStream);
            // Reference bytes from one-by-one writing, in the same format.
            const qint32 attendu = c.EcrireUnParUn(*unParUn);
            const QByteArray octets = Contenu(*unParUn);
            ASSERT_EQ(attendu, octets.size());
            // Streams are created here and handed to the formatters, which free them.
            for (TStream* flux : {static_cast<TStream*>(new TMemoryStream), static_cast<TStream*>(new TFluxAutre)}) {
                auto ecrivain = nouveau(flux);
                EXPECT_EQ(c.Ecrire(*ecrivain), attendu);
                EXPECT_EQ(Contenu(*ecrivain).toHex(' '), octets.toHex(' '));
            }
            for (TStream* flux : {static_cast<TStream*>(new TMemoryStream), static_cast<TStream*>(new TFluxAutre)}) {
                flux->WriteBuffer(octets.constData(), octets.size());
                flux->SetPosition(0);
                auto lecteur = nouveau(flux);
                bool egal = false;
                // The return equals the written byte count, and the stream ends exactly at its
                // end.
                EXPECT_EQ(c.Lire(*lecteur, egal), attendu);
                EXPECT_TRUE(egal);
                EXPECT_EQ(flux->Position(), octets.size());
            }
        }
    }
}

// A run that the stream holds only in part fails as its values alone would:
// the read error, or -1 and the status, and never a partial array.
TEST(BinaryFormatter, ArrayOfNumbersCutShortFailsWhole) {
    // Count 3, two whole integers, then only two bytes of the third.
    const QByteArray octets = Hexa("03000000 01000000 02000000 0300");
    for (const TModeErreur mode : kModesErreur) {
        for (TStream* flux : {static_cast<TStream*>(new TMemoryStream), static_cast<TStream*>(new TFluxAutre)}) {
            flux->WriteBuffer(octets.constData(), octets.size());
            flux->SetPosition(0);
            auto lecteur = FormatterSurFlux<TBinaryFormatter>(flux, mode);
            // Starts with 9, so a partial or untouched array would show.
            QList<qint32> lu{9};
            if (mode == TModeErreur::Exception) {
                EXPECT_THROW(lecteur->Read(&lu, TypeInfo<QList<qint32>>()), EReadError);
            } else {
                EXPECT_EQ(lecteur->Read(&lu, TypeInfo<QList<qint32>>()), -1);
                EXPECT_TRUE(lu.isEmpty());
            }
            // Both modes record the missing data in the status.
            EXPECT_EQ(lecteur->GetStatut(), TStatutLecture::DonneesManquantes);
        }
    }
}

// A text is its characters, a leading byte-order mark included, whichever
// stream it is read from.
TEST(BinaryFormatter, LeadingByteOrderMarkIsPartOfTheText) {
    // EF BB BF is U+FEFF in UTF-8; it is kept at the start of the first text and at the end of the
    // second.
    const QByteArray octets = Hexa("04000000 EFBBBF41 04000000 41EFBBBF");
    const QString bom(QChar(0xFEFF));
    for (TStream* flux : {static_cast<TStream*>(new TMemoryStream), static_cast<TStream*>(new TFluxAutre)}) {
        flux->WriteBuffer(octets.constData(), octets.size());
        flux->SetPosition(0);
        auto lecteur = FormatterSurFlux<TBinaryFormatter>(flux);
        QString texte;
        EXPECT_EQ(lecteur->ReadString(texte), 8);
        EXPECT_EQ(texte, bom + QStringLiteral("A"));
        EXPECT_EQ(lecteur->ReadString(texte), 8);
        EXPECT_EQ(texte, QStringLiteral("A") + bom);
    }
}

namespace {
// A descendant with the same constructors, to show that a subclass gives the golden bytes too.
class TBinaireDerive : public TBinaryFormatter {
public:
    using TBinaryFormatter::TBinaryFormatter;
};
}  // namespace

// Each value twice (the second of a fixed size goes straight to the memory
// stream once the formatter knows it), with the plain format on a plain
// memory stream, on a stream of another class and in a descendant format:
// the golden bytes on every path, read back the same way.
TEST(BinaryFormatter, EveryPathHasTheGoldenBytes) {
    for (const Cas& c : CasDores()) {
        SCOPED_TRACE(c.nom);
        // Two copies back to back, for the two writes and the two reads.
        const QByteArray deuxFois = c.octets + c.octets;
        for (const bool derive : {false, true}) {
            const auto nouveau = [derive](TStream* flux) -> Possede<TBinaryFormatter> {
                if (derive) return FormatterSurFlux<TBinaireDerive>(flux);
                return FormatterSurFlux<TBinaryFormatter>(flux);
            };
            for (const bool autreFlux : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, %2").arg(derive).arg(autreFlux).toStdString());
                const auto flux = [autreFlux]() -> TStream* {
                    return autreFlux ? new TFluxAutre : new TMemoryStream;
                };
                auto ecrivain = nouveau(flux());
                EXPECT_EQ(c.ecrire(*ecrivain), c.octets.size());
                EXPECT_EQ(c.ecrire(*ecrivain), c.octets.size());
                EXPECT_EQ(Contenu(*ecrivain).toHex(' '), deuxFois.toHex(' '));

                // The source is filled, rewound and handed to the reader.
                TStream* source = flux();
                source->WriteBuffer(deuxFois.constData(), deuxFois.size());
                source->SetPosition(0);
                auto lecteur = nouveau(source);
                for (int fois = 0; fois < 2; ++fois) {
                    bool egal = false;
                    EXPECT_EQ(c.lire(*lecteur, egal), c.octets.size());
                    EXPECT_TRUE(egal);
                }
                // Both values are consumed and nothing more.
                EXPECT_EQ(source->Position(), deuxFois.size());
            }
        }
    }
}
