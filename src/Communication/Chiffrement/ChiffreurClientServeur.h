#pragma once
// The enciphered envelope of frames and of the handshake's secrets, under
// AES-128-CBC keyed by the MD5 digest of a key text's UTF-8 bytes:
//
//     offset 0   16 bytes  initialisation vector, drawn for every envelope
//     offset 16  16 bytes  MD5 digest of the clear bytes
//     offset 32  u32       total size of the envelope, 40 + p
//     offset 36  u32       clear size n
//     offset 40  p bytes   the clear bytes enciphered with standard padding,
//                          p = (n or 15) + 1
//
// Sizes are computed in 64 bits: an envelope whose stored sizes do not agree
// with its length is refused before anything is allocated. The object keeps
// its cipher and its digest context, so that enciphering many envelopes
// under one key allocates nothing.

#include "Communication/Chiffrement/ChiffreurAES128.h"
#include "Objets/Cryptographie/Cryptage.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <openssl/types.h>

// The separators of the handshake key texts. They are this system's own
// choice: peers built with other separators derive other keys and cannot
// complete the handshake. Control characters, which no typed login or
// password holds; one that does is refused where a key text is built, since
// two different identities would then give one key text.
ORVO_CHAINE_RESSOURCE(ChiffreurClientServeur, SeparateurDansIdentifiant,
                      u"Un identifiant ou un mot de passe contient un caractère de contrôle réservé")
inline constexpr char16_t kSeparateurBordCle = u'\x1D';  // opens and closes the text
inline constexpr char16_t kSeparateurIdentites = u'\x1E';  // between the user's and the extended identity
inline constexpr char16_t kSeparateurMotDePasse = u'\x1F';  // between a login and its password

class TChiffreurClientServeur {
public:
    static constexpr quint64 kTailleEntete = 40;
    static constexpr qsizetype kPositionVecteur = 0;
    static constexpr qsizetype kPositionEmpreinte = 16;
    static constexpr qsizetype kPositionTotal = 32;
    static constexpr qsizetype kPositionTailleClaire = 36;

    explicit TChiffreurClientServeur(const QString& cle);
    // Keyed by the two-part key text (identification).
    TChiffreurClientServeur(const TypeLoginCrypte& login, const TypeLoginCrypte& loginEtendu);
    // Keyed by the four-part key text (authentication).
    TChiffreurClientServeur(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                            const TypeLoginCrypte& loginEtendu, const TypeMotDePasseCrypte& motDePasseEtendu);
    ~TChiffreurClientServeur();

    TChiffreurClientServeur(const TChiffreurClientServeur&) = delete;
    TChiffreurClientServeur& operator=(const TChiffreurClientServeur&) = delete;

    // Raise Exception when a login or password holds one of the separators.
    static QString TexteCle(const TypeLoginCrypte& login, const TypeLoginCrypte& loginEtendu);
    static QString TexteCle(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                            const TypeLoginCrypte& loginEtendu, const TypeMotDePasseCrypte& motDePasseEtendu);

    static quint64 TailleApresChiffrement(quint64 tailleClaire) {
        return TChiffreurAES128::TailleAvecPadding(tailleClaire) + kTailleEntete;
    }
    // The clear size an envelope announces; raises EExceptionChiffrement
    // (code 0) unless its length is at least 40, equals the stored total and
    // equals TailleApresChiffrement of the stored clear size.
    static quint64 TailleApresDechiffrement(QByteArrayView enveloppe);

    // tailleEnveloppe must be TailleApresChiffrement(clair.size()), else raises.
    void Chiffrer(QByteArrayView clair, char* enveloppe, quint64 tailleEnveloppe);
    QByteArray Chiffrer(QByteArrayView clair);
    // tailleClaire must be TailleApresDechiffrement(enveloppe), else raises;
    // `clair` has room for tailleClaire bytes. False, without raising, when
    // the bytes do not decipher (padding) or their digest differs; `clair`
    // then holds nothing of use. Either refusal takes the same path: the
    // digest is always computed, and compared in constant time.
    bool TryDechiffrer(QByteArrayView enveloppe, char* clair, quint64 tailleClaire);
    // Raises EExceptionChiffrement (code 0) on failure.
    QByteArray Dechiffrer(QByteArrayView enveloppe);

    TChiffreurAES128& Chiffreur() { return FChiffreur; }

private:
    void Empreinte(QByteArrayView donnees, unsigned char* empreinte);

    TChiffreurAES128 FChiffreur;
    EVP_MD_CTX* FHachage = nullptr;
};
