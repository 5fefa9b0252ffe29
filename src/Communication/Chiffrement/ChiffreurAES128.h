#pragma once
// AES-128 over OpenSSL's EVP, with the cipher fetched once by the process's
// cryptographic context. The object keeps its key, its mode and its
// initialisation vector, and one cipher context reused by every operation.
//
// Standard padding (PKCS#7) is used by Chiffrer/TryDechiffrer, each a final
// operation starting from the vector. The home-made padding only brings a
// size up to whole blocks: ChiffrerPaddingMaison/DechiffrerPaddingMaison work
// in place without padding and are not final, so consecutive calls in the
// same direction go on chaining until a final operation or a new vector.
//
// Sizes are 64-bit throughout. Main thread only.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <array>
#include <openssl/types.h>

enum TypeModeChiffrement : quint32 { MC_CBC = 1, MC_ECB = 2 };

class TChiffreurAES128 {
public:
    static constexpr qsizetype kTailleCle = 16;
    static constexpr qsizetype kTailleBloc = 16;
    using TypeCle = std::array<quint8, kTailleCle>;
    using TypeVecteur = std::array<quint8, kTailleBloc>;

    TChiffreurAES128(const TypeCle& cle, TypeModeChiffrement mode);
    // The key is the MD5 digest of the text's UTF-8 bytes.
    TChiffreurAES128(const QString& cle, TypeModeChiffrement mode);
    // A fresh random key.
    explicit TChiffreurAES128(TypeModeChiffrement mode);
    ~TChiffreurAES128();

    TChiffreurAES128(const TChiffreurAES128&) = delete;
    TChiffreurAES128& operator=(const TChiffreurAES128&) = delete;

    // The key a key text stands for.
    static TypeCle CleDeTexte(const QString& texte);
    const TypeCle& Cle() const { return FCle; }
    // Another key for the next operations (what is chained starts again).
    void SetCle(const TypeCle& cle);
    TypeModeChiffrement Mode() const { return FMode; }
    const TypeVecteur& VecteurInitialisation() const { return FVecteur; }
    void SetVecteurInitialisation(const TypeVecteur& vecteur);

    static TypeVecteur GenererVecteurInitialisation();
    // (n or 15) + 1: standard padding always adds 1 to 16 bytes.
    static constexpr quint64 TailleAvecPadding(quint64 tailleSansPadding) { return (tailleSansPadding | 15) + 1; }
    // Brought up to whole blocks.
    static constexpr quint64 TailleAvecPaddingMaison(quint64 tailleSansPadding) {
        return (tailleSansPadding + 15) & ~quint64(15);
    }

    // tailleChiffre must be TailleAvecPadding(clair.size()), else raises.
    void Chiffrer(QByteArrayView clair, char* chiffre, quint64 tailleChiffre);
    QByteArray Chiffrer(QByteArrayView clair);
    QByteArray ChiffrerTexte(const QString& texte);
    // Deciphers into `dechiffre`, which has room for `place` bytes (it may be
    // chiffre's own bytes). False, without raising, when the size is not
    // whole blocks, the padding is wrong or the clear bytes exceed `place`;
    // nothing is written past `place`.
    bool TryDechiffrer(QByteArrayView chiffre, char* dechiffre, quint64 place, quint64& tailleDechiffre);
    // Raises EExceptionChiffrement (code 0) on failure.
    QByteArray Dechiffrer(QByteArrayView chiffre);

    // In place; the size must be whole blocks, else raises.
    void ChiffrerPaddingMaison(char* donnees, quint64 taille);
    void DechiffrerPaddingMaison(char* donnees, quint64 taille);

private:
    enum class TSens : quint8 { Aucun, Chiffrement, Dechiffrement };

    void Initialiser(TypeModeChiffrement mode);
    // Starts an operation from the vector, with the cipher's own padding off.
    void Commencer(TSens sens);
    // Whole blocks, in the context's direction.
    void Traiter(const char* entree, char* sortie, quint64 taille);
    void Mettre(const char* entree, char* sortie, int taille);

    EVP_CIPHER_CTX* FContexte = nullptr;
    const EVP_CIPHER* FChiffre = nullptr;
    TypeCle FCle{};
    TypeVecteur FVecteur{};
    TypeModeChiffrement FMode = MC_CBC;
    TSens FChaine = TSens::Aucun;  // a home-made operation left the chain open
    // What the context holds, FCle set up: its direction and CBC's chain
    // (the last cipher block); valid while FPret.
    bool FChiffreDonne = false;
    bool FPret = false;
    TSens FSensContexte = TSens::Aucun;
    TypeVecteur FChaineContexte{};
    // The first block of the next operation is corrected by this XOR, which
    // turns the chain into the vector.
    TypeVecteur FCorrection{};
    bool FCorriger = false;
};
