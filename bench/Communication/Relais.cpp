/*
 * Provides the two relay sides compared by the benchmarks and a check that they agree. CorpsBanc
 * and CorpsEcho make the bodies. TCoteProjet encodes, decodes and enciphers through TCodecTrames.
 * TCoteReference repeats the same steps with raw zlib and OpenSSL calls, reusing its buffers and
 * contexts from one call to the next. VerifierRelais builds one incoming frame, relays it through
 * both sides, and reads each output back with the project's codec.
 */
#include "Relais.h"

#include "OrdresEssaiReseau.h"

#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Plateforme/Rtl/Flux.h"

#include <QtEndian>
#include <cstring>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <zlib.h>

namespace {

void Verifier(bool condition, const char* appel) {
    // Any failed step throws with the name of the call, so no side ever returns a partial frame.
    if (!condition) throw std::runtime_error(appel);
}

}  // namespace

QByteArray CorpsBanc(qsizetype taille) {
    static const char* const kMots[] = {"TCOMMANDE", "Resultat", "Semaine ", "cours ", "salle 12 ", "\x01\x00\x00\x00",
                                        "professeur", "Groupe ", "\xff\xfe", "2026-12-12 ", "classe 4B ", "0000"};
    QByteArray corps;
    corps.reserve(taille);
    // The fixed seed makes each call with the same size return the same bytes. The update below is
    // a linear congruential step, wrapping modulo 2^32 through unsigned arithmetic.
    quint32 graine = 12345;
    while (corps.size() < taille) {
        graine = graine * 1103515245u + 12345u;
        // Bits 16 and up pick one of the 12 words. When bits 8 and up are a multiple of 5, about
        // one step in five, the top byte is also added as a stray character, which breaks up the
        // repetition.
        corps += kMots[(graine >> 16) % std::size(kMots)];
        if ((graine >> 8) % 5 == 0) corps += char(graine >> 24);
    }
    // The last word may run past the size asked for, so the body is cut back to exactly `taille`
    // bytes.
    corps.truncate(taille);
    return corps;
}

std::vector<TCorpsRelaye> CorpsEcho(qsizetype taille) {
    Possede<TOrdreEcho> ordre(Creer<TOrdreEcho>(Ref<IInterlocuteur>()));
    // The load's bytes: a head of 20 varying bytes (rank, sequence, time),
    // then its filler.
    ordre->Octets = QByteArray(taille, 'c');
    // Byte i gets i*37+11 truncated to a char, e.g. byte 1 is 48 and byte 19 is 714, stored as
    // 202. qMin keeps a body shorter than 20 bytes in range.
    for (qsizetype i = 0; i < qMin<qsizetype>(20, taille); ++i) ordre->Octets[i] = char(i * 37 + 11);
    // Serialises the order in the given mode and returns the bytes the formatter wrote to its
    // memory stream.
    const auto forme = [&ordre](TCustomFormatSerialisation& mode) {
        const Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
        formatter->WriteInterface(ordre.get(), mode);
        return static_cast<TMemoryStream*>(formatter->GetStream())->Bytes();
    };
    // The request and reply modes give two serialisations of the same order, which are carried by
    // two different order ids.
    const QByteArray requete = forme(TFSModeRequete::Instance());
    const QByteArray reponse = forme(TFSModeReponse::Instance());
    TypeCorpsEnvoyerOrdreReseau envoi;
    envoi.Destination = {kIdentEntrant, GE_Unique};
    envoi.NomClasse = ordre->ClassName();
    envoi.Ordre = requete;
    TypeCorpsRepondreOrdreReseau retour;
    retour.NomClasse = ordre->ClassName();
    retour.Ordre = reponse;
    return {{CM_ENVOYER_OrdreReseau, envoi.Ecrire()}, {CM_REPONDRE_OrdreReseau, retour.Ecrire()}};
}

// ---- TCoteProjet

TCoteProjet::TCoteProjet(TypeFormatTrame format) {
    FEntree.Format = format;
    FEntree.SetTexteCle(kCleRelais);
    // Both order ids are registered up to kTailleMaxTrame, so DecoderTrame accepts either body up
    // to the frame limit.
    FCodec.EnregistrerOrdre(CM_ENVOYER_OrdreReseau, QStringLiteral("CM_ENVOYER_OrdreReseau"), 0, kTailleMaxTrame, {});
    FCodec.EnregistrerOrdre(CM_REPONDRE_OrdreReseau, QStringLiteral("CM_REPONDRE_OrdreReseau"), 0, kTailleMaxTrame, {});
}

QByteArrayView TCoteProjet::Relayer(QByteArrayView trame) {
    // The frame goes through the side's own queue, which DecoderTrame then reads.
    FBuffer->Put(trame);
    TypeMessageRecu message;
    Verifier(FCodec.DecoderTrame(*FBuffer, FContexte, FEntree, message), "DecoderTrame");
    // Only the connection ident changes. The rest of the exchange data is passed on as received.
    TypeInfosEchange destination = message.InfosEchange;
    destination.IdentConnexion = kIdentSortant;
    return FCodec.ChiffrerTrame(FCodec.EncoderTrame(destination, message.OrdreId, message.Corps), FEntree);
}

QByteArray TCoteProjet::TrameEntrante(const QByteArray& corps, quint32 ordreId) {
    const QByteArrayView claire = FCodec.EncoderTrame({kIdentEntrant, GE_Unique}, ordreId, corps);
    return FCodec.ChiffrerTrame(claire, FEntree).toByteArray();
}

QByteArray TCoteProjet::Corps(QByteArrayView trame, qint32& ident) {
    // Decodes with the same codec and key as Relayer. VerifierRelais reads both sides' outputs
    // this way.
    FBuffer->Put(trame);
    TypeMessageRecu message;
    Verifier(FCodec.DecoderTrame(*FBuffer, FContexte, FEntree, message), "DecoderTrame");
    ident = message.InfosEchange.IdentConnexion;
    return message.Corps.toByteArray();
}

// ---- TCoteReference

TCoteReference::TCoteReference(TypeFormatTrame format) : FChiffre(format == FT_Chiffre) {
    // The AES-128 key is the 16-byte MD5 of the session text.
    const TypeEmpreinteMD5 cle = MD5Texte(kCleRelais);
    std::memcpy(FCle, cle.data(), sizeof FCle);
    FChiffreur = EVP_CIPHER_CTX_new();
    FHachage = EVP_MD_CTX_new();
}

TCoteReference::~TCoteReference() {
    EVP_MD_CTX_free(FHachage);
    EVP_CIPHER_CTX_free(FChiffreur);
}

QByteArrayView TCoteReference::Relayer(QByteArrayView trame) {
    const EVP_CIPHER* aes = TSingletonCryptographieMS::GetContexte().Chiffre(TAlgorithmeChiffrement::AES128CBC);
    const EVP_MD* md5 = TSingletonCryptographieMS::GetContexte().Algorithme(TAlgorithmeHachage::MD5);
    const auto* entree = reinterpret_cast<const unsigned char*>(trame.data());
    const unsigned char* claire = entree;
    size_t tailleClaire = size_t(trame.size());
    unsigned char empreinte[EVP_MAX_MD_SIZE];
    unsigned int tailleEmpreinte = 0;
    if (FChiffre) {
        // 6-byte head, then vector, digest, total, clear size, ciphertext.
        const unsigned char* enveloppe = entree + 6;
        // The ciphertext length is the frame minus its 6-byte head and the 40 bytes of vector,
        // digest, total and clear size. For example, a 94-byte frame holds 48 bytes of ciphertext.
        const int chiffre = int(trame.size() - 6 - 40);
        // The extra 16 bytes give EVP_DecryptUpdate the room of up to one block beyond its input
        // that it may write.
        FClair.resize(size_t(chiffre) + 16);
        int ecrits = 0;
        int fin = 0;
        Verifier(EVP_DecryptInit_ex2(FChiffreur, aes, FCle, enveloppe, nullptr) == 1 &&
                     EVP_DecryptUpdate(FChiffreur, FClair.data(), &ecrits, enveloppe + 40, chiffre) == 1 &&
                     EVP_DecryptFinal_ex(FChiffreur, FClair.data() + ecrits, &fin) == 1,
                 "EVP_Decrypt");
        // The clear size is what remains once DecryptFinal has removed the padding.
        tailleClaire = size_t(ecrits + fin);
        // The MD5 of the deciphered frame must equal the 16 bytes at offset 16 of the envelope. A
        // mismatch throws.
        Verifier(EVP_DigestInit_ex2(FHachage, md5, nullptr) == 1 &&
                     EVP_DigestUpdate(FHachage, FClair.data(), tailleClaire) == 1 &&
                     EVP_DigestFinal_ex(FHachage, empreinte, &tailleEmpreinte) == 1 &&
                     std::memcmp(empreinte, enveloppe + 16, 16) == 0,
                 "MD5");
        claire = FClair.data();
    }
    // The format-1 frame: inflate its payload, new ident, deflate again.
    FMessage.resize(15 + size_t(kTailleMaxCorpsBanc));
    uLongf tailleMessage = uLongf(FMessage.size());
    Verifier(uncompress(FMessage.data(), &tailleMessage, claire + 6, uLong(tailleClaire - 6)) == Z_OK, "uncompress");
    // The new ident is written little-endian at offset 6 of the inflated message.
    qToLittleEndian<qint32>(kIdentSortant, FMessage.data() + 6);
    // compressBound is zlib's worst-case size, so compress cannot run out of room.
    FTrame.resize(6 + compressBound(tailleMessage));
    uLongf compresse = uLongf(FTrame.size() - 6);
    Verifier(compress(FTrame.data() + 6, &compresse, FMessage.data(), tailleMessage) == Z_OK, "compress");
    FTrame[0] = 1;
    // Byte 1 is the frame's format, which TCoteFlux reads back. Bytes 2 to 5 hold the payload
    // length.
    FTrame[1] = 1;
    qToLittleEndian<quint32>(quint32(compresse), FTrame.data() + 2);
    const size_t tailleTrame = 6 + compresse;
    // In clear, the view points into FTrame, which the next call overwrites.
    if (!FChiffre) return QByteArrayView(reinterpret_cast<const char*>(FTrame.data()), qsizetype(tailleTrame));
    // Rounds up to the next multiple of 16, strictly above the frame's size, which is the PKCS#7
    // padded length. For example, 100 gives 112, and 96 also gives 112 because a full block of
    // padding is added.
    const size_t p = (tailleTrame | 15) + 1;
    FSortie.resize(6 + 40 + p);
    unsigned char* enveloppe = FSortie.data() + 6;
    // Each call draws a fresh random vector.
    Verifier(RAND_bytes(enveloppe, 16) == 1, "RAND_bytes");
    Verifier(EVP_DigestInit_ex2(FHachage, md5, nullptr) == 1 &&
                 EVP_DigestUpdate(FHachage, FTrame.data(), tailleTrame) == 1 &&
                 EVP_DigestFinal_ex(FHachage, enveloppe + 16, &tailleEmpreinte) == 1,
             "MD5");
    // The total (40+p) goes at offset 32 and the clear size at offset 36, both little-endian.
    qToLittleEndian<quint32>(quint32(40 + p), enveloppe + 32);
    qToLittleEndian<quint32>(quint32(tailleTrame), enveloppe + 36);
    int ecrits = 0;
    int fin = 0;
    Verifier(EVP_EncryptInit_ex2(FChiffreur, aes, FCle, enveloppe, nullptr) == 1 &&
                 EVP_EncryptUpdate(FChiffreur, enveloppe + 40, &ecrits, FTrame.data(), int(tailleTrame)) == 1 &&
                 EVP_EncryptFinal_ex(FChiffreur, enveloppe + 40 + ecrits, &fin) == 1,
             "EVP_Encrypt");
    FSortie[0] = 1;
    // Format 2 marks the enciphered frame. Its length field counts the 40-byte envelope header
    // plus the ciphertext.
    FSortie[1] = 2;
    qToLittleEndian<quint32>(quint32(40 + p), FSortie.data() + 2);
    return QByteArrayView(reinterpret_cast<const char*>(FSortie.data()), qsizetype(FSortie.size()));
}

// ---- Verification

std::string VerifierRelais(TypeFormatTrame format, const TCorpsRelaye& relaye) {
    const QByteArray& corps = relaye.Corps;
    const std::string cas = "format " + std::to_string(int(format)) + ", order " + std::to_string(relaye.OrdreId) +
                            ", " + std::to_string(corps.size()) + " B: ";
    // Both outputs are checked by reading them with the project side rather than by comparing
    // bytes, because the two deflates may write different streams.
    TCoteProjet projet(format);
    TCoteReference reference(format);
    const QByteArray entrante = projet.TrameEntrante(corps, relaye.OrdreId);
    const QByteArray sortieProjet = projet.Relayer(entrante).toByteArray();
    const QByteArray sortieReference = reference.Relayer(entrante).toByteArray();
    for (const QByteArray& sortie : {sortieProjet, sortieReference}) {
        qint32 ident = 0;
        // The body and the new ident must both come back for each output. The first mismatch is
        // reported with the case's format, order and size.
        if (projet.Corps(sortie, ident) != corps || ident != kIdentSortant) return cas + "a frame sent reads wrong";
    }
    return {};
}
