#include "HoteEssai.h"
#include "MesureTas.h"
#include "VecteursTrames.h"
#include "ZlibEssai.h"

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Trames/CodecTrames.h"
#include "Communication/Trames/CompressionTrames.h"
#include "Communication/Trames/EssaiDecodage.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>
#include <openssl/evp.h>
#include <zlib.h>

namespace {

const QString kCle = QString::fromUtf16(kCleEssaiDecodage);

QByteArray Decompresser(const QByteArray& octets, qsizetype taille) {
    QByteArray sortie(taille, Qt::Uninitialized);
    uLongf obtenue = uLongf(taille);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(sortie.data()), &obtenue,
                         reinterpret_cast<const Bytef*>(octets.constData()), uLong(octets.size())),
              Z_OK);
    sortie.truncate(qsizetype(obtenue));
    return sortie;
}

QByteArray Entete(quint8 version, quint8 format, quint32 longueur) {
    QByteArray entete(6, '\0');
    entete[0] = char(version);
    entete[1] = char(format);
    qToLittleEndian<quint32>(longueur, entete.data() + 2);
    return entete;
}

// An inner message written by hand; n as given, whatever the body holds.
QByteArray Message(quint32 ordre, qint32 ident, quint8 genre, quint32 n, const QByteArray& corps) {
    QByteArray message(15, '\0');
    message[0] = 1;
    qToLittleEndian<quint32>(ordre, message.data() + 2);
    qToLittleEndian<qint32>(ident, message.data() + 6);
    message[10] = char(genre);
    qToLittleEndian<quint32>(n, message.data() + 11);
    return message + corps;
}

QByteArray TrameDeMessage(const QByteArray& message) {
    const QByteArray compresse = Compresser(message);
    return Entete(1, 1, quint32(compresse.size())) + compresse;
}

// A format-2 frame whose envelope carries `clair` under the trial key.
QByteArray TrameChiffree(const QByteArray& clair, const QString& cle = kCle) {
    TChiffreurClientServeur chiffreur(cle);
    const QByteArray enveloppe = chiffreur.Chiffrer(clair);
    return Entete(1, 2, quint32(enveloppe.size())) + enveloppe;
}

// A handler that counts the bytes of the bodies it receives, keeping none.
struct TCompteurCorps {
    quint64& Recus;
    bool Traiter(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView corps) {
        Recus += quint64(corps.size());
        return true;
    }
};

class CodecTrames : public ::testing::Test {
protected:
    void SetUp() override {
        for (const TypeDefinitionOrdre& ordre : DefinitionsOrdres())
            ASSERT_TRUE(codec.EnregistrerOrdre(ordre.OrdreID, hote.Traitement()));
    }

    // Whether a handler's false ended the pass with bytes left.
    bool Recevoir(const QByteArray& octets) {
        buffer->Put(octets);
        return codec.TraiterDonneesRecues(*buffer, contexte);
    }
    QByteArray Login(qint32 ident) {
        return codec.EncoderTrame({ident, GE_Unique}, CM_REPONDRE_LOGIN, QByteArray::fromHex("0100")).toByteArray();
    }

public:
    // Keeps the body's view itself, then hands the message to the host.
    bool Garder(const TypeContexteReception& contexte, const TypeInfosEchange& infos, quint32 ordreId, QByteArrayView corps) {
        dernierCorps = corps;
        return hote.Traiter(contexte, infos, ordreId, corps);
    }

protected:

    THoteEssai hote;
    TCodecTrames codec{hote};
    QByteArrayView dernierCorps;
    Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    TypeContexteReception contexte;
};

// The inner message of a frame, read with zlib and OpenSSL alone, checking
// every size and the digest the layouts give.
QByteArray MessageParZlibEtOpenSSL(const QByteArray& trame, TypeFormatTrame format) {
    QByteArray claire = trame;
    if (format == FT_Chiffre) {
        const QByteArray enveloppe = trame.sliced(6);
        EXPECT_EQ(qFromLittleEndian<quint32>(trame.constData() + 2), quint32(enveloppe.size()));
        unsigned char cle[EVP_MAX_MD_SIZE];
        unsigned int tailleCle = 0;
        const QByteArray texte = kCle.toUtf8();
        EXPECT_EQ(EVP_Digest(texte.constData(), size_t(texte.size()), cle, &tailleCle, EVP_md5(), nullptr), 1);
        EVP_CIPHER_CTX* contexteOpenSSL = EVP_CIPHER_CTX_new();
        EXPECT_EQ(EVP_DecryptInit_ex(contexteOpenSSL, EVP_aes_128_cbc(), nullptr, cle,
                                     reinterpret_cast<const unsigned char*>(enveloppe.constData())),
                  1);
        claire = QByteArray(enveloppe.size(), '\0');
        int ecrits = 0;
        int final = 0;
        EXPECT_EQ(EVP_DecryptUpdate(contexteOpenSSL, reinterpret_cast<unsigned char*>(claire.data()), &ecrits,
                                    reinterpret_cast<const unsigned char*>(enveloppe.constData() + 40),
                                    int(enveloppe.size() - 40)),
                  1);
        EXPECT_EQ(EVP_DecryptFinal_ex(contexteOpenSSL, reinterpret_cast<unsigned char*>(claire.data()) + ecrits,
                                      &final),
                  1);
        EVP_CIPHER_CTX_free(contexteOpenSSL);
        claire.truncate(ecrits + final);
        EXPECT_EQ(qFromLittleEndian<quint32>(enveloppe.constData() + 32), quint32(enveloppe.size()));
        EXPECT_EQ(qFromLittleEndian<quint32>(enveloppe.constData() + 36), quint32(claire.size()));
        unsigned char empreinte[EVP_MAX_MD_SIZE];
        unsigned int tailleEmpreinte = 0;
        EXPECT_EQ(
            EVP_Digest(claire.constData(), size_t(claire.size()), empreinte, &tailleEmpreinte, EVP_md5(), nullptr), 1);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(empreinte), 16), enveloppe.sliced(16, 16));
    }
    if (claire.size() < 6 || claire[0] != 1 || claire[1] != 1) return {};
    EXPECT_EQ(qFromLittleEndian<quint32>(claire.constData() + 2), quint32(claire.size() - 6));
    return Decompresser(claire.sliced(6), 1024);
}

TEST_F(CodecTrames, VectorsWrittenAndRead) {
    for (const TypeVecteurTrame& vecteur : VecteursTrames()) {
        SCOPED_TRACE(vecteur.Nom);
        const TypeEntreeFluxDonnees entree = EntreeFlux(vecteur.Format, kCle);
        {
            const TSourceAleatoireTemporaire vecteurFixe(
                std::make_unique<TSourceAleatoireFixe>(kVecteurInitialisationEssai));
            // Any zlib stream is a valid payload: what is written must read
            // back as the vector's message, not repeat its bytes.
            const QByteArrayView claire = codec.EncoderTrame(vecteur.Destination, vecteur.OrdreId, vecteur.Corps);
            EXPECT_EQ(MessageParZlibEtOpenSSL(codec.ChiffrerTrame(claire, entree).toByteArray(), vecteur.Format).toHex(),
                      vecteur.Message.toHex());
        }
        buffer->Put(vecteur.Trame);
        TypeMessageRecu message;
        ASSERT_TRUE(codec.DecoderTrame(*buffer, contexte, entree, message));
        EXPECT_EQ(message.OrdreId, vecteur.OrdreId);
        EXPECT_EQ(qint32(message.InfosEchange.IdentConnexion), qint32(vecteur.Destination.IdentConnexion));
        EXPECT_EQ(TypeGenreEchange(message.InfosEchange.Genre), TypeGenreEchange(vecteur.Destination.Genre));
        EXPECT_EQ(message.Corps.toByteArray(), vecteur.Corps);
        EXPECT_EQ(buffer->GetSize(), 0);
    }
}

// The vectors hold what the layouts say, read with zlib and OpenSSL alone.
TEST_F(CodecTrames, VectorsReadBackByZlibAndOpenSSL) {
    for (const TypeVecteurTrame& vecteur : VecteursTrames()) {
        SCOPED_TRACE(vecteur.Nom);
        EXPECT_EQ(MessageParZlibEtOpenSSL(vecteur.Trame, vecteur.Format).toHex(), vecteur.Message.toHex());
    }
}

// The compressor alone, on each of its roads (the short stream, ISA-L's
// whole message, the kept body, zlib's default stream), on either side of
// their bounds and of ISA-L's 64 KiB stored blocks: zlib reads back the
// parts put together, within TailleMax, the bytes before the position
// left alone, whether the bytes deflate or not.
TEST(CompressionTrames, EachRoadReadBackByZlibWithinTheMaximumSize) {
    constexpr qsizetype kMin = TCompresseurZlib::kTailleMinEntiere;
    constexpr qsizetype kMax = TCompresseurZlib::kTailleEntiere;
    constexpr qsizetype kGarde = TCompresseurZlib::kTailleCorpsGarde;
    // A first part over 64 KiB keeps a message from the kept-body road.
    const struct {
        qsizetype Premier;
        qsizetype Second;
    } cas[] = {
        {0, 0},  // short
        {15, kMin - 16},  // short, its last size
        {15, kMin - 15},  // ISA-L, its first size
        {65535, 0},  {65536, 0}, {70000, 0},  // ISA-L, about one stored block
        {kMax - 70000, 70000}, {kMax, 0},  // ISA-L, its last size
        {kMax + 1, 0},  // zlib's default stream
        {15, kGarde}, {15, kMax - 15},  // the kept body, its first and last sizes
        {15, kMax - 14},  // zlib's default stream
    };
    TCompresseurZlib compresseur;
    for (const bool brouille : {false, true})
        for (const auto& c : cas) {
            SCOPED_TRACE(testing::Message() << c.Premier << " + " << c.Second << (brouille ? " brouillé" : ""));
            QByteArray octets(c.Premier + c.Second, Qt::Uninitialized);
            quint32 x = 2463534242u;
            for (qsizetype i = 0; i < octets.size(); ++i) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                octets[i] = brouille ? char(x) : char((i * 7 + i / 13) % 251);
            }
            QByteArray sortie(3, 'p');
            const qsizetype taille =
                compresseur.Compresser(QByteArrayView(octets).first(c.Premier), QByteArrayView(octets).sliced(c.Premier),
                                       sortie, 3);
            EXPECT_LE(taille, TCompresseurZlib::TailleMax(octets.size()));
            ASSERT_LE(3 + taille, sortie.size());
            EXPECT_EQ(sortie.first(3), QByteArray(3, 'p'));
            EXPECT_TRUE(Decompresser(sortie.sliced(3, taille), octets.size()) == octets);
        }
}

// The codec's deflate gives a stream zlib reads back, from a tiny body to a
// large one, on either side of the short stream's bound and of the kept
// bodies', within TailleMax whether the body deflates or not.
TEST_F(CodecTrames, CompressionReadBackByZlib) {
    constexpr qsizetype kMin = TCompresseurZlib::kTailleMinEntiere - kTailleEnteteMessage;
    constexpr qsizetype kMax = TCompresseurZlib::kTailleEntiere - kTailleEnteteMessage;
    constexpr qsizetype kGarde = TCompresseurZlib::kTailleCorpsGarde;
    for (const bool brouille : {false, true})
    for (const qsizetype taille : {qsizetype(0), qsizetype(1), qsizetype(200), kMin - 1, kMin, kGarde - 1, kGarde,
                                   qsizetype(65536), kMax, kMax + 1, qsizetype(1) << 20}) {
        SCOPED_TRACE(testing::Message() << taille << (brouille ? " brouillé" : ""));
        QByteArray corps(taille, Qt::Uninitialized);
        quint32 x = 2463534242u;
        for (qsizetype i = 0; i < taille; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            corps[i] = brouille ? char(x) : char((i * 7 + i / 13) % 251);
        }
        const QByteArray trame = codec.EncoderTrame({3, GE_Unique}, CM_ENVOYER_OrdreReseau, corps).toByteArray();
        const QByteArray attendu = Message(CM_ENVOYER_OrdreReseau, 3, GE_Unique, quint32(taille), corps);
        EXPECT_TRUE(Decompresser(trame.sliced(6), attendu.size()) == attendu);
        EXPECT_EQ(trame.first(6), Entete(1, 1, quint32(trame.size() - 6)));
        EXPECT_LE(trame.size() - 6, TCompresseurZlib::TailleMax(attendu.size()));
    }
}

// A large body is deflated apart from its head and the last one kept: each
// frame reads back as its own message, by zlib and by the codec, whether its
// body is the kept one under another head, one differing in its last byte,
// one on either side of the bound, or one that does not deflate.
TEST_F(CodecTrames, KeptBodyReadBack) {
    constexpr qsizetype kGarde = TCompresseurZlib::kTailleCorpsGarde;
    QByteArray base(100 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < base.size(); ++i) base[i] = char((i * 7 + i / 13) % 251);
    QByteArray change = base;
    change[change.size() - 1] = 'x';
    QByteArray brouille(kGarde, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char& octet : brouille) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        octet = char(x);
    }
    const struct {
        const char* Nom;
        qint32 Ident;
        QByteArray Corps;
    } cas[] = {
        {"premier", 3, base},
        {"meme_corps_autre_ident", 4, base},
        {"dernier_octet_change", 5, change},
        {"le_premier_de_nouveau", 6, base},
        {"au_seuil", 7, base.first(kGarde)},
        {"sous_le_seuil", 8, base.first(kGarde - 1)},
        {"indeflatable", 9, brouille},
        {"indeflatable_de_nouveau", 10, brouille},
    };
    contexte.TailleMaxCorps = kTailleMaxTrame;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QByteArray trame = codec.EncoderTrame({c.Ident, GE_Unique}, CM_ENVOYER_OrdreReseau, c.Corps).toByteArray();
        const QByteArray attendu = Message(CM_ENVOYER_OrdreReseau, c.Ident, GE_Unique, quint32(c.Corps.size()), c.Corps);
        EXPECT_TRUE(Decompresser(trame.sliced(6), attendu.size()) == attendu);
        EXPECT_LE(trame.size() - 6, TCompresseurZlib::TailleMax(attendu.size()));
        hote.FMessages.clear();
        Recevoir(trame);
        ASSERT_EQ(hote.FMessages.size(), 1);
        EXPECT_EQ(qint32(hote.FMessages[0].Infos.IdentConnexion), c.Ident);
        EXPECT_TRUE(hote.FMessages[0].Corps == c.Corps);
    }
}

TEST_F(CodecTrames, SendingAnOrderGivesTheFrameToTheTransport) {
    codec.EnvoyerOrdre({5, GE_Unique}, CM_DEMANDER_HOST);
    ASSERT_EQ(hote.FTrames.size(), 1);
    EXPECT_EQ(qint32(hote.FDestinations[0].IdentConnexion), 5);
    Recevoir(hote.FTrames[0]);
    ASSERT_EQ(hote.FMessages.size(), 1);
    EXPECT_EQ(hote.FMessages[0].OrdreId, CM_DEMANDER_HOST);
    EXPECT_TRUE(hote.FMessages[0].Corps.isEmpty());
}

// A server sends and reads under each connection's key in turn: every frame
// is enciphered and deciphered under its own entry's key, whichever came
// before, and does not decipher under another.
TEST_F(CodecTrames, EachFrameUnderItsEntrysKey) {
    const QString a = kCle, b = QStringLiteral("clé B"), c = QStringLiteral("clé C");
    const struct {
        QString Cle, Autre;
    } cas[] = {{a, b}, {b, a}, {a, c}, {c, b}, {b, c}, {b, a}};
    TChiffrementTrames chiffrement;
    const QByteArray claire = codec.EncoderTrame({4, GE_Unique}, CM_DEMANDER_HOST).toByteArray();
    for (const auto& un : cas) {
        SCOPED_TRACE(un.Cle.toStdString());
        const QByteArray envoyee = chiffrement.ChiffrerTrame(claire, EntreeFlux(FT_Chiffre, un.Cle)).toByteArray();
        EXPECT_EQ(TChiffreurClientServeur(un.Cle).Dechiffrer(envoyee.sliced(6)), claire);
        QByteArrayView lue;
        const QByteArray recue = TrameChiffree(claire, un.Cle);
        ASSERT_TRUE(chiffrement.DechiffrerTrame(recue.sliced(6), EntreeFlux(FT_Chiffre, un.Cle), lue));
        EXPECT_EQ(lue.toByteArray(), claire);
        EXPECT_FALSE(chiffrement.DechiffrerTrame(recue.sliced(6), EntreeFlux(FT_Chiffre, un.Autre), lue));
    }
}

// A body the protocol cannot carry raises to the sender, nothing being sent
// (the bytes are never read).
TEST_F(CodecTrames, TooLargeABodyRaisesAtTheSender) {
    const char octet = 0;
    EXPECT_THROW(codec.EnvoyerOrdre({1, GE_Unique}, CM_ENVOYER_OrdreReseau,
                                    QByteArrayView(&octet, qsizetype(kTailleMaxTrame) + 1)),
                 Exception);
    EXPECT_TRUE(hote.FTrames.isEmpty());
}

// A frame trickled one byte per read is read once whole, and the bytes held
// meanwhile cost a small constant each.
TEST_F(CodecTrames, AFrameArrivingByteByByte) {
    QByteArray corps(10000, Qt::Uninitialized);
    quint32 alea = 1;  // incompressible bytes: the frame is as long as the body
    for (qsizetype i = 0; i < corps.size(); ++i) {
        alea = alea * 1103515245u + 12345u;
        corps[i] = char(alea >> 16);
    }
    for (const TypeFormatTrame format : {FT_Clair, FT_Chiffre}) {
        SCOPED_TRACE(int(format));
        hote.FMessages.clear();
        hote.FReception = EntreeFlux(format, kCle);
        const QByteArray trame =
            codec.ChiffrerTrame(codec.EncoderTrame({9, GE_Unique}, CM_ENVOYER_OrdreReseau, corps), hote.FReception)
                .toByteArray();
        ASSERT_GT(trame.size(), 10000);
        const TMesureTas mesure;
        for (qsizetype i = 0; i < trame.size(); ++i) {
            EXPECT_TRUE(hote.FMessages.isEmpty());
            Recevoir(trame.sliced(i, 1));
            if (i + 1 < trame.size()) {
                EXPECT_EQ(buffer->GetSize(), i + 1);
            }
            if (i + 2 == trame.size()) {
                EXPECT_LT(mesure.EnPlus(), 3 * trame.size() + 4096);
            }
        }
        ASSERT_EQ(hote.FMessages.size(), 1);
        EXPECT_EQ(qint32(hote.FMessages[0].Infos.IdentConnexion), 9);
        EXPECT_EQ(hote.FMessages[0].Corps, corps);
        EXPECT_EQ(buffer->GetSize(), 0);
        EXPECT_TRUE(hote.FRaisons.isEmpty());
    }
}

// After authentication, a small frame announcing a large body costs memory
// in proportion to the body it really holds, at its peak, and nothing
// afterwards; a frame of an order the codec does not know, or of a size out
// of its order's range, is not inflated at all.
TEST_F(CodecTrames, LargeBodyAnnouncedAfterAuthentication) {
    constexpr qsizetype kCorps = 150 * 1000 * 1000;
    quint64 recus = 0;
    TCompteurCorps compteur{recus};
    codec.EnregistrerOrdre(0x77, QStringLiteral("ESSAI"), 0, kTailleMaxTrame,
                           TypeTraitementOrdre::De<&TCompteurCorps::Traiter>(&compteur));
    codec.EnregistrerOrdre(0x78, QStringLiteral("PETIT"), 0, 100, TypeTraitementOrdre::De<&TCompteurCorps::Traiter>(&compteur));
    contexte.TailleMaxCorps = kTailleMaxTrame;
    QByteArray trames[3];
    {
        const QByteArray corps(kCorps, '\0');
        trames[0] = TrameDeMessage(Message(0x77, 1, GE_Unique, quint32(kCorps), corps));
        trames[1] = TrameDeMessage(Message(0x99, 1, GE_Unique, quint32(kCorps), corps));
        trames[2] = TrameDeMessage(Message(0x78, 1, GE_Unique, quint32(kCorps), corps));
    }
    ASSERT_LT(trames[0].size(), 200 * 1000);
    const struct {
        const char* Nom;
        quint64 Recus;
        qsizetype PicMax;
        QString Raison;
    } cas[] = {
        {"connu", kCorps, 2 * kCorps + (1 << 20), {}},
        {"ordre_inconnu", 0, 1 << 20, QStringLiteral("Ordre réseau (0x99) non trouvé")},
        {"hors_etendue", 0, 1 << 20,
         QStringLiteral("Taille erronée (150000000 hors de [0,100])pour ordre PETIT (0x78)")},
    };
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(cas[i].Nom);
        recus = 0;
        hote.FRaisons.clear();
        buffer->Put(trames[i]);
        TMesureTas mesure;
        codec.TraiterDonneesRecues(*buffer, contexte);
        EXPECT_EQ(recus, cas[i].Recus);
        EXPECT_EQ(hote.FRaisons.join(u'|'), cas[i].Raison);
        if (TMesureTas::PicConnu()) {
            EXPECT_LT(mesure.Pic(), cas[i].PicMax);
        }
        EXPECT_LT(mesure.EnPlus(), 1 << 20);
    }
}

// The body's size comes from the message: inflation stops at its 15 + n
// bytes. A stream ending there has its checksum checked; what it holds past
// them, its checksum included, is ignored and never inflated (memory stays
// bounded however far the stream goes on); a stream ending short of them is
// refused.
TEST_F(CodecTrames, BytesBeyondTheMessageIgnored) {
    // A link whose orders may be large: a frame that long passes its bound.
    contexte.TailleMaxCorps = kTailleMaxTrame;
    const QByteArray corps = QByteArray::fromHex("0100");
    const QByteArray message = Message(CM_REPONDRE_LOGIN, 7, GE_Unique, 2, corps);
    const QString tronque = QStringLiteral("Exception (Message compressé tronqué) pendant le décodége de l'ordre");
    const QString corrompu =
        QStringLiteral("Exception (Flux compressé corrompu (-3)) pendant le décodége de l'ordre");
    const auto sommeFausse = [](QByteArray flux) {
        flux[flux.size() - 1] = char(flux[flux.size() - 1] ^ 1);
        return flux;
    };
    const struct {
        const char* Nom;
        QByteArray Flux;  // the payload
        QString Raison;   // empty when read
    } cas[] = {
        {"exact", Compresser(message), {}},
        {"somme_fausse", sommeFausse(Compresser(message)), corrompu},
        {"un_octet_de_plus", Compresser(message + QByteArray(1, 'z')), {}},
        {"un_octet_de_plus_somme_fausse", sommeFausse(Compresser(message + QByteArray(1, 'z'))), {}},
        {"64_kio_et_un_de_plus", Compresser(message + QByteArray(64 * 1024 + 1, '\0')), {}},
        {"64_mio_de_plus", CompresserSuiviDeZeros(message, qsizetype(64) << 20), {}},
        {"64_mio_de_plus_somme_fausse", sommeFausse(CompresserSuiviDeZeros(message, qsizetype(64) << 20)), {}},
        {"un_octet_de_moins", Compresser(message.first(message.size() - 1)), tronque},
    };
    for (const TypeFormatTrame format : {FT_Clair, FT_Chiffre}) {
        hote.FReception = EntreeFlux(format, kCle);
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.Nom) + (format == FT_Clair ? " clair" : " chiffré"));
            hote.FMessages.clear();
            hote.FRaisons.clear();
            const QByteArray trame = Entete(1, 1, quint32(c.Flux.size())) + c.Flux;
            buffer->Put(codec.ChiffrerTrame(trame, hote.FReception).toByteArray());
            const TMesureTas mesure;
            codec.TraiterDonneesRecues(*buffer, contexte);
            // Nothing past the message inflated: under 64 KiB, plus the
            // frame's own two copies where the frame itself is large (the
            // 64 MiB of zeros deflate to 64 KiB).
            if (TMesureTas::PicConnu()) {
                if (trame.size() < 1024) {
                    EXPECT_LT(mesure.Pic(), 64 * 1024);
                } else {
                    EXPECT_LT(mesure.Pic(), 64 * 1024 + 2 * trame.size());
                }
            }
            EXPECT_EQ(buffer->GetSize(), 0);
            if (c.Raison.isEmpty()) {
                EXPECT_TRUE(hote.FRaisons.isEmpty()) << hote.FRaisons.join(u'|').toStdString();
                ASSERT_EQ(hote.FMessages.size(), 1);
                EXPECT_EQ(hote.FMessages[0].OrdreId, CM_REPONDRE_LOGIN);
                EXPECT_EQ(qint32(hote.FMessages[0].Infos.IdentConnexion), 7);
                EXPECT_EQ(hote.FMessages[0].Corps, corps);
            } else {
                EXPECT_TRUE(hote.FMessages.isEmpty());
                EXPECT_EQ(hote.FRaisons.join(u'|'), c.Raison);
            }
        }
    }
}

TEST_F(CodecTrames, TwoFramesInOneSegment) {
    Recevoir(Login(1) + Login(2));
    ASSERT_EQ(hote.FMessages.size(), 2);
    EXPECT_EQ(qint32(hote.FMessages[1].Infos.IdentConnexion), 2);
}

// A handler answering false ends the pass and says so while bytes are left,
// so that its transport comes back to the next frame.
TEST_F(CodecTrames, AFalseHandlingSuspendsReading) {
    hote.FReponse = [](const TypeMessageTraite& message) { return message.Infos.IdentConnexion != 1; };
    EXPECT_TRUE(Recevoir(Login(1) + Login(2)));
    ASSERT_EQ(hote.FMessages.size(), 1);
    EXPECT_FALSE(codec.TraiterDonneesRecues(*buffer, contexte));
    ASSERT_EQ(hote.FMessages.size(), 2);
    EXPECT_EQ(qint32(hote.FMessages[1].Infos.IdentConnexion), 2);
    // Nothing left behind it, or only a frame still incomplete: nothing to come back to.
    EXPECT_FALSE(Recevoir(Login(1)));
    const QByteArray suivante = Login(3);
    EXPECT_TRUE(Recevoir(Login(1) + suivante.left(4)));
    EXPECT_FALSE(codec.TraiterDonneesRecues(*buffer, contexte));
    EXPECT_FALSE(Recevoir(suivante.mid(4)));
    EXPECT_EQ(qint32(hote.FMessages.last().Infos.IdentConnexion), 3);
}

// A handler that waits reads frames meanwhile (a nested loop on the same
// queue); its own body is still whole when the wait ends.
TEST_F(CodecTrames, ANestedHandlingKeepsItsBody) {
    QByteArray corpsApresAttente;
    hote.FReponse = [&](const TypeMessageTraite& message) {
        if (message.Infos.IdentConnexion != 1) return true;
        const QByteArrayView corps = dernierCorps;
        buffer->Put(codec.EncoderTrame({2, GE_Unique}, CM_DECONNEXION, QByteArray(16, 'z')).toByteArray());
        codec.TraiterDonneesRecues(*buffer, contexte);
        corpsApresAttente = corps.toByteArray();
        return true;
    };
    codec.EnregistrerOrdre(0x77, QStringLiteral("ESSAI"), 0, 100, TypeTraitementOrdre::De<&CodecTrames::Garder>(this));
    Recevoir(codec.EncoderTrame({1, GE_Unique}, 0x77, QByteArray("corps de l'ordre externe")).toByteArray());
    ASSERT_EQ(hote.FMessages.size(), 2);
    EXPECT_EQ(corpsApresAttente, QByteArray("corps de l'ordre externe"));
}

// A handler that raises is reported, and the frames behind it are read.
TEST_F(CodecTrames, AHandlingThatRaisesDoesNotBlock) {
    hote.FReponse = [](const TypeMessageTraite& message) -> bool {
        if (message.Infos.IdentConnexion == 1) throw Exception(QStringLiteral("boum"));
        return true;
    };
    Recevoir(Login(1) + Login(2));
    EXPECT_EQ(hote.FMessages.size(), 2);
    EXPECT_EQ(hote.FRaisons.join(u'|').toStdString(), "Exception (boum) pendant le décodége de l'ordre");
    EXPECT_EQ(codec.NombreEchangesMalformes(), 1u);
}

// A handler that must stop the server is no fault of the peer: it goes up, unscored.
TEST_F(CodecTrames, ServerStopNeededCrossesTheCodec) {
    hote.FReponse = [](const TypeMessageTraite&) -> bool {
        throw EExceptionArretServeurNecessaire(CreerRef<TErreur>(QStringLiteral("arrêt")));
    };
    EXPECT_THROW(Recevoir(Login(1)), EExceptionArretServeurNecessaire);
    EXPECT_TRUE(hote.FRaisons.isEmpty());
    EXPECT_EQ(codec.NombreEchangesMalformes(), 0u);
}

TEST_F(CodecTrames, AnInactiveTransportReadsNothing) {
    hote.FActif = false;
    const QByteArray trame = Login(1);
    Recevoir(trame);
    EXPECT_TRUE(hote.FMessages.isEmpty());
    EXPECT_EQ(buffer->GetSize(), trame.size());
}

TEST_F(CodecTrames, KeepAliveWithoutEffect) {
    Recevoir(codec.EncoderTrame({0, GE_TousConnectes}, CM_KEEP_ALIVE).toByteArray());
    EXPECT_TRUE(hote.FMessages.isEmpty());
    EXPECT_TRUE(hote.FRaisons.isEmpty());
    EXPECT_EQ(buffer->GetSize(), 0);
}

TEST_F(CodecTrames, MaximumLengthAcceptedAfterAuthentication) {
    contexte.TailleMaxCorps = kTailleMaxTrame;
    const QByteArray entete = Entete(1, 1, kTailleMaxTrame);
    Recevoir(entete);
    EXPECT_TRUE(hote.FRaisons.isEmpty());
    EXPECT_EQ(buffer->GetSize(), entete.size());  // waits for the payload
}

// Each malformed input is refused cleanly; a good frame arriving next is read.
struct TypeCasMalforme {
    const char* Nom;
    std::function<QByteArray()> Octets;
    QString Raison;
    TypeFormatTrame Reception = FT_Clair;
    quint32 TailleMaxCorps = TypeContexteReception().TailleMaxCorps;  // before authentication
};

TEST_F(CodecTrames, MalformedInputsRefused) {
    const QByteArray login = Login(4);
    const QByteArray compresse = login.sliced(6);
    const QString exception = QStringLiteral("Exception (%1) pendant le décodége de l'ordre");
    const QString corrompu = exception.arg(QStringLiteral("Flux compressé corrompu (-3)"));
    const QString tronque = exception.arg(QStringLiteral("Message compressé tronqué"));
    const QString tailleErronee = exception.arg(QStringLiteral("Taille erronée !"));
    const QString echecChiffrement = exception.arg(QStringLiteral("Échec de l'opération de chiffrement"));
    const QString indechiffrable = QStringLiteral("Trame chiffrée indéchiffrable");
    const QList<TypeCasMalforme> cas = {
        {"taille_hors_etendue", [&] { return TrameDeMessage(Message(CM_DEMANDER_HOST, 0, 0, 1, "x")); },
         QStringLiteral("Taille erronée (1 hors de [0,0])pour ordre CM_DEMANDER_HOST (0x3)")},
        {"taille_sous_etendue", [&] { return TrameDeMessage(Message(CM_DECONNEXION, 0, 0, 15, QByteArray(15, 0))); },
         QStringLiteral("Taille erronée (15 hors de [16,16])pour ordre CM_DECONNEXION (0xA0001)")},
        {"ordre_inconnu", [&] { return TrameDeMessage(Message(0x99, 0, 0, 0, {})); },
         QStringLiteral("Ordre réseau (0x99) non trouvé")},
        {"ordre_nul_avec_corps", [&] { return TrameDeMessage(Message(0, 0, 0, 1, "x")); },
         QStringLiteral("Ordre réseau (0) non trouvé")},
        {"version", [&] { return QByteArray(1, 2) + login.sliced(1); }, QStringLiteral("Version 2 non supportée")},
        {"format", [&] { return QByteArray(1, 1) + QByteArray(1, 3) + login.sliced(2); },
         QStringLiteral("Format 3 inconnu")},
        {"zlib_entete_corrompu",
         [&] {
             QByteArray trame = login;
             trame[6] = char(0x79);
             return trame;
         },
         exception.arg(QStringLiteral("Flux compressé corrompu (-3)"))},
        {"zlib_somme_corrompue",
         [&] {
             QByteArray trame = login;
             trame[trame.size() - 1] = char(trame.back() ^ 0x01);
             return trame;
         },
         corrompu},
        {"zlib_tronque", [&] { return Entete(1, 1, quint32(compresse.size() - 4)) + compresse.first(compresse.size() - 4); },
         tronque},
        {"corps_annonce_plus_long", [&] { return TrameDeMessage(Message(CM_REPONDRE_LOGIN, 0, 0, 2, "x")); }, tronque},
        {"message_sans_entete_complete", [&] { return TrameDeMessage(QByteArray::fromHex("01000300")); }, tronque},
        {"genre_hors_enumeration", [&] { return TrameDeMessage(Message(CM_REPONDRE_LOGIN, 0, 9, 2, "xy")); },
         exception.arg(QStringLiteral("Lecture de TypeEnteteMessage : la valeur 9 n'est pas une valeur de "
                                      "TypeGenreEchange"))},
        {"longueur_trop_grande", [&] { return Entete(1, 1, kTailleMaxTrame + 1); }, tailleErronee},
        {"longueur_negative", [&] { return Entete(1, 2, 0x80000000u); }, tailleErronee},
        // Before authentication, 6 bytes announcing a large frame are refused
        // at once, without waiting for (or keeping) its bytes.
        // The default limit is the one before authentication.
        {"longueur_au_dela_de_la_connexion", [&] { return Entete(1, 1, 20000); }, tailleErronee},
        {"corps_au_dela_de_la_connexion",
         [&] { return TrameDeMessage(Message(CM_ENVOYER_OrdreReseau, 0, 0, 20000, QByteArray(20000, 'a'))); },
         QStringLiteral("Taille erronée (20000 hors de [277,10240])pour ordre CM_ENVOYER_OrdreReseau (0x70003)")},
        // After authentication, a body announced at the protocol's limit that
        // the stream does not hold: refused once the stream ends.
        {"corps_annonce_enorme",
         [&] {
             return TrameDeMessage(Message(CM_ENVOYER_OrdreReseau, 0, 0, kTailleMaxTrame, QByteArray(300, 'a')));
         },
         tronque, FT_Clair, kTailleMaxTrame},
        // Enciphered before authentication: a malformed exchange like any
        // frame that does not decipher.
        {"chiffree_sur_connexion_claire", [&] { return TrameChiffree(Login(4)); }, indechiffrable},
        {"md5_faux",
         [&] {
             QByteArray trame = TrameChiffree(Login(4));
             trame[6 + 16] = char(trame[6 + 16] ^ 0x80);
             return trame;
         },
         indechiffrable, FT_Chiffre},
        {"mauvaise_cle", [&] { return TrameChiffree(Login(4), QStringLiteral("autre")); }, indechiffrable, FT_Chiffre},
        {"padding_faux",
         [&] {
             // The clear frame filled up to two blocks with bytes that
             // announce more padding than they are: no valid padding.
             const QByteArray claire = Login(4);
             const qsizetype reste = 32 - claire.size();
             QByteArray blocs = claire + QByteArray(reste, char(reste + 2));
             TChiffreurAES128 aes(kCle, MC_CBC);
             aes.SetVecteurInitialisation({});
             aes.ChiffrerPaddingMaison(blocs.data(), quint64(blocs.size()));
             QByteArray enveloppe(40, '\0');
             TChiffreurClientServeur md5(kCle);
             const QByteArray vraie = md5.Chiffrer(claire);
             enveloppe.replace(16, 16, vraie.sliced(16, 16));
             qToLittleEndian<quint32>(quint32(40 + blocs.size()), enveloppe.data() + 32);
             qToLittleEndian<quint32>(quint32(claire.size()), enveloppe.data() + 36);
             enveloppe += blocs;
             return Entete(1, 2, quint32(enveloppe.size())) + enveloppe;
         },
         indechiffrable, FT_Chiffre},
        {"enveloppe_incoherente",
         [&] {
             QByteArray trame = TrameChiffree(Login(4));
             qToLittleEndian<quint32>(1000, trame.data() + 6 + 32);
             return trame;
         },
         echecChiffrement, FT_Chiffre},
        {"taille_claire_demesuree",
         [&] {
             QByteArray trame = TrameChiffree(Login(4));
             qToLittleEndian<quint32>(0xFFFFFFF0u, trame.data() + 6 + 36);
             return trame;
         },
         echecChiffrement, FT_Chiffre},
        {"contenu_chiffre_tronque",
         [&] { return TrameChiffree(Entete(1, 1, 100) + QByteArray(10, 'x')); },
         exception.arg(QStringLiteral("Trame chiffrée tronquée")), FT_Chiffre},
    };
    for (const TypeCasMalforme& c : cas) {
        SCOPED_TRACE(c.Nom);
        hote.FMessages.clear();
        hote.FRaisons.clear();
        buffer->Clear();
        hote.FReception = EntreeFlux(c.Reception, kCle);
        contexte.TailleMaxCorps = c.TailleMaxCorps;
        const quint64 malformes = codec.NombreEchangesMalformes();
        const QByteArray octets = c.Octets();
        Recevoir(octets);
        EXPECT_TRUE(hote.FMessages.isEmpty());
        EXPECT_EQ(hote.FRaisons.join(u'|').toStdString(), c.Raison.toStdString());
        EXPECT_EQ(codec.NombreEchangesMalformes(), malformes + 1);
        EXPECT_EQ(buffer->GetSize(), 0);
        Recevoir(codec.ChiffrerTrame(Login(5), hote.FReception).toByteArray());
        ASSERT_EQ(hote.FMessages.size(), 1);
        EXPECT_EQ(qint32(hote.FMessages[0].Infos.IdentConnexion), 5);
    }
}

// A refused message is dropped alone: the frame behind it in the same segment is read.
TEST_F(CodecTrames, ARefusedMessageAloneIsSetAside) {
    Recevoir(TrameDeMessage(Message(0x99, 0, 0, 0, {})) + Login(6));
    ASSERT_EQ(hote.FMessages.size(), 1);
    EXPECT_EQ(qint32(hote.FMessages[0].Infos.IdentConnexion), 6);
}

// A frame whose version is wrong discards everything received so far.
TEST_F(CodecTrames, AWrongVersionSetsTheRestAside) {
    Recevoir(Entete(2, 1, 0) + Login(6));
    EXPECT_TRUE(hote.FMessages.isEmpty());
    EXPECT_EQ(buffer->GetSize(), 0);
}

TEST_F(CodecTrames, DecodingTrialOfTheVectors) {
    for (const TypeVecteurTrame& vecteur : VecteursTrames()) {
        SCOPED_TRACE(vecteur.Nom);
        // Keep-alives reach no handler; a clear frame is read by both passes
        // (reception takes it whatever the entry), an enciphered one by its own.
        const qint32 attendus = vecteur.OrdreId == CM_KEEP_ALIVE ? 0 : vecteur.Format == FT_Clair ? 2 : 1;
        EXPECT_EQ(DecoderOctetsRecus(reinterpret_cast<const quint8*>(vecteur.Trame.constData()),
                                     size_t(vecteur.Trame.size())),
                  attendus);
    }
}

}  // namespace

namespace {

// Every cut and every single-byte change of the vectors decodes cleanly:
// what is read is dispatched whole or not at all (ASan and UBSan watch).
TEST(EssaiDecodage, CutAndAlteredVectors) {
    for (const TypeVecteurTrame& vecteur : VecteursTrames()) {
        SCOPED_TRACE(vecteur.Nom);
        const QByteArray& trame = vecteur.Trame;
        for (qsizetype taille = 0; taille < trame.size(); ++taille)
            EXPECT_EQ(DecoderOctetsRecus(reinterpret_cast<const quint8*>(trame.constData()), size_t(taille)), 0)
                << taille;
        for (qsizetype position = 0; position < trame.size(); ++position) {
            for (const quint8 masque : {quint8(0x01), quint8(0x80), quint8(0xFF)}) {
                QByteArray alteree = trame;
                alteree[position] = char(quint8(alteree[position]) ^ masque);
                EXPECT_LE(DecoderOctetsRecus(reinterpret_cast<const quint8*>(alteree.constData()),
                                             size_t(alteree.size())),
                          2)
                    << position;
            }
        }
    }
}

}  // namespace
