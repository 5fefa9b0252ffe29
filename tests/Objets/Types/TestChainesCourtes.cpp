/*
 * Checks the fixed-capacity short string types: their byte sizes, how assignment cuts and
 * zero-fills, the Windows-1252 path of the ANSI family, case-insensitive comparison, and what
 * happens when raw bytes carry a count above the capacity. Later tests check the answers the
 * comparer, serialiser and text-form registries give per capacity. They also check the string form
 * used on the wire, the version record built on a 255-byte ANSI name, and a packed record mixing
 * capacities through the record codec, field reflection and indexing. The helpers at the top build
 * test text, capture the full byte image of a value and assert an exact exception message.
 */
#include "Objets/Types/ChainesCourtes.h"
#include "Objets/Types/InfosChamps.h"

#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"

#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds test text from UTF-8, so an accented motif such as "é" gives one character per repeat;
// Repeter("abcd", 10) is 40 characters.
QString Repeter(const char* motif, int fois) { return QString::fromUtf8(motif).repeated(fois); }

template <class C>
QByteArray Octets(const C& valeur) {
    // Pre-filled with 0xAA so that any byte EcrireOctets leaves untouched shows up in the
    // comparison; the zero-fill checks rely on this, since an untouched byte would read 0xAA
    // rather than 0.
    QByteArray octets(C::Taille, '\xAA');
    valeur.EcrireOctets(octets.data());
    return octets;
}

// Passes only when action throws an Exception whose class is exactly Exception, not a subclass,
// with this exact message; returning normally records a failure, and an exception of another type
// escapes the catch and fails the test.
void ExpectMessage(const std::function<void()>& action, const QString& message) {
    try {
        action();
        ADD_FAILURE() << "no exception, expected " << qPrintable(message);
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassType(), Exception::ClasseStatique());
        EXPECT_EQ(e.Message(), message);
    }
}

// A wide capacity N takes 2 + 2N bytes, a 16-bit count then N UTF-16 units (30 gives 62, 255 gives
// 512); an ANSI capacity N takes N + 1 bytes, one count byte then the text (255 gives 256). The
// sizeof checks confirm that the structs add no padding.
TEST(ChainesCourtes, SizesOfEveryCapacity) {
    const struct {
        qint32 Taille, Attendu;
    } cas[] = {
        {TypeChaineCourte30::Taille, 62},      {TypeChaineCourte32::Taille, 66},
        {TypeChaineCourte48::Taille, 98},      {TypeChaineCourte50::Taille, 102},
        {TypeChaineCourte60::Taille, 122},     {TypeChaineCourte128::Taille, 258},
        {TypeChaineCourte200::Taille, 402},    {TypeChaineCourte255::Taille, 512},
        {TypeChaineCourte30Ansi::Taille, 31},  {TypeChaineCourte31Ansi::Taille, 32},
        {TypeChaineCourte32Ansi::Taille, 33},  {TypeChaineCourte40Ansi::Taille, 41},
        {TypeChaineCourte50Ansi::Taille, 51},  {TypeChaineCourte60Ansi::Taille, 61},
        {TypeChaineCourte255Ansi::Taille, 256},
    };
    for (const auto& c : cas) EXPECT_EQ(c.Taille, c.Attendu);
    EXPECT_EQ(qint32(sizeof(TypeChaineCourte200)), 402);
    EXPECT_EQ(qint32(sizeof(TypeChaineCourte40Ansi)), 41);
}

// Assigning 40 characters to capacity 32 keeps the first 32 and sets the count to 32; a shorter
// value must zero every unused slot, and an empty QString gives 66 zero bytes, count included.
TEST(ChainesCourtes, StoringCutsToTheCapacityAndZeroFills) {
    TypeChaineCourte32 c;
    c.FromString(Repeter("abcd", 10));
    EXPECT_EQ(c.FLongueur, 32);
    EXPECT_EQ(c.ToString(), Repeter("abcd", 8));

    c = QStringLiteral("Zoé");
    EXPECT_EQ(c.FLongueur, 3);
    EXPECT_EQ(QString(c), QStringLiteral("Zoé"));
    for (int i = 3; i < 32; ++i) ASSERT_EQ(c.FCaracteres[i], QChar()) << i;

    c = QString();
    EXPECT_EQ(c.FLongueur, 0);
    EXPECT_EQ(Octets(c), QByteArray(66, '\0'));

    // Each "é" becomes a single byte under the ANSI conversion, so 60 of them are cut to 50 bytes,
    // not to the 25 characters a UTF-8 count would allow.
    TypeChaineCourte50Ansi a = Repeter("é", 60);
    EXPECT_EQ(a.FLongueur, 50);
    EXPECT_EQ(a.ToAnsiString(), QByteArray(50, '\xE9'));
    a = QStringLiteral("xy");
    // ANSI layout: one count byte (2), the two text bytes, then 48 zero bytes up to capacity 50.
    EXPECT_EQ(Octets(a), QByteArray("\x02xy") + QByteArray(48, '\0'));
}

TEST(ChainesCourtes, AnsiFamilyGoesThroughWindows1252) {
    // Each case gives the text stored, the bytes kept and the text read back; characters with no
    // Windows-1252 byte, including one outside the 16-bit range, turn into a single '?' each, so
    // the round trip loses them.
    const struct {
        QString Texte;
        QByteArray Octets;
        QString Relu;
    } cas[] = {
        {QStringLiteral("€uro"), "\x80uro", QStringLiteral("€uro")},
        {QStringLiteral("Ā et ж"), "? et ?", QStringLiteral("? et ?")},
        {QStringLiteral("Œuvre à l'été"), "\x8C" "uvre \xE0 l'\xE9t\xE9", QStringLiteral("Œuvre à l'été")},
        {QStringLiteral("a\U0001F600"), "a?", QStringLiteral("a?")},
    };
    for (const auto& c : cas) {
        TypeChaineCourte40Ansi a;
        EcrireChaineCourteAnsi(a, c.Texte);
        EXPECT_EQ(LireChaineCourteAnsiEnAnsiString(a), c.Octets);
        EXPECT_EQ(LireChaineCourteAnsi(a), c.Relu);
    }
    // The cut counts bytes after conversion.
    TypeChaineCourte30Ansi a = Repeter("€", 31) + QStringLiteral("x");
    // 31 euro signs plus "x" make 32 bytes after conversion; capacity 30 keeps the first 30 bytes,
    // so one euro sign and the "x" are dropped.
    EXPECT_EQ(a.ToString(), Repeter("€", 30));

    TypeChaineCourte31Ansi b;
    // Bytes given directly skip the conversion on the way in; on the way out 0x81, which has no
    // Windows-1252 character, comes back as QChar(0x81) rather than '?'.
    EcrireChaineCourteAnsiDepuisAnsiString(b, QByteArray("\x80\x81\xFF"));
    EXPECT_EQ(b.ToString(), QStringLiteral("€") + QChar(0x81) + QStringLiteral("ÿ"));
}

TEST(ChainesCourtes, WideTwinOfAnAnsiString) {
    TypeChaineCourte60Ansi a = QStringLiteral("Lycée €");
    const TypeChaineCourte60 w = a;
    EXPECT_EQ(w.ToString(), QStringLiteral("Lycée €"));
    // The 300 characters pass through capacity 255 ANSI first, so the wide copy also ends at 255.
    const TypeChaineCourte255 l = TypeChaineCourte255Ansi(Repeter("x", 300));
    EXPECT_EQ(l.FLongueur, 255);
}

// == and != against a QString are exact, while ComparerChaineCourte and ComparerChaineCourteAnsi
// ignore case and return -1, 0 or 1.
TEST(ChainesCourtes, EqualityIsExactComparisonIgnoresCase) {
    const TypeChaineCourte32 abc = QStringLiteral("abc");
    const TypeChaineCourte32 ABC = QStringLiteral("ABC");
    EXPECT_TRUE(abc == QStringLiteral("abc"));
    EXPECT_FALSE(abc == QStringLiteral("ABC"));
    EXPECT_TRUE(QStringLiteral("ABC") != abc);
    EXPECT_EQ(ComparerChaineCourte<32>(&abc, &ABC), 0);

    const TypeChaineCourte50Ansi a = QStringLiteral("abc");
    EXPECT_TRUE(a == QStringLiteral("abc"));
    EXPECT_TRUE(a != QStringLiteral("ABC"));

    const struct {
        const char* A;
        const char* B;
        qint32 Resultat;
    } cas[] = {
        {"abc", "ABC", 0}, {"abc", "abd", -1}, {"b", "A", 1}, {"", "a", -1},
        {"été", "ÉTÉ", 0},  // case is ignored, accents are not
        {"été", "ETE", 1},
        {"ete", "été", -1}, {"côte", "cote", 1},
    };
    // Each pair goes through the wide comparer and the ANSI comparer, which must agree; "ete"
    // sorts before "été" and "côte" after "cote".
    for (const auto& c : cas) {
        const TypeChaineCourte32 x = QString::fromUtf8(c.A), y = QString::fromUtf8(c.B);
        const TypeChaineCourte30Ansi ax = QString::fromUtf8(c.A), ay = QString::fromUtf8(c.B);
        EXPECT_EQ(ComparerChaineCourte<32>(&x, &y), c.Resultat) << c.A << " " << c.B;
        EXPECT_EQ(ComparerChaineCourteAnsi<30>(&ax, &ay), c.Resultat) << c.A << " " << c.B;
    }
}

// LireOctets takes bytes as stored, even with a count above the capacity. Every conversion of such
// a value to text throws with the type name and the stored count. TexteBorne and the comparers
// clamp to the capacity, and the byte image stays unchanged.
TEST(ChainesCourtes, StoredLengthAboveCapacity) {
    // Bytes from outside that claim 40 characters in a capacity of 32.
    QByteArray octets(66, '\0');
    // Count 40 at offset 0 with offset 1 left zero: the wide count is a little-endian 16-bit
    // value.
    octets[0] = 40;
    // UTF-16 little-endian: character i sits at byte 2 + 2i, low byte first.
    for (int i = 0; i < 32; ++i) octets[2 + 2 * i] = char('a' + i % 26);
    const auto c = TypeChaineCourte32::LireOctets(octets.constData());
    EXPECT_EQ(c.FLongueur, 40);
    const QString message =
        QStringLiteral("Une chaîne courte de taille 40 ne peut être traitée en tant que TypeChaineCourte32");
    ExpectMessage([&] { c.ToString(); }, message);
    ExpectMessage([&] { (void)QString(c); }, message);
    ExpectMessage([&] { (void)(c == QStringLiteral("x")); }, message);
    ExpectMessage([&] { LireChaineCourte(c); }, message);
    // Clamped where the comparers, serialisers and text forms read it.
    EXPECT_EQ(c.TexteBorne().size(), 32);
    // TexteBorne stops at the 32 slots present, so a value built from it compares equal: the
    // comparer reads the same 32 characters from c.
    const TypeChaineCourte32 debut = c.TexteBorne();
    EXPECT_EQ(ComparerChaineCourte<32>(&c, &debut), 0);
    // The raw bytes come back as they were.
    EXPECT_EQ(Octets(c), octets);

    // The class-name field of network orders.
    QByteArray nom(258, '\0');
    // The bytes 0x2C, 0x01 form the little-endian count 0x012C = 300, above capacity 128; a 16-bit
    // count can claim far more than one ANSI count byte.
    nom[0] = char(0x2C);
    nom[1] = char(0x01);  // 300
    ExpectMessage([&] { TypeChaineCourte128::LireOctets(nom.constData()).ToString(); },
                  QStringLiteral("Une chaîne courte de taille 300 ne peut être traitée en tant que "
                                 "TypeChaineCourte128"));

    QByteArray ansi(32, 'z');
    // ANSI count byte 200 over capacity 31: TexteBorne gives the 31 'z' bytes that follow, and
    // even converting to the wide twin throws.
    ansi[0] = char(200);
    const auto a = TypeChaineCourte31Ansi::LireOctets(ansi.constData());
    const QString messageAnsi = QStringLiteral(
        "Une chaîne courte ANSI de taille 200 ne peut être traitée en tant que TypeChaineCourte31Ansi");
    ExpectMessage([&] { a.ToString(); }, messageAnsi);
    ExpectMessage([&] { (void)TypeChaineCourte<31>(a); }, messageAnsi);
    EXPECT_EQ(a.TexteBorne(), QString(31, u'z'));
    EXPECT_EQ(ComparerChaineCourteAnsi<31>(&a, &a), 0);
}

TEST(ChainesCourtes, LittleEndianBytes) {
    // Byte image of "A€": count 2, then 'A' as 0x41 0x00 and U+20AC low byte first, 0xAC then
    // 0x20; reading the image back gives the text again.
    const TypeChaineCourte30 c = QStringLiteral("A€");
    QByteArray attendu(62, '\0');
    attendu[0] = 2;
    attendu[2] = 'A';
    attendu[4] = char(0xAC);
    attendu[5] = char(0x20);
    EXPECT_EQ(Octets(c), attendu);
    EXPECT_EQ(TypeChaineCourte30::LireOctets(attendu.constData()).ToString(), QStringLiteral("A€"));

    QByteArray longue(512, '\0');
    // A full capacity 255 writes the count as 0xFF 0x00, a 16-bit little-endian value.
    TypeChaineCourte255(Repeter("x", 255)).EcrireOctets(longue.data());
    EXPECT_EQ(longue.left(2), QByteArray("\xFF\x00", 2));
}

// Gathers the three registry answers for one type, so tests can compare them with the expected
// function or declaration.
struct Declaration {
    TComparateur_ Comparateur;
    TSerialiseur_ Serialiseur;
    TClassStringReprDecl Repr;
};

template <class T>
Declaration Reponses() {
    // Each registry is asked with the same pair: the type information and sizeof(T).
    const PTypeInfo info = TypeInfo<T>();
    return {TInfosGlobalesComparateurs::GetInfo(info, sizeof(T)), TInfosGlobalesSerialiseurs::GetInfo(info, sizeof(T)),
            TInfosGlobalesStringRepr::GetInfo(info, sizeof(T))};
}

// Capacities 32, 60 and 255 ANSI and wide 32 are checked for the exact function or declaration,
// and the others only for a non-null answer from each registry. Wide capacities 30, 128 and 255
// have no type information at all.
TEST(ChainesCourtes, DeclaredToTheRegistries) {
    const auto c32 = Reponses<TypeChaineCourte32>();
    EXPECT_EQ(c32.Comparateur, &ComparerChaineCourte<32>);
    EXPECT_EQ(c32.Serialiseur, &TSerializerChaineCourte<32>::SerialiserChaineCourte);
    EXPECT_EQ(c32.Repr, Decl<TStringReprChaineCourte<32>>());
    const auto a255 = Reponses<TypeChaineCourte255Ansi>();
    EXPECT_EQ(a255.Comparateur, &ComparerChaineCourteAnsi<255>);
    EXPECT_EQ(a255.Serialiseur, &TSerializerChaineCourteAnsi<255>::SerialiserChaineCourteAnsi);
    EXPECT_EQ(a255.Repr, Decl<TStringReprChaineCourteAnsi<255>>());
    for (auto reponses : {Reponses<TypeChaineCourte48>(), Reponses<TypeChaineCourte50>(), Reponses<TypeChaineCourte60>(),
                          Reponses<TypeChaineCourte200>()})
        EXPECT_TRUE(reponses.Comparateur && reponses.Serialiseur && reponses.Repr);
    for (auto reponses : {Reponses<TypeChaineCourte30Ansi>(), Reponses<TypeChaineCourte31Ansi>(),
                          Reponses<TypeChaineCourte40Ansi>(), Reponses<TypeChaineCourte50Ansi>()})
        EXPECT_TRUE(reponses.Comparateur && reponses.Serialiseur && reponses.Repr);
    // Indexed in records (host names, ports): each with its own capacity.
    const auto a32 = Reponses<TypeChaineCourte32Ansi>();
    EXPECT_EQ(a32.Comparateur, &ComparerChaineCourteAnsi<32>);
    EXPECT_EQ(a32.Serialiseur, &TSerializerChaineCourteAnsi<32>::SerialiserChaineCourteAnsi);
    EXPECT_EQ(a32.Repr, Decl<TStringReprChaineCourteAnsi<32>>());
    const auto a60 = Reponses<TypeChaineCourte60Ansi>();
    EXPECT_EQ(a60.Comparateur, &ComparerChaineCourteAnsi<60>);
    EXPECT_EQ(a60.Serialiseur, &TSerializerChaineCourteAnsi<60>::SerialiserChaineCourteAnsi);
    EXPECT_EQ(a60.Repr, Decl<TStringReprChaineCourteAnsi<60>>());

    EXPECT_EQ(TypeInfo<TypeChaineCourte32>()->Nom, QStringLiteral("TypeChaineCourte32"));
    EXPECT_EQ(TypeInfo<TypeChaineCourte40Ansi>()->Nom, QStringLiteral("TypeChaineCourte40Ansi"));
    // Taille is the value's byte size: 40 characters plus the count byte.
    EXPECT_EQ(TypeInfo<TypeChaineCourte40Ansi>()->Taille, 41);
    // Used through their conversions only.
    EXPECT_EQ(TypeInfo<TypeChaineCourte30>(), nullptr);
    EXPECT_EQ(TypeInfo<TypeChaineCourte128>(), nullptr);
    EXPECT_EQ(TypeInfo<TypeChaineCourte255>(), nullptr);
    EXPECT_EQ(TypeInfo<TypeChaineCourte60Ansi>()->Nom, QStringLiteral("TypeChaineCourte60Ansi"));
    EXPECT_EQ(TypeInfo<TypeChaineCourte32Ansi>()->Taille, 33);
}

// Runs ecrire against a fresh formatter and returns what Contenu gives for it.
QByteArray Ecrire(const std::function<void(IFormatterTypesSimples*)>& ecrire) {
    auto f = NouveauFormatter();
    ecrire(f.get());
    return Contenu(*f);
}

// On the wire both families are ordinary strings, a 4-byte little-endian byte count then UTF-8,
// whatever their form in memory. "Zoé" is 4 UTF-8 bytes, so the serialiser reports 4 + 4 = 8. The
// ANSI "€" goes out as its 3 UTF-8 bytes, not as its one Windows-1252 byte.
TEST(ChainesCourtes, TravelAsOrdinaryStrings) {
    const TSerialiseur_ large = Reponses<TypeChaineCourte50>().Serialiseur;
    const TSerialiseur_ ansi = Reponses<TypeChaineCourte50Ansi>().Serialiseur;
    TypeChaineCourte50 c = QStringLiteral("Zoé");
    TypeChaineCourte50Ansi a = QStringLiteral("€");
    const QByteArray octetsLarge = Ecrire([&](IFormatterTypesSimples* f) { EXPECT_EQ(large(mSerialise, &c, f), 8); });
    EXPECT_EQ(octetsLarge, QByteArray::fromHex("040000005a6fc3a9"));
    EXPECT_EQ(Ecrire([&](IFormatterTypesSimples* f) { ansi(mSerialise, &a, f); }), QByteArray::fromHex("03000000e282ac"));

    TypeChaineCourte50 relue;
    EXPECT_EQ(large(mDeserialise, &relue, NouveauFormatter(octetsLarge).get()), 8);
    EXPECT_EQ(relue.ToString(), QStringLiteral("Zoé"));

    // A longer string is cut to the capacity.
    const QByteArray soixante = Ecrire([](IFormatterTypesSimples* f) { f->WriteString(Repeter("é", 60)); });
    // 60 "é" take 120 UTF-8 bytes, so all 124 are consumed although only 50 characters are kept;
    // the ANSI serialiser cuts the same input to 50 bytes.
    EXPECT_EQ(large(mDeserialise, &relue, NouveauFormatter(soixante).get()), 4 + 120);
    EXPECT_EQ(relue.ToString(), Repeter("é", 50));
    EXPECT_EQ(ansi(mDeserialise, &a, NouveauFormatter(soixante).get()), 4 + 120);
    EXPECT_EQ(a.ToAnsiString(), QByteArray(50, '\xE9'));

    // A failed read without exception leaves the value as it was.
    EXPECT_EQ(large(mDeserialise, &relue, NouveauFormatter(QByteArray::fromHex("0500"), TModeErreur::Statut).get()), -1);
    // Two bytes are given where the count needs four; in TModeErreur::Statut the serialiser
    // returns -1, and relue still holds the 50 "é" from the previous read.
    EXPECT_EQ(relue.ToString(), Repeter("é", 50));

    // A count from outside is clamped: 32 characters written, nothing past the value read.
    QByteArray brut(66, '\0');
    // Stored count 0xFFFF = 65535 over capacity 32; serialising writes the count 32 (0x20) and the
    // 32 'k' characters.
    brut[0] = char(0xFF);
    brut[1] = char(0xFF);
    for (int i = 0; i < 32; ++i) brut[2 + 2 * i] = 'k';
    auto abusive = TypeChaineCourte32::LireOctets(brut.constData());
    const QByteArray ecrit = Ecrire([&](IFormatterTypesSimples* f) {
        Reponses<TypeChaineCourte32>().Serialiseur(mSerialise, &abusive, f);
    });
    EXPECT_EQ(ecrit, QByteArray::fromHex("20000000") + QByteArray(32, 'k'));
}

// Text forms clamp the same way: FromStrinRepr of 300 characters fills capacity 200 and returns
// true, and ToStringRepr gives back the first 200. The ANSI form shows Ā, which has no
// Windows-1252 byte, as '?', and a hand-set count of 250 is read as 31.
TEST(ChainesCourtes, TextForms) {
    const TClassStringReprDecl large = Reponses<TypeChaineCourte200>().Repr;
    const TClassStringReprDecl ansi = Reponses<TypeChaineCourte31Ansi>().Repr;
    TypeChaineCourte200 c;
    EXPECT_TRUE(large->FromStrinRepr(&c, Repeter("ab", 150)));
    EXPECT_EQ(c.FLongueur, 200);
    EXPECT_EQ(large->ToStringRepr(&c), Repeter("ab", 100));
    TypeChaineCourte31Ansi a;
    EXPECT_TRUE(ansi->FromStrinRepr(&a, QStringLiteral("Ā€")));
    EXPECT_EQ(ansi->ToStringRepr(&a), QStringLiteral("?€"));
    a.FLongueur = 250;  // from outside
    EXPECT_EQ(ansi->ToStringRepr(&a).size(), 31);
}

// The version record is a 256-byte ANSI name (count byte, Windows-1252 text, zero fill) followed
// by four little-endian 32-bit numbers at offset 256, 272 bytes in all; the fifth number given to
// Creer (9) is not kept. "Relais é" is 8 characters, hence count 8, and its é is the single byte
// 0xE9.
TEST(NetVersion, GoldenBytes) {
    const TypeNetVersion v =
        VersionVersNetVersion(TypeVersion::Creer({3, 2, 1, 250, 9}, QStringLiteral("Relais é")));
    QByteArray attendu(272, '\0');
    attendu[0] = 8;
    attendu.replace(1, 8, "Relais \xE9");
    attendu.replace(256, 16, QByteArray("\x03\0\0\0\x02\0\0\0\x01\0\0\0\xFA\0\0\0", 16));
    QByteArray octets(272, '\xAA');
    v.EcrireOctets(octets.data());
    EXPECT_EQ(octets, attendu);

    const TypeNetVersion relue = TypeNetVersion::LireOctets(attendu.constData());
    const TypeVersion version = NetVersionVersVersion(relue);
    EXPECT_EQ(version.NomApplication, QStringLiteral("Relais é"));
    EXPECT_EQ(version.Numeros, QByteArray("\x03\x02\x01\xFA", 4));
}

// Missing numbers become 0 and a 300-character name is cut to 255. Going back to TypeVersion keeps
// only the low byte of each number: 300 = 0x12C gives 0x2C, 0x12345678 gives 0x78, 256 gives 0x00.
// An empty record gives an empty name and four zero numbers.
TEST(NetVersion, ConversionsCutExtendAndKeepTheLowByte) {
    const TypeNetVersion deux = VersionVersNetVersion(TypeVersion::Creer({7, 1}, Repeter("n", 300)));
    EXPECT_EQ(deux.NoVersion, 7u);
    EXPECT_EQ(deux.NoSousVersion, 1u);
    EXPECT_EQ(deux.NoRelease, 0u);
    EXPECT_EQ(deux.NoSousRelease, 0u);
    EXPECT_EQ(deux.NomApplication.FLongueur, 255);

    TypeNetVersion grands;
    grands.NoVersion = 300;
    grands.NoSousVersion = 0x12345678;
    grands.NoRelease = 255;
    grands.NoSousRelease = 256;
    EXPECT_EQ(NetVersionVersVersion(grands).Numeros, QByteArray("\x2C\x78\xFF\x00", 4));

    const TypeVersion vide = NetVersionVersVersion(TypeNetVersion());
    EXPECT_TRUE(vide.NomApplication.isEmpty());
    EXPECT_EQ(vide.Numeros, QByteArray(4, '\0'));
}

// A file record whose texts are short strings with and without type information.
struct TypeFicheCourte {
    bool Actif = false;
    quint32 Numero = 0;
    TypeChaineCourte60Ansi Machine;
    TypeChaineCourte32Ansi Port;
    TypeChaineCourte30 Nom;
};
// Layout the record codec must reproduce: the bool at 0, Numero at 4, Machine's 61 bytes from 8 to
// 69, Port's 33 bytes from 69 to 102, then Nom's 62 bytes from 102 to 164.
static_assert(sizeof(TypeFicheCourte) == 164);
static_assert(offsetof(TypeFicheCourte, Numero) == 4 && offsetof(TypeFicheCourte, Machine) == 8 &&
              offsetof(TypeFicheCourte, Port) == 69 && offsetof(TypeFicheCourte, Nom) == 102);
ORVO_RECORD(TypeFicheCourte, ORVO_CHAMP(Actif), ORVO_CHAMP(Numero), ORVO_CHAMP(Machine), ORVO_CHAMP(Port),
            ORVO_CHAMP(Nom))

TEST(ChainesCourtes, RecordsCarryEveryCapacity) {
    // The expected image is built by hand from those offsets: each ANSI field is a count byte then
    // its text, and Nom is a 16-bit count then UTF-16 little-endian. Every other byte, padding
    // included, must be zero.
    TypeFicheCourte fiche;
    fiche.Actif = true;
    fiche.Numero = 2;
    fiche.Machine = QStringLiteral("abc");
    fiche.Port = QStringLiteral("80");
    fiche.Nom = QStringLiteral("A€");
    QByteArray attendu(164, '\0');
    attendu[0] = 1;
    attendu[4] = 2;
    attendu.replace(8, 4, "\x03" "abc");
    attendu.replace(69, 3, "\x02" "80");
    attendu.replace(102, 6, QByteArray::fromHex("02004100AC20"));
    const QByteArray octets = EncoderEnregistrement(fiche);
    EXPECT_EQ(octets.toHex(' '), attendu.toHex(' '));

    const auto relue = DecoderEnregistrement<TypeFicheCourte>(octets);
    EXPECT_EQ(relue.Machine.ToString(), QStringLiteral("abc"));
    EXPECT_EQ(relue.Port.ToString(), QStringLiteral("80"));
    EXPECT_EQ(relue.Nom.ToString(), QStringLiteral("A€"));
    // One byte short of 164 must throw EReadError rather than decode a partial record.
    EXPECT_THROW(DecoderEnregistrement<TypeFicheCourte>(octets.left(163)), EReadError);

    // Field reflection sees no type information where the capacity declares none.
    const auto champs = CreerInfosChamps<TypeFicheCourte>();
    // Machine is described with size 61. Nom's type has no type information, so its field gets
    // size -1 and no subfields, and "Nom.FLongueur" is not found.
    EXPECT_EQ(champs->GetInfoChamp(QStringLiteral("Machine"))->FSize, 61);
    EXPECT_EQ(champs->GetInfoChamp(QStringLiteral("Port"))->FComparateur, &ComparerChaineCourteAnsi<32>);
    EXPECT_EQ(champs->GetInfoChamp(QStringLiteral("Nom"))->FTypeInfo, nullptr);
    EXPECT_EQ(champs->GetInfoChamp(QStringLiteral("Nom"))->FSize, -1);
    EXPECT_EQ(champs->GetInfoChamp(QStringLiteral("Nom.FLongueur")), nullptr);
}

// The keys use the comparers of the 32 and 60 ANSI capacities: case is ignored, also for accented
// letters, and a '!' prefix reverses the order. Each case also runs with the operands swapped,
// which must negate the result.
TEST(ChainesCourtes, IndexOverThe32And60AnsiCapacities) {
    auto fiche = [](const QString& machine, const QString& port) {
        TypeFicheCourte f;
        f.Machine = machine;
        f.Port = port;
        f.Nom = QStringLiteral("zz");
        return f;
    };
    // Counts from outside, clamped to the capacity: the field after each
    // would change the text if it were read.
    TypeFicheCourte abusive = fiche(QString(60, u'm'), QString(32, u'p'));
    // Counts set by hand above the capacity: 255 over 60, and 200 over 32.
    abusive.Machine.FLongueur = 255;
    abusive.Port.FLongueur = 200;
    struct Cas {
        const char* nom;
        QStringList cle;
        TypeFicheCourte a, b;
        qint32 resultat;
    };
    // In "puis le port" the machines tie once case is ignored, so the ports decide as text: "443"
    // sorts before "80" because '4' precedes '8'.
    const Cas cas[] = {
        {"la casse ne compte pas", {"Machine"}, fiche("Poste-1", "80"), fiche("POSTE-1", "443"), 0},
        {"Windows-1252", {"Machine"}, fiche("été", "80"), fiche("ÉTÉ", "80"), 0},
        {"puis le port", {"Machine", "Port"}, fiche("poste", "443"), fiche("POSTE", "80"), -1},
        {"port décroissant", {"!Port"}, fiche("a", "80"), fiche("a", "443"), -1},
        {"compte borné à 60", {"Machine"}, abusive, fiche(QString(60, u'M'), ""), 0},
        {"compte borné à 32", {"Port"}, abusive, fiche("", QString(32, u'P')), 0},
    };
    const auto champs = CreerInfosChamps<TypeFicheCourte>();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto comparateur = TComparateurChamps::CreerDepuisChamps(c.cle, *champs);
        EXPECT_EQ(comparateur->ComparerArticles(&c.a, &c.b), c.resultat);
        EXPECT_EQ(comparateur->ComparerArticles(&c.b, &c.a), -c.resultat);
    }
    // The codec keeps the count as it is stored.
    EXPECT_EQ(EncoderEnregistrement(abusive).mid(69, 1), QByteArray(1, char(200)));
}

}  // namespace
