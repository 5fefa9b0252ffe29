/*
 * Checks the AES-128 wrapper against OpenSSL used directly, with ChiffrerOpenSSL giving the
 * expected bytes. It covers the padded sizes and the standard PKCS#7 path. It also covers the
 * home-made path, which takes whole blocks only and adds no padding. Text keys are made from an
 * MD5 digest, and refusals happen without raising. An object reused across keys, vectors and
 * directions must behave as a new one.
 */
#include "Communication/Chiffrement/ChiffreurAES128.h"
#include "Communication/Chiffrement/ExceptionChiffrement.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

const TChiffreurAES128::TypeCle kCle = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const TChiffreurAES128::TypeVecteur kVecteur = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

// AES-128-CBC with PKCS#7 by OpenSSL alone.
QByteArray ChiffrerOpenSSL(const QByteArray& clair) {
    EVP_CIPHER_CTX* contexte = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(contexte, EVP_aes_128_cbc(), nullptr, kCle.data(), kVecteur.data());
    // PKCS#7 adds between 1 and 16 bytes, so one extra block of room is enough. The array is cut
    // afterwards to what was written.
    QByteArray chiffre(clair.size() + 16, '\0');
    int ecrits = 0;
    int final = 0;
    EVP_EncryptUpdate(contexte, reinterpret_cast<unsigned char*>(chiffre.data()), &ecrits,
                      reinterpret_cast<const unsigned char*>(clair.constData()), int(clair.size()));
    EVP_EncryptFinal_ex(contexte, reinterpret_cast<unsigned char*>(chiffre.data()) + ecrits, &final);
    EVP_CIPHER_CTX_free(contexte);
    chiffre.truncate(ecrits + final);
    return chiffre;
}

TEST(ChiffreurAES128, SizesWithPadding) {
    struct {
        quint64 Taille, Standard, Maison;
    } const cas[] = {{0, 16, 0}, {1, 16, 16}, {15, 16, 16}, {16, 32, 16}, {17, 32, 32}, {0xFFFFFFFFull, 0x100000000ull, 0x100000000ull}};
    for (const auto& c : cas) {
        EXPECT_EQ(TChiffreurAES128::TailleAvecPadding(c.Taille), c.Standard) << c.Taille;
        EXPECT_EQ(TChiffreurAES128::TailleAvecPaddingMaison(c.Taille), c.Maison) << c.Taille;
    }
}

// The standard padding gives OpenSSL's bytes and reads them back, at every
// size around a block.
TEST(ChiffreurAES128, LikeOpenSSLAndReadBack) {
    TChiffreurAES128 aes(kCle, MC_CBC);
    aes.SetVecteurInitialisation(kVecteur);
    for (const qsizetype taille : {0, 1, 15, 16, 17, 100}) {
        SCOPED_TRACE(taille);
        QByteArray clair(taille, Qt::Uninitialized);
        for (qsizetype i = 0; i < taille; ++i) clair[i] = char(i * 3);
        const QByteArray chiffre = aes.Chiffrer(clair);
        EXPECT_EQ(chiffre.toHex(), ChiffrerOpenSSL(clair).toHex());
        EXPECT_EQ(aes.Dechiffrer(chiffre), clair);
    }
}

TEST(ChiffreurAES128, TextKeyAndRandomKey) {
    TChiffreurAES128 aes(QStringLiteral("clé"), MC_CBC);
    unsigned char empreinte[16];
    unsigned int taille = 0;
    // The text key is the MD5 digest of the text's 4 UTF-8 bytes.
    ASSERT_EQ(EVP_Digest("cl\xc3\xa9", 4, empreinte, &taille, EVP_md5(), nullptr), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(aes.Cle().data()), 16),
              QByteArray(reinterpret_cast<const char*>(empreinte), 16));
    EXPECT_EQ(aes.Mode(), MC_CBC);
    TChiffreurAES128 aleatoire(MC_CBC);
    TChiffreurAES128 autre(MC_CBC);
    // Two keys drawn at random are expected to differ.
    EXPECT_NE(aleatoire.Cle(), autre.Cle());
}

TEST(ChiffreurAES128, DecryptionRefusedWithoutRaising) {
    TChiffreurAES128 aes(kCle, MC_CBC);
    // Fifteen clear bytes give one 16-byte block.
    QByteArray chiffre = aes.Chiffrer(QByteArray("quinze octets!!"));
    QByteArray sortie(64, '\0');
    quint64 taille = 1;
    // Not whole blocks, empty, or room too small for the clear bytes.
    EXPECT_FALSE(aes.TryDechiffrer(QByteArrayView(chiffre).first(15), sortie.data(), 64, taille));
    EXPECT_FALSE(aes.TryDechiffrer(QByteArrayView(), sortie.data(), 64, taille));
    EXPECT_FALSE(aes.TryDechiffrer(chiffre, sortie.data(), 14, taille));
    // A refusal sets the size out to 0, down from the 1 it started at.
    EXPECT_EQ(taille, 0u);
    // An altered last block spoils the padding.
    chiffre[chiffre.size() - 1] = char(chiffre.back() ^ 0x55);
    EXPECT_FALSE(aes.TryDechiffrer(chiffre, sortie.data(), 64, taille));
    EXPECT_THROW(aes.Dechiffrer(chiffre), EExceptionChiffrement);
}

TEST(ChiffreurAES128, HomeMadePadding) {
    TChiffreurAES128 aes(kCle, MC_CBC);
    aes.SetVecteurInitialisation(kVecteur);
    QByteArray vingt(20, 'a');
    // 20 is not a multiple of 16, and the home-made path pads nothing, so it raises.
    EXPECT_THROW(aes.ChiffrerPaddingMaison(vingt.data(), 20), EExceptionChiffrement);
    const QByteArray clair(32, 'b');
    // Two calls of 16 bytes chain as one call of 32.
    QByteArray enUneFois = clair;
    aes.ChiffrerPaddingMaison(enUneFois.data(), 32);
    // The home-made chain continues from the last block it produced, so the vector is set again
    // before each fresh run.
    aes.SetVecteurInitialisation(kVecteur);
    QByteArray enDeuxFois = clair;
    aes.ChiffrerPaddingMaison(enDeuxFois.data(), 16);
    aes.ChiffrerPaddingMaison(enDeuxFois.data() + 16, 16);
    EXPECT_EQ(enUneFois, enDeuxFois);
    // With no padding, the 32 home-made bytes equal the first two blocks OpenSSL writes before its
    // extra padding block.
    EXPECT_EQ(enUneFois.first(32).toHex(), ChiffrerOpenSSL(clair).first(32).toHex());
    aes.SetVecteurInitialisation(kVecteur);
    aes.DechiffrerPaddingMaison(enUneFois.data(), 32);
    EXPECT_EQ(enUneFois, clair);
}

// One object kept from operation to operation gives what a new one gives,
// whatever changes between them: the vector, the key, the direction, a
// home-made chain left open, a refused deciphering.
TEST(ChiffreurAES128, ReusedAsNew) {
    enum TOp { Chiffre, Dechiffre, MaisonChiffre, MaisonDechiffre, Refus };
    const TChiffreurAES128::TypeCle cles[] = {kCle, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}};
    struct {
        TOp Op;
        int Cle, Vecteur;
        qsizetype Taille;
    } const etapes[] = {
        {Chiffre, 0, 0, 100},      {Chiffre, 0, 1, 5},         {Chiffre, 0, 2, 32},   {Chiffre, 1, 2, 17},
        {Dechiffre, 1, 3, 48},     {Dechiffre, 1, 0, 16},      {Chiffre, 1, 1, 0},    {MaisonChiffre, 1, 2, 32},
        {Chiffre, 1, 3, 33},       {Refus, 0, 1, 32},          {Dechiffre, 0, 2, 64}, {MaisonDechiffre, 0, 3, 16},
        {MaisonDechiffre, 0, 1, 48}, {Dechiffre, 0, 0, 31},
    };
    TChiffreurAES128 garde(kCle, MC_CBC);
    int rang = 0;
    for (const auto& e : etapes) {
        SCOPED_TRACE(rang++);
        TChiffreurAES128::TypeVecteur vecteur{};
        // Vector indices 0 to 3 give every byte the value 1, 38, 75 or 112.
        vecteur.fill(quint8(e.Vecteur * 37 + 1));
        QByteArray donnees(e.Taille, Qt::Uninitialized);
        // Adding rang makes each step's data differ, even at equal sizes.
        for (qsizetype i = 0; i < e.Taille; ++i) donnees[i] = char(i * 7 + rang);
        // neuf is rebuilt at every step as the reference. garde keeps all state from earlier steps
        // and has only its key and vector reset.
        TChiffreurAES128 neuf(cles[e.Cle], MC_CBC);
        neuf.SetVecteurInitialisation(vecteur);
        garde.SetCle(cles[e.Cle]);
        garde.SetVecteurInitialisation(vecteur);
        switch (e.Op) {
            case Chiffre:
                EXPECT_EQ(garde.Chiffrer(donnees).toHex(), neuf.Chiffrer(donnees).toHex());
                break;
            case Dechiffre: {
                // Bytes a new object enciphered, read back.
                TChiffreurAES128 source(cles[e.Cle], MC_CBC);
                source.SetVecteurInitialisation(vecteur);
                EXPECT_EQ(garde.Dechiffrer(source.Chiffrer(donnees)), donnees);
                break;
            }
            case MaisonChiffre:
            case MaisonDechiffre: {
                QByteArray attendu = donnees;
                const bool chiffre = e.Op == MaisonChiffre;
                chiffre ? neuf.ChiffrerPaddingMaison(attendu.data(), quint64(e.Taille))
                        : neuf.DechiffrerPaddingMaison(attendu.data(), quint64(e.Taille));
                // In two calls, the chain left open between them.
                const quint64 moitie = quint64(e.Taille / 32 * 16);
                chiffre ? garde.ChiffrerPaddingMaison(donnees.data(), moitie)
                        : garde.DechiffrerPaddingMaison(donnees.data(), moitie);
                chiffre ? garde.ChiffrerPaddingMaison(donnees.data() + moitie, quint64(e.Taille) - moitie)
                        : garde.DechiffrerPaddingMaison(donnees.data() + moitie, quint64(e.Taille) - moitie);
                EXPECT_EQ(donnees.toHex(), attendu.toHex());
                break;
            }
            case Refus: {
                QByteArray sortie(e.Taille, '\0');
                quint64 taille = 0;
                // Bytes that were never enciphered are expected to be refused. The steps after
                // this one check that a refusal leaves nothing behind in garde.
                EXPECT_FALSE(garde.TryDechiffrer(donnees, sortie.data(), quint64(sortie.size()), taille));
                break;
            }
        }
    }
}

TEST(ChiffreurAES128, Messages) {
    EXPECT_EQ(EExceptionChiffrement().Message(), QStringLiteral("Échec de l'opération de chiffrement"));
    // The code and text are added to the base message, with the code shown in hexadecimal within
    // parentheses.
    EXPECT_EQ(EExceptionChiffrement(0x80090005u, QStringLiteral("Données incorrectes")).Message(),
              QStringLiteral("Échec de l'opération de chiffrement (0x80090005) : Données incorrectes"));
}

}  // namespace
