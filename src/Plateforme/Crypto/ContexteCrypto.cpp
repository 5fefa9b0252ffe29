/*
 * Wraps OpenSSL: Acquerir builds a library context, loads one provider and fetches MD5 plus two
 * AES-128 ciphers, and the destructor frees them. THachage runs one digest on a context: the
 * constructor initialises it, Ajouter feeds data and Valeur finalises it. Each failing OpenSSL
 * call goes through LeverErreurCrypto, which turns the error queue into an ECrypto exception.
 */
#include "Plateforme/Crypto/ContexteCrypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

void LeverErreurCrypto(const char* operation) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    // An empty queue still raises, with a message built from the operation's name.
    if (code == 0) throw ECrypto(0, QStringLiteral("%1 a échoué").arg(QString::fromLatin1(operation)));
    char texte[256];
    // The text is cut to fit the buffer and ends with a NUL terminator.
    ERR_error_string_n(code, texte, sizeof texte);
    throw ECrypto(quint32(code), QString::fromUtf8(texte));
}

// ---- TContexteCrypto

std::unique_ptr<TContexteCrypto> TContexteCrypto::Acquerir(const char* fournisseur) {
    // Clears the queue first so that any error reported comes from this call.
    ERR_clear_error();
    // The owner exists before the first fetch, so a throw part-way through lets the destructor
    // free what was already obtained.
    std::unique_ptr<TContexteCrypto> contexte(new TContexteCrypto);
    contexte->FBibliotheque = OSSL_LIB_CTX_new();
    if (!contexte->FBibliotheque) LeverErreurCrypto("OSSL_LIB_CTX_new");
    contexte->FFournisseur = OSSL_PROVIDER_load(contexte->FBibliotheque, fournisseur);
    if (!contexte->FFournisseur) LeverErreurCrypto("OSSL_PROVIDER_load");
    contexte->FMD5 = EVP_MD_fetch(contexte->FBibliotheque, "MD5", nullptr);
    if (!contexte->FMD5) LeverErreurCrypto("EVP_MD_fetch");
    contexte->FAES128CBC = EVP_CIPHER_fetch(contexte->FBibliotheque, "AES-128-CBC", nullptr);
    if (!contexte->FAES128CBC) LeverErreurCrypto("EVP_CIPHER_fetch");
    contexte->FAES128ECB = EVP_CIPHER_fetch(contexte->FBibliotheque, "AES-128-ECB", nullptr);
    if (!contexte->FAES128ECB) LeverErreurCrypto("EVP_CIPHER_fetch");
    return contexte;
}

TContexteCrypto::~TContexteCrypto() {
    EVP_CIPHER_free(FAES128ECB);
    EVP_CIPHER_free(FAES128CBC);
    EVP_MD_free(FMD5);
    if (FFournisseur) OSSL_PROVIDER_unload(FFournisseur);
    OSSL_LIB_CTX_free(FBibliotheque);
}

const EVP_MD* TContexteCrypto::Algorithme(TAlgorithmeHachage algorithme) const {
    switch (algorithme) {
        case TAlgorithmeHachage::MD5:
            return FMD5;
    }
    // An enumerator missing from the switch raises instead of returning null.
    throw ECrypto(0, QStringLiteral("Algorithme de hachage inconnu (%1)").arg(int(algorithme)));
}

const EVP_CIPHER* TContexteCrypto::Chiffre(TAlgorithmeChiffrement algorithme) const {
    switch (algorithme) {
        case TAlgorithmeChiffrement::AES128CBC:
            return FAES128CBC;
        case TAlgorithmeChiffrement::AES128ECB:
            return FAES128ECB;
    }
    throw ECrypto(0, QStringLiteral("Algorithme de chiffrement inconnu (%1)").arg(int(algorithme)));
}

int TContexteCrypto::TailleEmpreinte(TAlgorithmeHachage algorithme) const {
    // 16 for MD5.
    return EVP_MD_get_size(Algorithme(algorithme));
}

// ---- THachage

THachage::THachage(const TContexteCrypto& contexte, TAlgorithmeHachage algorithme) {
    ERR_clear_error();
    const EVP_MD* md = contexte.Algorithme(algorithme);
    FObjet = EVP_MD_CTX_new();
    if (!FObjet) LeverErreurCrypto("EVP_MD_CTX_new");
    // The destructor does not run when a constructor throws, so the hash object is freed here
    // before raising.
    if (EVP_DigestInit_ex2(FObjet, md, nullptr) != 1) {
        EVP_MD_CTX_free(FObjet);
        LeverErreurCrypto("EVP_DigestInit_ex2");
    }
}

THachage::~THachage() { EVP_MD_CTX_free(FObjet); }

void THachage::Ajouter(const void* donnees, qsizetype taille) {
    // Zero or negative sizes add nothing.
    if (taille <= 0) return;
    if (EVP_DigestUpdate(FObjet, donnees, size_t(taille)) != 1) LeverErreurCrypto("EVP_DigestUpdate");
}

QByteArray THachage::Valeur() {
    // EVP_MAX_MD_SIZE bytes hold any digest, and taille receives the actual length.
    unsigned char empreinte[EVP_MAX_MD_SIZE];
    unsigned int taille = 0;
    if (EVP_DigestFinal_ex(FObjet, empreinte, &taille) != 1) LeverErreurCrypto("EVP_DigestFinal_ex");
    return QByteArray(reinterpret_cast<const char*>(empreinte), qsizetype(taille));
}
