/*
 * Runs AES-128 over a single reused EVP context. Every operation goes through Commencer, which
 * sets the context up only when the key or the direction has changed; otherwise, in CBC, it
 * arranges for Traiter to XOR the first block so that the cached chain acts as the vector. Traiter
 * feeds whole blocks through Mettre and records the new chain. Chiffrer and TryDechiffrer add and
 * check PKCS#7 padding themselves, because the context's own padding is turned off.
 */
#include "Communication/Chiffrement/ChiffreurAES128.h"

#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

#include <climits>
#include <cstring>
#include <openssl/err.h>
#include <openssl/evp.h>

TChiffreurAES128::TChiffreurAES128(const TypeCle& cle, TypeModeChiffrement mode) : FCle(cle) { Initialiser(mode); }

TChiffreurAES128::TypeCle TChiffreurAES128::CleDeTexte(const QString& texte) { return MD5Texte(texte); }

TChiffreurAES128::TChiffreurAES128(const QString& cle, TypeModeChiffrement mode) : FCle(CleDeTexte(cle)) {
    Initialiser(mode);
}

TChiffreurAES128::TChiffreurAES128(TypeModeChiffrement mode) {
    OctetsAleatoires(FCle.data(), kTailleCle);
    Initialiser(mode);
}

TChiffreurAES128::~TChiffreurAES128() { EVP_CIPHER_CTX_free(FContexte); }

void TChiffreurAES128::Initialiser(TypeModeChiffrement mode) {
    const TContexteCrypto& contexte = TSingletonCryptographieMS::GetContexte();
    switch (mode) {
        case MC_CBC:
            FChiffre = contexte.Chiffre(TAlgorithmeChiffrement::AES128CBC);
            break;
        case MC_ECB:
            FChiffre = contexte.Chiffre(TAlgorithmeChiffrement::AES128ECB);
            break;
        default:
            throw EExceptionChiffrement();
    }
    FMode = mode;
    // The context is created once here and freed only by the destructor; every later operation
    // re-initialises it in Commencer.
    FContexte = EVP_CIPHER_CTX_new();
    if (!FContexte) LeverEchecChiffrement();
}

void TChiffreurAES128::SetCle(const TypeCle& cle) {
    FCle = cle;
    FChaine = TSens::Aucun;
    FPret = false;  // the context holds the other key
}

void TChiffreurAES128::SetVecteurInitialisation(const TypeVecteur& vecteur) {
    FVecteur = vecteur;
    // FPret stays true because the key schedule is unchanged; Commencer's XOR correction makes the
    // next operation start from the new vector.
    FChaine = TSens::Aucun;
}

TChiffreurAES128::TypeVecteur TChiffreurAES128::GenererVecteurInitialisation() {
    TypeVecteur vecteur;
    OctetsAleatoires(vecteur.data(), kTailleBloc);
    return vecteur;
}

void TChiffreurAES128::Commencer(TSens sens) {
    // OpenSSL's setting up (parameters looked up, key schedule) costs more
    // than a small frame's cipher: it is done only for another key (SetCle)
    // or direction. Otherwise CBC's chain, the last cipher block, is still in
    // the context, and the operation starts from the vector by a XOR with
    // both on the first block (Traiter).
    if (FPret && FSensContexte == sens) {
        if (FMode == MC_CBC) {
            // Suppose the last operation ended on chain C and the new vector is V. The correction
            // is V^C, and XORing it into the first clear block P gives P^V^C. The context's own
            // XOR with C then leaves P^V, exactly as a fresh start from V would.
            for (qsizetype i = 0; i < kTailleBloc; ++i) FCorrection[i] = FVecteur[i] ^ FChaineContexte[i];
            FCorriger = true;
        }
        // In ECB nothing chains, so a context that is ready is used as it is.
        return;
    }
    FPret = false;
    FCorriger = false;
    const unsigned char* vecteur = FMode == MC_CBC ? FVecteur.data() : nullptr;
    // The cipher and the padding setting are given once.
    const EVP_CIPHER* chiffre = FChiffreDonne ? nullptr : FChiffre;
    // On later calls the cipher is null, so OpenSSL keeps the cipher it already has and only loads
    // the key, the vector and the direction.
    if (EVP_CipherInit_ex2(FContexte, chiffre, FCle.data(), vecteur, sens == TSens::Chiffrement ? 1 : 0, nullptr) != 1)
        LeverEchecChiffrement();
    if (!FChiffreDonne && EVP_CIPHER_CTX_set_padding(FContexte, 0) != 1) LeverEchecChiffrement();
    FChiffreDonne = true;
    FSensContexte = sens;
    // A freshly loaded context chains from the vector itself.
    FChaineContexte = FVecteur;
    FPret = true;
}

void TChiffreurAES128::Mettre(const char* entree, char* sortie, int taille) {
    int ecrits = 0;
    // The output count must equal the input: with padding off and whole blocks nothing is held
    // back, so any shortfall is treated as a failure.
    if (EVP_CipherUpdate(FContexte, reinterpret_cast<unsigned char*>(sortie), &ecrits,
                         reinterpret_cast<const unsigned char*>(entree), taille) != 1 ||
        ecrits != taille) {
        FPret = false;  // the chain is lost: the next operation sets the context up again
        LeverEchecChiffrement();
    }
}

void TChiffreurAES128::Traiter(const char* entree, char* sortie, quint64 taille) {
    // Without padding, every call gives out exactly what it takes, in whole
    // blocks.
    if (taille == 0) return;
    const bool chiffrement = FSensContexte == TSens::Chiffrement;
    char* const fin = sortie + taille;
    // The chain's next value: deciphering, the last block taken, kept before
    // it is written over in place.
    char dernier[kTailleBloc];
    if (!chiffrement) std::memcpy(dernier, entree + taille - kTailleBloc, kTailleBloc);
    // Only the first block takes the correction; the rest of the data chains normally through the
    // context.
    if (FCorriger) {
        FCorriger = false;
        if (chiffrement) {
            char bloc[kTailleBloc];
            for (qsizetype i = 0; i < kTailleBloc; ++i) bloc[i] = char(entree[i] ^ FCorrection[i]);
            Mettre(bloc, sortie, kTailleBloc);
        } else {
            Mettre(entree, sortie, kTailleBloc);
            for (qsizetype i = 0; i < kTailleBloc; ++i) sortie[i] = char(sortie[i] ^ FCorrection[i]);
        }
        entree += kTailleBloc;
        sortie += kTailleBloc;
        taille -= kTailleBloc;
    }
    // EVP_CipherUpdate takes an int length, so the data is fed in pieces of 1 GiB; a 3 GiB buffer
    // goes through in three calls.
    constexpr quint64 kMorceau = quint64(1) << 30;
    while (taille > 0) {
        const int n = int(qMin(taille, kMorceau));
        Mettre(entree, sortie, n);
        entree += n;
        sortie += n;
        taille -= quint64(n);
    }
    // When enciphering, the chain is the last block written. In-place calls overwrite the input,
    // so the end of the output is the right place to take it from.
    std::memcpy(FChaineContexte.data(), chiffrement ? fin - kTailleBloc : dernier, kTailleBloc);
}

void TChiffreurAES128::Chiffrer(QByteArrayView clair, char* chiffre, quint64 tailleChiffre) {
    const quint64 taille = quint64(clair.size());
    // Only the exact padded size is accepted: for 20 clear bytes that is 32.
    if (tailleChiffre != TailleAvecPadding(taille)) throw EExceptionChiffrement();
    // A final operation ends any home-made chain, so the next home-made call starts again from the
    // vector.
    FChaine = TSens::Aucun;
    Commencer(TSens::Chiffrement);
    // Whole blocks go straight through: for 20 bytes, 16 go here and 4 are left for the padded
    // last block.
    const quint64 entiers = taille & ~quint64(kTailleBloc - 1);
    Traiter(clair.data(), chiffre, entiers);
    unsigned char dernier[kTailleBloc];
    const quint64 reste = taille - entiers;
    std::memcpy(dernier, clair.data() + entiers, size_t(reste));
    // Under PKCS#7 each pad byte holds the pad length. A remainder of 4 bytes gets 12 bytes of
    // value 12, and a remainder of 0 gets a full block of 16s.
    std::memset(dernier + reste, int(kTailleBloc - reste), size_t(kTailleBloc - reste));
    Traiter(reinterpret_cast<const char*>(dernier), chiffre + entiers, kTailleBloc);
}

QByteArray TChiffreurAES128::Chiffrer(QByteArrayView clair) {
    QByteArray chiffre(qsizetype(TailleAvecPadding(quint64(clair.size()))), Qt::Uninitialized);
    Chiffrer(clair, chiffre.data(), quint64(chiffre.size()));
    return chiffre;
}

QByteArray TChiffreurAES128::ChiffrerTexte(const QString& texte) { return Chiffrer(texte.toUtf8()); }

bool TChiffreurAES128::TryDechiffrer(QByteArrayView chiffre, char* dechiffre, quint64 place,
                                     quint64& tailleDechiffre) {
    const quint64 taille = quint64(chiffre.size());
    tailleDechiffre = 0;
    // Empty input, or input that is not whole blocks, is refused before the context is touched.
    if (taille == 0 || taille % kTailleBloc != 0) return false;
    FChaine = TSens::Aucun;
    Commencer(TSens::Dechiffrement);
    // Every block but the last holds clear bytes only; the last one, which
    // holds the padding, goes through a block of its own.
    const quint64 entiers = taille - kTailleBloc;
    if (entiers > place) return false;
    Traiter(chiffre.data(), dechiffre, entiers);
    char dernier[kTailleBloc];
    Traiter(chiffre.data() + entiers, dernier, kTailleBloc);
    const quint8 remplissage = quint8(dernier[kTailleBloc - 1]);
    // A pad byte of 0, or one above 16, cannot come from PKCS#7.
    if (remplissage == 0 || remplissage > kTailleBloc) return false;
    quint8 ecart = 0;
    // Every pad byte is OR-ed into one difference instead of returning at the first mismatch, so
    // the time taken does not depend on where the padding goes wrong.
    for (qsizetype i = kTailleBloc - remplissage; i < kTailleBloc; ++i) ecart |= quint8(dernier[i]) ^ remplissage;
    const quint64 reste = quint64(kTailleBloc - remplissage);
    if (ecart != 0 || entiers + reste > place) return false;
    // Only the clear part of the last block is copied, for example 4 bytes when the pad is 12, so
    // nothing is written past place.
    std::memcpy(dechiffre + entiers, dernier, size_t(reste));
    tailleDechiffre = entiers + reste;
    return true;
}

QByteArray TChiffreurAES128::Dechiffrer(QByteArrayView chiffre) {
    // The clear text is never longer than the cipher text, so the cipher text's size gives enough
    // room; the buffer is cut to the real size afterwards.
    QByteArray dechiffre(chiffre.size(), Qt::Uninitialized);
    quint64 taille = 0;
    if (!TryDechiffrer(chiffre, dechiffre.data(), quint64(dechiffre.size()), taille)) throw EExceptionChiffrement();
    dechiffre.truncate(qsizetype(taille));
    return dechiffre;
}

void TChiffreurAES128::ChiffrerPaddingMaison(char* donnees, quint64 taille) {
    if (taille % kTailleBloc != 0) throw EExceptionChiffrement();
    // Consecutive calls in the same direction skip Commencer and keep chaining from the previous
    // call's last block. A change of direction, or a final operation in between, starts again from
    // the vector.
    if (FChaine != TSens::Chiffrement) Commencer(TSens::Chiffrement);
    FChaine = TSens::Chiffrement;
    Traiter(donnees, donnees, taille);
}

void TChiffreurAES128::DechiffrerPaddingMaison(char* donnees, quint64 taille) {
    if (taille % kTailleBloc != 0) throw EExceptionChiffrement();
    if (FChaine != TSens::Dechiffrement) Commencer(TSens::Dechiffrement);
    FChaine = TSens::Dechiffrement;
    Traiter(donnees, donnees, taille);
}
