#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ChiffreurClientServeur, Sizes) {
    EXPECT_EQ(TChiffreurClientServeur::TailleApresChiffrement(16), 72u);
    EXPECT_EQ(TChiffreurClientServeur::TailleApresChiffrement(0), 56u);
    TChiffreurClientServeur chiffreur(QStringLiteral("k"));
    const QByteArray enveloppe = chiffreur.Chiffrer(QByteArray(16, 'x'));
    ASSERT_EQ(enveloppe.size(), 72);
    EXPECT_EQ(TChiffreurClientServeur::TailleApresDechiffrement(enveloppe), 16u);
    // 71 or 73 bytes, a total that differs from the length, a clear size
    // that does not give the length (among them one whose padded size
    // overflows 32 bits): raised before anything is allocated.
    QByteArray totalFaux = enveloppe;
    qToLittleEndian<quint32>(71, totalFaux.data() + 32);
    QByteArray claireFausse = enveloppe;
    qToLittleEndian<quint32>(0xFFFFFFFFu, claireFausse.data() + 36);
    for (const QByteArray& faux : {enveloppe.first(71), enveloppe + 'x', totalFaux, claireFausse, enveloppe.first(39)})
        EXPECT_THROW(TChiffreurClientServeur::TailleApresDechiffrement(faux), EExceptionChiffrement);
}

TEST(ChiffreurClientServeur, EnvelopeLayout) {
    const QByteArray vecteur = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const TSourceAleatoireTemporaire fixe(std::make_unique<TSourceAleatoireFixe>(vecteur));
    TChiffreurClientServeur chiffreur(QStringLiteral("clé de session"));
    const QByteArray clair("vingt octets en clair");
    const QByteArray enveloppe = chiffreur.Chiffrer(clair);
    EXPECT_EQ(enveloppe.first(16), vecteur);
    TChiffreurAES128 aes(QStringLiteral("clé de session"), MC_CBC);
    TChiffreurAES128::TypeVecteur iv;
    std::copy(vecteur.begin(), vecteur.end(), iv.begin());
    aes.SetVecteurInitialisation(iv);
    EXPECT_EQ(enveloppe.sliced(40), aes.Chiffrer(clair));
    EXPECT_EQ(qFromLittleEndian<quint32>(enveloppe.constData() + 32), quint32(enveloppe.size()));
    EXPECT_EQ(qFromLittleEndian<quint32>(enveloppe.constData() + 36), quint32(clair.size()));
}

TEST(ChiffreurClientServeur, TwoDifferentEnvelopesSamePlainText) {
    TChiffreurClientServeur chiffreur(QStringLiteral("k"));
    const QByteArray clair("message");
    const QByteArray a = chiffreur.Chiffrer(clair);
    const QByteArray b = chiffreur.Chiffrer(clair);
    EXPECT_NE(a, b);
    EXPECT_EQ(chiffreur.Dechiffrer(a), clair);
    EXPECT_EQ(chiffreur.Dechiffrer(b), clair);
}

// Any altered byte of the digest, the vector or the ciphertext fails
// without raising; another key too.
TEST(ChiffreurClientServeur, AlteredRefusedWithoutRaising) {
    TChiffreurClientServeur chiffreur(QStringLiteral("k"));
    const QByteArray clair(40, 'z');
    const QByteArray enveloppe = chiffreur.Chiffrer(clair);
    QByteArray sortie(clair.size(), '\0');
    for (const qsizetype position : {qsizetype(0), qsizetype(20), qsizetype(40), qsizetype(60), enveloppe.size() - 1}) {
        QByteArray alteree = enveloppe;
        alteree[position] = char(alteree[position] ^ 0x01);
        EXPECT_FALSE(chiffreur.TryDechiffrer(alteree, sortie.data(), quint64(sortie.size()))) << position;
    }
    TChiffreurClientServeur autre(QStringLiteral("K"));
    EXPECT_FALSE(autre.TryDechiffrer(enveloppe, sortie.data(), quint64(sortie.size())));
    EXPECT_THROW(autre.Dechiffrer(enveloppe), EExceptionChiffrement);
    // A room that is not the announced size raises.
    EXPECT_THROW(chiffreur.TryDechiffrer(enveloppe, sortie.data(), 39), EExceptionChiffrement);
}

// A bad padding and a bad digest are refused along the same path: the
// digest is computed in either case, so the time of a refusal tells nothing
// of its cause.
TEST(ChiffreurClientServeur, RefusalByPaddingOrDigestInTheSameTime) {
    const QString cle = QStringLiteral("k");
    const QByteArray clair(16 * 1024 * 1024, 'z');
    TChiffreurClientServeur chiffreur(cle);
    QByteArray empreinteFausse = chiffreur.Chiffrer(clair);
    empreinteFausse[16] = char(empreinteFausse[16] ^ 0x01);
    // The same size, its last block filled with bytes that are no padding.
    QByteArray paddingFaux = empreinteFausse;
    {
        QByteArray blocs = clair + QByteArray(16, char(0x20));
        TChiffreurAES128 aes(cle, MC_CBC);
        TChiffreurAES128::TypeVecteur vecteur;
        std::copy_n(paddingFaux.constData(), vecteur.size(), vecteur.begin());
        aes.SetVecteurInitialisation(vecteur);
        aes.ChiffrerPaddingMaison(blocs.data(), quint64(blocs.size()));
        paddingFaux.replace(40, blocs.size(), blocs);
        paddingFaux.replace(16, 16, chiffreur.Chiffrer(clair).sliced(16, 16));
    }
    // Both are refused; that they cost the same is measured by the network
    // benchmark ("envelope-refusal"), since no test asserts a time.
    QByteArray sortie(clair.size(), '\0');
    EXPECT_FALSE(chiffreur.TryDechiffrer(paddingFaux, sortie.data(), quint64(sortie.size())));
    EXPECT_FALSE(chiffreur.TryDechiffrer(empreinteFausse, sortie.data(), quint64(sortie.size())));
}

// A login or password holding a separator would make two identities give
// one key text: refused where key texts are built.
TEST(ChiffreurClientServeur, SeparatorsRefusedInIdentifiers) {
    const TypeLoginCrypte simple = ChaineEnLoginCrypte(QStringLiteral("A"));
    const TypeMotDePasseCrypte mdp = ChaineEnMotDePasseCrypte(QStringLiteral("C"));
    for (const char16_t separateur : {kSeparateurBordCle, kSeparateurIdentites, kSeparateurMotDePasse}) {
        SCOPED_TRACE(int(separateur));
        const QString avec = QStringLiteral("A") + QChar(separateur) + QStringLiteral("B");
        const TypeLoginCrypte login = ChaineEnLoginCrypte(avec);
        const TypeMotDePasseCrypte motDePasse = ChaineEnMotDePasseCrypte(avec);
        EXPECT_THROW(TChiffreurClientServeur::TexteCle(login, simple), Exception);
        EXPECT_THROW(TChiffreurClientServeur::TexteCle(simple, login), Exception);
        EXPECT_THROW(TChiffreurClientServeur::TexteCle(login, mdp, simple, mdp), Exception);
        EXPECT_THROW(TChiffreurClientServeur::TexteCle(simple, motDePasse, simple, mdp), Exception);
        EXPECT_THROW(TChiffreurClientServeur::TexteCle(simple, mdp, simple, motDePasse), Exception);
        EXPECT_THROW(TChiffreurClientServeur(login, mdp, simple, mdp), Exception);
    }
    try {
        TChiffreurClientServeur::TexteCle(ChaineEnLoginCrypte(QStringLiteral("A\x1F" "B")), simple);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Un identifiant ou un mot de passe contient un caractère de contrôle réservé"));
    }
}

TEST(ChiffreurClientServeur, KeyTexts) {
    const TypeLoginCrypte login = ChaineEnLoginCrypte(QStringLiteral("dupont"));
    const TypeLoginCrypte etendu = ChaineEnLoginCrypte(QStringLiteral("spr"));
    const TypeMotDePasseCrypte mdp = ChaineEnMotDePasseCrypte(QStringLiteral("secret"));
    const TypeMotDePasseCrypte mdpEtendu = ChaineEnMotDePasseCrypte(QString());
    EXPECT_EQ(TChiffreurClientServeur::TexteCle(login, etendu), QStringLiteral("\x1D" "DUPONT" "\x1E" "SPR" "\x1D"));
    EXPECT_EQ(TChiffreurClientServeur::TexteCle(login, mdp, etendu, mdpEtendu),
              QStringLiteral("\x1D" "DUPONT" "\x1F" "SECRET" "\x1E" "SPR" "\x1F" "\x1D"));
    // Both ends build the same key from the same credentials.
    TChiffreurClientServeur client(login, mdp, etendu, mdpEtendu);
    TChiffreurClientServeur serveur(TChiffreurClientServeur::TexteCle(login, mdp, etendu, mdpEtendu));
    EXPECT_EQ(serveur.Dechiffrer(client.Chiffrer("defi")), QByteArray("defi"));
    TChiffreurClientServeur identification(login, etendu);
    EXPECT_EQ(identification.Chiffrer(QByteArray(16, 'p')).size(), 72);
}

TEST(InfosFluxDonnees, Entries) {
    TypeInfosFluxDonnees infos;
    ChiffrerInfosFluxDonnees(infos, QStringLiteral("clé"));
    for (const TypeEntreeFluxDonnees& entree : infos.Format) {
        EXPECT_EQ(entree.Format, FT_Chiffre);
        EXPECT_EQ(entree.TexteCle(), QStringLiteral("clé"));
    }
    // The key text's short string at byte 1 of its entry.
    const QByteArray octets = EncoderEnregistrement(infos);
    ASSERT_EQ(octets.size(), 256);
    EXPECT_EQ(octets.sliced(128, 9).toHex(), QByteArray("02" "0300" "63006c00e900"));
    InitialiserInfosFluxDonnees(infos);
    EXPECT_EQ(infos.Format[TypeInfosFluxDonnees::kReception].Format, FT_Clair);
    EXPECT_TRUE(infos.Format[TypeInfosFluxDonnees::kEmission].TexteCle().isEmpty());
}

}  // namespace
