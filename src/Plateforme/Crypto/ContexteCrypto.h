#pragma once
// The process's cryptographic context over OpenSSL: a library context with
// one provider loaded, and the algorithms fetched once from it. Hash objects
// are made on a context. Failures raise ECrypto with OpenSSL's error code and
// text; the layers above turn them into the system's messages.

#include "Plateforme/Rtl/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <openssl/types.h>

// A failing OpenSSL call: its packed error code (0 when OpenSSL gave none) and
// its text.
class ECrypto : public Exception {
    ORVO_EXCEPTION(ECrypto, Exception)
public:
    ECrypto(quint32 code, const QString& message) : Exception(message), FCode(code) {}
    quint32 Code() const { return FCode; }

private:
    quint32 FCode = 0;
};

enum class TAlgorithmeHachage { MD5 };
enum class TAlgorithmeChiffrement { AES128CBC, AES128ECB };

class TContexteCrypto {
public:
    // The provider every party of the system uses.
    static constexpr const char* kFournisseurParDefaut = "default";

    // Loads the provider into a new library context and fetches every
    // algorithm the system uses: a context that exists can run them all.
    // Raises ECrypto when the provider or an algorithm is missing.
    static std::unique_ptr<TContexteCrypto> Acquerir(const char* fournisseur = kFournisseurParDefaut);
    ~TContexteCrypto();

    TContexteCrypto(const TContexteCrypto&) = delete;
    TContexteCrypto& operator=(const TContexteCrypto&) = delete;

    const EVP_MD* Algorithme(TAlgorithmeHachage algorithme) const;
    // Size in bytes of the digests of that algorithm.
    int TailleEmpreinte(TAlgorithmeHachage algorithme) const;
    const EVP_CIPHER* Chiffre(TAlgorithmeChiffrement algorithme) const;

private:
    TContexteCrypto() = default;

    OSSL_LIB_CTX* FBibliotheque = nullptr;
    OSSL_PROVIDER* FFournisseur = nullptr;
    EVP_MD* FMD5 = nullptr;
    // The network layer's ciphers, fetched with the digests, so that a
    // context missing one fails at start too.
    EVP_CIPHER* FAES128CBC = nullptr;
    EVP_CIPHER* FAES128ECB = nullptr;
};

// One hash computation on a context; the hash object is freed with it, on
// every path.
class THachage {
public:
    THachage(const TContexteCrypto& contexte, TAlgorithmeHachage algorithme);
    ~THachage();

    THachage(const THachage&) = delete;
    THachage& operator=(const THachage&) = delete;

    void Ajouter(const void* donnees, qsizetype taille);
    // The digest of everything added; the object cannot take more afterwards.
    QByteArray Valeur();

private:
    EVP_MD_CTX* FObjet = nullptr;
};

// Raises ECrypto with the oldest error of OpenSSL's queue for this thread (and
// empties the queue); `operation` names the call when the queue is empty.
[[noreturn]] void LeverErreurCrypto(const char* operation);
