/*
 * Checks the cryptographic context: the default provider can be acquired and reports a 16-byte MD5
 * digest, an unknown provider name raises ECrypto with a non-zero error code and a message, and a
 * hash fed in pieces gives the same digest as one fed whole.
 */
#include "Plateforme/Crypto/ContexteCrypto.h"

#include <gtest/gtest.h>

namespace {

TEST(ContexteCrypto, AcquiresTheDefaultProviderWithMD5) {
    const auto contexte = TContexteCrypto::Acquerir();
    ASSERT_NE(contexte, nullptr);
    EXPECT_EQ(contexte->TailleEmpreinte(TAlgorithmeHachage::MD5), 16);
}

TEST(ContexteCrypto, UnknownProviderRaisesWithOpenSslError) {
    try {
        TContexteCrypto::Acquerir("fournisseur-inexistant");
        FAIL() << "no exception";
    } catch (const ECrypto& e) {
        EXPECT_NE(e.Code(), 0u);
        EXPECT_FALSE(e.Message().isEmpty());
    }
}

TEST(ContexteCrypto, HashInPiecesEqualsHashInOne) {
    const auto contexte = TContexteCrypto::Acquerir();
    const QByteArray texte("The quick brown fox jumps over the lazy dog");
    THachage entier(*contexte, TAlgorithmeHachage::MD5);
    entier.Ajouter(texte.constData(), texte.size());
    THachage morceaux(*contexte, TAlgorithmeHachage::MD5);
    // Pieces of 7 bytes over the 43-byte text: six full pieces, then one of a single byte, so a
    // short last piece is covered too.
    for (qsizetype i = 0; i < texte.size(); i += 7)
        morceaux.Ajouter(texte.constData() + i, qMin<qsizetype>(7, texte.size() - i));
    const QByteArray attendu = QByteArray::fromHex("9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(entier.Valeur(), attendu);
    EXPECT_EQ(morceaux.Valeur(), attendu);
}

}  // namespace
