// The short messages' deflate: every stream it writes is read back by
// zlib's raw inflate and by libdeflate as the very message, from no byte to
// the bound, stored where nothing deflates; one object for all, so that an
// entry of an earlier message is never taken; nothing written past the
// room given. Its Huffman codes: complete, within their length limits,
// optimal when no limit bites, canonical as RFC 1951 numbers them.

#include "Communication/Trames/CodesHuffman.h"
#include "Communication/Trames/DeflateurCourt.h"

#include <QByteArray>
#include <bit>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <memory>
#include <queue>
#include <vector>
#include <zlib.h>

namespace {

constexpr qsizetype kMessageMax = TDeflateurCourt::kTailleMax;
constexpr char kTemoin = char(0xA5);

// Xorshift: the next pseudo-random value.
quint32 Suivant(quint32& x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

QByteArray OctetsAleatoires(qsizetype taille, quint32 x) {
    QByteArray octets(taille, Qt::Uninitialized);
    for (char& octet : octets) octet = char(Suivant(x) >> 24);
    return octets;
}

// Words of an order's serialised body, in a random order.
QByteArray TexteOrdre(qsizetype taille, quint32 graine) {
    static const char* const kMots[] = {"TCOMMANDE ", "Resultat ", "Semaine ", "cours ", "salle 12 ", "professeur ",
                                        "Groupe ",    "2026-12-12 ", "classe 4B ", "\x01\x00\x00", "\xff\xfe"};
    QByteArray texte;
    while (texte.size() < taille) {
        graine = graine * 1103515245u + 12345u;
        texte += kMots[(graine >> 16) % std::size(kMots)];
    }
    return texte.first(taille);
}

// A few bytes of geometric frequencies, and one byte in eight any byte:
// lengths of every size, which the code-length code's limit of 7 bits cuts.
QByteArray OctetsBiaises(qsizetype taille, quint32 x) {
    QByteArray octets(taille, Qt::Uninitialized);
    for (char& octet : octets) {
        Suivant(x);
        octet = char(x % 8 == 0 ? x >> 24 : 0x41 + std::countr_zero(x | 0x80000000u));
    }
    return octets;
}

QByteArray ToutesValeurs(int fois) {
    QByteArray octets;
    for (int f = 0; f < fois; ++f)
        for (int v = 0; v < 256; ++v) octets += char(v);
    return octets;
}

// The raw stream inflated by zlib, then by libdeflate: each must take
// exactly its bytes and give exactly the message.
void VerifierRelu(const QByteArray& flux, const QByteArray& message) {
    QByteArray sortie(message.size() + 1, Qt::Uninitialized);
    z_stream z{};
    ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(flux.constData()));
    z.avail_in = uInt(flux.size());
    z.next_out = reinterpret_cast<Bytef*>(sortie.data());
    z.avail_out = uInt(sortie.size());
    const int code = inflate(&z, Z_FINISH);
    const qsizetype produits = qsizetype(z.total_out);
    const uInt restants = z.avail_in;
    inflateEnd(&z);
    EXPECT_EQ(code, Z_STREAM_END);
    EXPECT_EQ(restants, 0u);
    EXPECT_TRUE(sortie.first(produits) == message) << "zlib";

    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> libdeflate(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    size_t lus = 0;
    size_t ecrits = 0;
    EXPECT_EQ(libdeflate_deflate_decompress_ex(libdeflate.get(), flux.constData(), size_t(flux.size()), sortie.data(),
                                               size_t(sortie.size()), &lus, &ecrits),
              LIBDEFLATE_SUCCESS);
    EXPECT_EQ(lus, size_t(flux.size()));
    EXPECT_TRUE(sortie.first(qsizetype(ecrits)) == message) << "libdeflate";
}

// Deflates into room for `place` bytes followed by marks: answers the
// stream, empty for 0, after checking that nothing passed the room.
QByteArray Deflater(TDeflateurCourt& deflateur, const QByteArray& message, qsizetype place) {
    QByteArray sortie(place + 64, kTemoin);
    const qsizetype taille = deflateur.Deflater(message, sortie.data(), place);
    EXPECT_LE(taille, place);
    EXPECT_EQ(sortie.sliced(place), QByteArray(64, kTemoin));
    return sortie.first(taille);
}

TEST(DeflateurCourt, EachCaseReadBackByZlibAndLibdeflate) {
    const QByteArray bloc258 = OctetsAleatoires(258, 7);
    const QByteArray bloc259 = OctetsAleatoires(259, 8);
    const QByteArray texteBorne = TexteOrdre(kMessageMax, 3);
    const struct {
        const char* Nom;
        QByteArray Message;
        bool Stocke;  // nothing deflates: stored, 5 bytes more
    } cas[] = {
        {"vide", {}, false},
        {"un octet", "a", false},
        {"deux octets", "ab", false},
        {"trois octets répétés", QByteArray(3, 'c'), false},
        // A run is a literal then matches at distance 1: 258, then what is left.
        {"259 octets répétés", QByteArray(259, 'c'), false},
        {"260 octets répétés", QByteArray(260, 'c'), false},
        {"261 octets répétés", QByteArray(261, 'c'), false},
        {"262 octets répétés", QByteArray(262, 'c'), false},
        {"517 octets répétés", QByteArray(517, 'c'), false},
        {"518 octets répétés", QByteArray(518, 'c'), false},
        {"borne, un octet répété", QByteArray(kMessageMax, 'c'), false},
        {"bloc de 258 répété", bloc258 + bloc258 + bloc258, false},
        {"bloc de 259 répété", bloc259 + bloc259, false},
        {"aléatoires, 100", OctetsAleatoires(100, 1), true},
        {"aléatoires, 1535", OctetsAleatoires(1535, 2), true},
        {"aléatoires, borne", OctetsAleatoires(kMessageMax, 3), true},
        {"texte, 64", TexteOrdre(64, 1), false},
        {"texte, 1 KiB", TexteOrdre(1024, 2), false},
        {"texte, borne", texteBorne, false},
        // Its 3-byte strings stood far past its end in the message before.
        {"fin du texte précédent", texteBorne.last(300), false},
        {"256 valeurs", ToutesValeurs(1), true},
        {"256 valeurs deux fois", ToutesValeurs(2), false},
        {"biaisés, 1500", OctetsBiaises(1500, 1), false},
        {"biaisés, borne", OctetsBiaises(kMessageMax, 1), false},
    };
    TDeflateurCourt deflateur;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const qsizetype taille = c.Message.size();
        const QByteArray flux = Deflater(deflateur, c.Message, taille + 5);
        ASSERT_FALSE(flux.isEmpty());
        if (c.Stocke) {
            EXPECT_EQ(flux.size(), taille + 5);
            EXPECT_EQ(flux[0], char(1));
        } else {
            EXPECT_LT(flux.size(), taille + 5);
        }
        VerifierRelu(flux, c.Message);
    }
}

// Entries carry the message's offset, which starts again once it would pass
// 16 bits: across several such turns, the end of the message before (whose
// strings, if its entries were taken, would point past the current
// position) and other texts still read back.
TEST(DeflateurCourt, EntriesOfEarlierMessagesNeverTaken) {
    TDeflateurCourt deflateur;
    for (quint32 tour = 0; tour < 48; ++tour) {
        SCOPED_TRACE(tour);
        const QByteArray message = TexteOrdre(tour % 3 == 0 ? kMessageMax : 1000 + 61 * tour, tour);
        VerifierRelu(Deflater(deflateur, message, message.size() + 5), message);
        const QByteArray fin = message.last(200);
        VerifierRelu(Deflater(deflateur, fin, fin.size() + 5), fin);
    }
}

// Room for one byte less than the stream: 0, nothing written; just enough,
// or less than the 8 bytes past it that the writer wants: the same stream.
// Each kind of block (its type in bits 1 and 2).
TEST(DeflateurCourt, RoomJustEnoughOrTooSmall) {
    const struct {
        const char* Nom;
        QByteArray Message;
        int Type;
    } cas[] = {
        {"codes fixes", TexteOrdre(64, 4), 1},
        {"codes dynamiques", TexteOrdre(1400, 5), 2},
        {"stocké", OctetsAleatoires(300, 6), 0},
    };
    TDeflateurCourt deflateur;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QByteArray attendu = Deflater(deflateur, c.Message, c.Message.size() + 5);
        ASSERT_FALSE(attendu.isEmpty());
        EXPECT_EQ((attendu[0] >> 1) & 3, c.Type);
        QByteArray sortie(attendu.size() + 64, kTemoin);
        EXPECT_EQ(deflateur.Deflater(c.Message, sortie.data(), attendu.size() - 1), 0);
        EXPECT_EQ(sortie, QByteArray(attendu.size() + 64, kTemoin));
        for (const qsizetype plus : {0, 7, 8})
            EXPECT_EQ(Deflater(deflateur, c.Message, attendu.size() + plus), attendu) << plus;
    }
}

TEST(DeflateurCourt, NothingBeyondTheBound) {
    TDeflateurCourt deflateur;
    const QByteArray message = TexteOrdre(kMessageMax + 1, 6);
    EXPECT_TRUE(Deflater(deflateur, message, 2 * kMessageMax).isEmpty());
}

// The bits of an optimal code for these frequencies: the sum of the
// weights of the nodes Huffman's method merges; a symbol alone takes a bit.
quint64 BitsOptimaux(const std::vector<quint16>& frequences) {
    std::priority_queue<quint64, std::vector<quint64>, std::greater<>> file;
    for (const quint16 f : frequences)
        if (f != 0) file.push(f);
    if (file.size() == 1) return file.top();
    quint64 bits = 0;
    while (file.size() > 1) {
        const quint64 a = file.top();
        file.pop();
        const quint64 b = file.top();
        file.pop();
        bits += a + b;
        file.push(a + b);
    }
    return bits;
}

TEST(CodesHuffman, CompleteWithinTheLimitAndOptimalWithoutIt) {
    std::vector<quint16> fibonacci(24);
    fibonacci[0] = fibonacci[1] = 1;
    for (size_t k = 2; k < fibonacci.size(); ++k) fibonacci[k] = quint16(fibonacci[k - 1] + fibonacci[k - 2]);
    std::vector<quint16> litteraux(286);
    for (int s = 0; s < 286; s += 3) litteraux[s] = quint16(1 + s % 41);
    const struct {
        const char* Nom;
        std::vector<quint16> Frequences;
        int Nombre;
        int Limite;
        bool Limitee;  // an optimal code would be longer than the limit
    } cas[] = {
        {"Fibonacci, 15 bits", fibonacci, 286, 15, true},
        {"Fibonacci, 7 bits", std::vector<quint16>(fibonacci.begin(), fibonacci.begin() + 19), 19, 7, true},
        {"un sur trois", litteraux, 286, 15, false},
        {"égaux", std::vector<quint16>(19, 5), 19, 7, false},
        {"un seul", {0, 0, 0, 9}, 19, 7, false},
        {"aucun", {}, 30, 15, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        std::vector<quint16> frequences = c.Frequences;
        frequences.resize(size_t(c.Nombre));
        TCodeHuffman code;
        const quint32 bits = code.Construire(frequences.data(), c.Nombre, c.Limite);
        quint64 kraft = 0;  // in units of 2^-limit
        quint64 somme = 0;
        int codes = 0;
        for (int s = 0; s < c.Nombre; ++s) {
            const int l = code.Longueurs[s];
            EXPECT_LE(l, c.Limite);
            if (frequences[size_t(s)] != 0) {
                EXPECT_GT(l, 0);
            }
            if (l == 0) continue;
            ++codes;
            kraft += quint64(1) << (c.Limite - l);
            somme += quint64(frequences[size_t(s)]) * quint64(l);
            // A more frequent symbol never has a longer code.
            for (int t = 0; t < c.Nombre; ++t)
                EXPECT_TRUE(frequences[size_t(t)] <= frequences[size_t(s)] || code.Longueurs[t] <= l) << s << ' ' << t;
        }
        EXPECT_GE(codes, 2);
        EXPECT_EQ(kraft, quint64(1) << c.Limite);
        EXPECT_EQ(bits, somme);
        if (c.Limitee) {
            EXPECT_GT(bits, BitsOptimaux(frequences));
        } else {
            EXPECT_EQ(bits, BitsOptimaux(frequences));
        }
    }
}

// RFC 1951's example (3.2.2): lengths 3, 3, 3, 3, 3, 2, 4, 4 give the codes
// 010, 011, 100, 101, 110, 00, 1110, 1111, written from their first bit.
TEST(CodesHuffman, CanonicalCodesOfTheRfc) {
    const quint16 frequences[8] = {2, 2, 2, 2, 2, 4, 1, 1};
    const quint8 supplements[8] = {0, 0, 0, 0, 0, 0, 0, 5};
    TCodeHuffman code;
    code.Construire(frequences, 8, 15);
    code.Numeroter(supplements);
    const struct {
        int Longueur;
        quint32 Code;
    } attendus[8] = {{3, 0b010}, {3, 0b011}, {3, 0b100}, {3, 0b101}, {3, 0b110}, {2, 0b00}, {4, 0b1110}, {4, 0b1111}};
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        const int l = attendus[s].Longueur;
        quint32 inverse = 0;
        for (int b = 0; b < l; ++b) inverse |= ((attendus[s].Code >> (l - 1 - b)) & 1) << b;
        EXPECT_EQ(code.Longueurs[s], l);
        EXPECT_EQ(code.Codes[s], inverse | quint32(l) << 16 | quint32(l + supplements[s]) << 24);
    }
}

}  // namespace
