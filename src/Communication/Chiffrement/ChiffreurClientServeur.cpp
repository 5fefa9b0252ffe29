/*
 * Wraps the CBC cipher in a self-describing envelope: a header holding a fresh random vector, an
 * MD5 digest of the clear bytes, the total size and the clear size, followed by the padded cipher
 * text. The key is taken from a text built from encrypted login identities joined by separators.
 * Chiffrer fills the header and then enciphers from that vector. TryDechiffrer checks the sizes,
 * deciphers with the header's vector and compares the digest of the result.
 */
#include "Communication/Chiffrement/ChiffreurClientServeur.h"

#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Cryptographie/Hachage.h"

#include <QtEndian>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace {
constexpr qsizetype kTailleEmpreinte = 16;
}

// The key text goes through the AES object's text constructor, so the key is the MD5 of the text's
// UTF-8 bytes; the digest context is allocated once here and reused by every Empreinte.
TChiffreurClientServeur::TChiffreurClientServeur(const QString& cle) : FChiffreur(cle, MC_CBC) {
    FHachage = EVP_MD_CTX_new();
    if (!FHachage) LeverEchecChiffrement();
}

TChiffreurClientServeur::TChiffreurClientServeur(const TypeLoginCrypte& login, const TypeLoginCrypte& loginEtendu)
    : TChiffreurClientServeur(TexteCle(login, loginEtendu)) {}

TChiffreurClientServeur::TChiffreurClientServeur(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                                                 const TypeLoginCrypte& loginEtendu,
                                                 const TypeMotDePasseCrypte& motDePasseEtendu)
    : TChiffreurClientServeur(TexteCle(login, motDePasse, loginEtendu, motDePasseEtendu)) {}

TChiffreurClientServeur::~TChiffreurClientServeur() { EVP_MD_CTX_free(FHachage); }

namespace {

// A part of a key text; one holding a separator would make two key texts
// alike, so it is refused.
QString PartieCle(const QString& partie) {
    // Every separator is checked: a part holding one could move a boundary, so that two different
    // pairs give the same key text.
    for (char16_t separateur : {kSeparateurBordCle, kSeparateurIdentites, kSeparateurMotDePasse})
        if (partie.contains(QChar(separateur)))
            throw Exception(ChiffreurClientServeur_RS_SeparateurDansIdentifiant.Texte());
    return partie;
}

}  // namespace

QString TChiffreurClientServeur::TexteCle(const TypeLoginCrypte& login, const TypeLoginCrypte& loginEtendu) {
    // The text is wrapped in border separators; the four-part form differs by the password
    // separator inside each identity.
    return QChar(kSeparateurBordCle) + PartieCle(LoginCrypteEnChaine(login)) + QChar(kSeparateurIdentites) +
           PartieCle(LoginCrypteEnChaine(loginEtendu)) + QChar(kSeparateurBordCle);
}

QString TChiffreurClientServeur::TexteCle(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                                          const TypeLoginCrypte& loginEtendu,
                                          const TypeMotDePasseCrypte& motDePasseEtendu) {
    return QChar(kSeparateurBordCle) + PartieCle(LoginCrypteEnChaine(login)) + QChar(kSeparateurMotDePasse) +
           PartieCle(MotDePasseCrypteEnChaine(motDePasse)) + QChar(kSeparateurIdentites) +
           PartieCle(LoginCrypteEnChaine(loginEtendu)) + QChar(kSeparateurMotDePasse) +
           PartieCle(MotDePasseCrypteEnChaine(motDePasseEtendu)) + QChar(kSeparateurBordCle);
}

quint64 TChiffreurClientServeur::TailleApresDechiffrement(QByteArrayView enveloppe) {
    const quint64 taille = quint64(enveloppe.size());
    // Input shorter than the header is refused, because its size fields cannot even be read.
    if (taille < kTailleEntete) throw EExceptionChiffrement();
    const quint64 total = qFromLittleEndian<quint32>(enveloppe.data() + kPositionTotal);
    const quint64 claire = qFromLittleEndian<quint32>(enveloppe.data() + kPositionTailleClaire);
    // The stored total and the total implied by the clear size must both match the real length, so
    // a damaged clear size is refused before any buffer is sized from it.
    if (total != taille || TailleApresChiffrement(claire) != taille) throw EExceptionChiffrement();
    return claire;
}

void TChiffreurClientServeur::Empreinte(QByteArrayView donnees, unsigned char* empreinte) {
    unsigned int taille = 0;
    const EVP_MD* md5 = TSingletonCryptographieMS::GetContexte().Algorithme(TAlgorithmeHachage::MD5);
    if (EVP_DigestInit_ex2(FHachage, md5, nullptr) != 1 ||
        EVP_DigestUpdate(FHachage, donnees.data(), size_t(donnees.size())) != 1 ||
        EVP_DigestFinal_ex(FHachage, empreinte, &taille) != 1)
        LeverEchecChiffrement();
    // MD5 gives 16 bytes; any other count is refused rather than leaving part of the header field
    // unset.
    if (taille != kTailleEmpreinte) throw EExceptionChiffrement();
}

void TChiffreurClientServeur::Chiffrer(QByteArrayView clair, char* enveloppe, quint64 tailleEnveloppe) {
    const quint64 taille = quint64(clair.size());
    // The clear size must fit the header's 32-bit field.
    if (taille > 0xFFFFFFFFu || tailleEnveloppe != TailleApresChiffrement(taille)) throw EExceptionChiffrement();
    // Each message gets a new random vector, stored in the header so that the receiver can start
    // from it.
    const TChiffreurAES128::TypeVecteur vecteur = TChiffreurAES128::GenererVecteurInitialisation();
    std::memcpy(enveloppe + kPositionVecteur, vecteur.data(), vecteur.size());
    Empreinte(clair, reinterpret_cast<unsigned char*>(enveloppe + kPositionEmpreinte));
    qToLittleEndian<quint32>(quint32(tailleEnveloppe), enveloppe + kPositionTotal);
    qToLittleEndian<quint32>(quint32(taille), enveloppe + kPositionTailleClaire);
    // The vector is set just before Chiffrer, which always starts from it, so no message depends
    // on the one before.
    FChiffreur.SetVecteurInitialisation(vecteur);
    FChiffreur.Chiffrer(clair, enveloppe + kTailleEntete, tailleEnveloppe - kTailleEntete);
}

QByteArray TChiffreurClientServeur::Chiffrer(QByteArrayView clair) {
    QByteArray enveloppe(qsizetype(TailleApresChiffrement(quint64(clair.size()))), Qt::Uninitialized);
    Chiffrer(clair, enveloppe.data(), quint64(enveloppe.size()));
    return enveloppe;
}

bool TChiffreurClientServeur::TryDechiffrer(QByteArrayView enveloppe, char* clair, quint64 tailleClaire) {
    // A wrong size from the caller raises, whereas a bad padding or a bad digest only returns
    // false.
    if (tailleClaire != TailleApresDechiffrement(enveloppe)) throw EExceptionChiffrement();
    TChiffreurAES128::TypeVecteur vecteur;
    std::memcpy(vecteur.data(), enveloppe.data() + kPositionVecteur, vecteur.size());
    FChiffreur.SetVecteurInitialisation(vecteur);
    quint64 obtenue = 0;
    const bool dechiffre =
        FChiffreur.TryDechiffrer(enveloppe.sliced(qsizetype(kTailleEntete)), clair, tailleClaire, obtenue) &&
        obtenue == tailleClaire;
    // A bad padding leaves the last partial block unwritten.
    if (!dechiffre) std::memset(clair + (tailleClaire & ~quint64(15)), 0, size_t(tailleClaire & 15));
    // The digest is computed and compared whatever the padding said, so that
    // a refusal takes as long for either cause.
    unsigned char empreinte[kTailleEmpreinte];
    Empreinte(QByteArrayView(clair, qsizetype(tailleClaire)), empreinte);
    const bool egale = CRYPTO_memcmp(empreinte, enveloppe.data() + kPositionEmpreinte, kTailleEmpreinte) == 0;
    // Bitwise & instead of && combines both results without branching on the first.
    return dechiffre & egale;
}

QByteArray TChiffreurClientServeur::Dechiffrer(QByteArrayView enveloppe) {
    QByteArray clair(qsizetype(TailleApresDechiffrement(enveloppe)), Qt::Uninitialized);
    // Size errors raise inside TailleApresDechiffrement; a false answer from TryDechiffrer raises
    // here.
    if (!TryDechiffrer(enveloppe, clair.data(), quint64(clair.size()))) throw EExceptionChiffrement();
    return clair;
}
