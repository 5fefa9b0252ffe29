// The streaming road of large frames against the direct road: the frame a
// transcoder builds decodes to the message the direct road reads, whatever
// the sizes around the threshold, the formats and the cuts of the reads; a
// frame whose digest fails at the end gives nothing; a bomb costs fixed
// buffers; crafted streams are read within their bounds.

#include "HoteEssai.h"
#include "VecteursTrames.h"
#include "ZlibEssai.h"

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Trames/CodecTrames.h"
#include "Communication/Trames/EssaiDecodage.h"
#include "Communication/Trames/TranscodeurFlux.h"
#include "Plateforme/Rtl/Format.h"

#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <zlib.h>

namespace {

const QString kCleEntree = QString::fromUtf16(kCleEssaiDecodage);
const QString kCleSortie = QStringLiteral("une autre clé de session");
constexpr quint32 kOrdreEssai = 0x7001;
constexpr qsizetype kSeuil = TTranscodeurFlux::kSeuil;

// A body of `taille` bytes: random bytes (which do not deflate), or records
// that deflate about as a reply does.
QByteArray Corps(qsizetype taille, bool aleatoire) {
    QByteArray corps(taille, Qt::Uninitialized);
    quint32 x = 12345;
    for (qsizetype i = 0; i < taille; ++i) {
        x = x * 1103515245u + 12345u;
        corps[i] = aleatoire ? char(x >> 24) : (i % 16 < 4 ? char((x >> 28) + 'a') : char("Lundi 8h00 salle"[i % 16]));
    }
    return corps;
}

QByteArray Tete(quint32 ordre, qint32 ident, quint32 taille) {
    TypeEnteteMessage entete;
    entete.OrdreID = ordre;
    entete.Destination = {ident, GE_Unique};
    entete.TailleCorps = taille;
    QByteArray octets(kTailleEnteteMessage, '\0');
    EcrireEnregistrement(DispositionDe<TypeEnteteMessage>(), &entete, octets.data(), kTailleEnteteMessage);
    return octets;
}

QByteArray TeteTrame(quint8 format, qsizetype longueur) {
    QByteArray tete(kTailleEnteteTrame, '\0');
    tete[0] = 1;
    tete[1] = char(format);
    qToLittleEndian<quint32>(quint32(longueur), tete.data() + 2);
    return tete;
}

// The frame of a stream, in clear or enciphered under the entry key.
QByteArray Trame(const QByteArray& flux, bool chiffree) {
    const QByteArray claire = TeteTrame(FT_Clair, flux.size()) + flux;
    if (!chiffree) return claire;
    const QByteArray enveloppe = TChiffreurClientServeur(kCleEntree).Chiffrer(claire);
    return TeteTrame(FT_Chiffre, enveloppe.size()) + enveloppe;
}

// A host that takes every large message offered.
class THoteFlux : public THoteEssai {
public:
    bool TranscodageEnFlux(const TypeContexteReception&) override { return true; }
    bool PrendreMessageVolumineux(const TypeContexteReception&, const TypeMessageRecu& message,
                                  std::unique_ptr<TTranscodeurFlux>& transcodeur) override {
        FOfferts.append(message);
        FPris.push_back(std::move(transcodeur));
        return true;
    }
    QList<TypeMessageRecu> FOfferts;
    std::vector<std::unique_ptr<TTranscodeurFlux>> FPris;
};

// One codec and its host, reading frames with every body size allowed.
template <class THote>
struct TLecteur {
    explicit TLecteur(const TypeEntreeFluxDonnees& reception) {
        hote.FReception = reception;
        codec.EnregistrerOrdre(kOrdreEssai, QStringLiteral("Essai"), 0, kTailleMaxTrame, hote.Traitement());
        contexte.TailleMaxCorps = kTailleMaxTrame;
    }
    // In pieces of the sizes given, in turn, each processed as it comes.
    void Recevoir(const QByteArray& octets, const std::vector<qsizetype>& pieces = {}) {
        qsizetype lus = 0;
        for (size_t i = 0; lus < octets.size(); ++i) {
            const qsizetype piece = pieces.empty() ? octets.size() : pieces[i % pieces.size()];
            buffer->Put(QByteArrayView(octets).sliced(lus, qMin(piece, octets.size() - lus)));
            lus += piece;
            codec.TraiterDonneesRecues(*buffer, contexte);
        }
    }
    THote hote;
    TCodecTrames codec{hote};
    Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    TypeContexteReception contexte;
};

struct TypeCasFlux {
    const char* Nom;
    qsizetype Taille;
    bool Aleatoire;
    bool ChiffreeEntree;
    bool ChiffreeSortie;
    std::vector<qsizetype> Pieces;
    bool Uni = false;  // one byte repeated: the stream ends in a long run
};

TEST(TranscodeurFlux, DecodesAsTheDirectRoad) {
    const std::vector<qsizetype> coupes{1, 5, 4093, 65536};
    const TypeCasFlux cas[] = {
        {"sous le seuil", kSeuil - 1, false, false, false, {}},
        {"au seuil, annoncé", kSeuil, false, false, false, coupes},
        {"au seuil, chiffrée des deux côtés", kSeuil, false, true, true, {}},
        {"au-dessus, chiffrée vers claire", kSeuil + 1, false, true, false, coupes},
        {"charge au seuil, claire vers chiffrée", kSeuil, true, false, true, coupes},
        {"grande charge chiffrée, coupée", 3 * kSeuil + 7, true, true, true, coupes},
        {"grand corps qui se compresse", 40 * kSeuil, false, true, true, {}},
        {"corps d'un seul octet répété", 80 * kSeuil, false, true, true, {}, true},
    };
    for (const TypeCasFlux& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QByteArray corps = c.Uni ? QByteArray(c.Taille, 'c') : Corps(c.Taille, c.Aleatoire);
        const TypeEntreeFluxDonnees entree = EntreeFlux(c.ChiffreeEntree ? FT_Chiffre : FT_Clair, kCleEntree);
        const TypeEntreeFluxDonnees sortie = EntreeFlux(c.ChiffreeSortie ? FT_Chiffre : FT_Clair, kCleSortie);
        const QByteArray trame = Trame(Compresser(Tete(kOrdreEssai, 7, quint32(corps.size())) + corps), c.ChiffreeEntree);

        TLecteur<THoteEssai> direct(entree);
        direct.Recevoir(trame);
        ASSERT_EQ(direct.hote.FMessages.size(), 1);
        EXPECT_EQ(direct.hote.FMessages[0].Corps, corps);

        TLecteur<THoteFlux> flux(entree);
        flux.Recevoir(trame, c.Pieces);
        EXPECT_TRUE(flux.hote.FRaisons.isEmpty());
        const bool enFlux = c.Taille >= kSeuil;
        ASSERT_EQ(flux.hote.FPris.size(), enFlux ? 1u : 0u);
        if (!enFlux) {
            ASSERT_EQ(flux.hote.FMessages.size(), 1);
            EXPECT_EQ(flux.hote.FMessages[0].Corps, corps);
            continue;
        }
        EXPECT_TRUE(flux.hote.FMessages.isEmpty());
        EXPECT_EQ(flux.hote.FOfferts[0].OrdreId, kOrdreEssai);
        EXPECT_EQ(flux.hote.FOfferts[0].TailleCorps, quint32(corps.size()));
        EXPECT_EQ(flux.hote.FOfferts[0].InfosEchange.IdentConnexion, 7);

        // Passed on under another ident and key: read back by the direct road.
        TTranscodeurFlux& transcodeur = *flux.hote.FPris[0];
        TypeEnteteMessage destinee;
        destinee.OrdreID = kOrdreEssai;
        destinee.Destination = {42, GE_Unique};
        transcodeur.Destiner(destinee, sortie);
        ASSERT_TRUE(transcodeur.Transcoder()) << qPrintable(transcodeur.Raison());
        TLecteur<THoteEssai> relue(sortie);
        relue.Recevoir(transcodeur.Trame().toByteArray(), c.Pieces);
        EXPECT_TRUE(relue.hote.FRaisons.isEmpty());
        ASSERT_EQ(relue.hote.FMessages.size(), 1);
        EXPECT_EQ(relue.hote.FMessages[0].OrdreId, kOrdreEssai);
        EXPECT_EQ(relue.hote.FMessages[0].Infos.IdentConnexion, 42);
        EXPECT_TRUE(relue.hote.FMessages[0].Corps == corps);
        // Its own memory: the payload, the frame built and fixed blocks.
        EXPECT_LT(transcodeur.MemoireTenue(), 2 * trame.size() + 2 * 1024 * 1024);
    }
}

TEST(TranscodeurFlux, AFailureAtTheEndGivesNothing) {
    // An enciphered frame altered in its digest, its last block or its middle.
    const QByteArray grand = Corps(2 * kSeuil, true);
    const QByteArray chiffree = Trame(Compresser(Tete(kOrdreEssai, 7, quint32(grand.size())) + grand), true);
    auto alteree = [&chiffree](qsizetype position) {
        QByteArray octets = chiffree;
        octets[position] = char(octets[position] ^ 0x20);
        return octets;
    };
    // A stream in clear wrong at its end.
    const QByteArray corps = Corps(kSeuil + 100, false);
    const QByteArray message = Tete(kOrdreEssai, 7, quint32(corps.size())) + corps;
    QByteArray somme = Compresser(message);
    somme[somme.size() - 1] = char(somme[somme.size() - 1] ^ 1);
    struct TypeCasFautif {
        const char* Nom;
        QByteArray Trame;
        TypeEchecFlux Echec;
    } cas[] = {
        {"empreinte", alteree(kTailleEnteteTrame + TChiffreurClientServeur::kPositionEmpreinte + 3),
         TypeEchecFlux::Indechiffrable},
        {"dernier bloc", alteree(chiffree.size() - 1), TypeEchecFlux::Indechiffrable},
        {"milieu du flux", alteree(chiffree.size() / 2), TypeEchecFlux::Indechiffrable},
        {"somme de contrôle", Trame(somme, false), TypeEchecFlux::Malforme},
        {"corps plus court qu'annoncé",
         Trame(Compresser(Tete(kOrdreEssai, 7, quint32(corps.size() + 1)) + corps), false), TypeEchecFlux::Malforme},
        {"flux coupé", Trame(Compresser(message).chopped(40), false), TypeEchecFlux::Malforme},
    };
    for (const TypeCasFautif& c : cas) {
        SCOPED_TRACE(c.Nom);
        const bool chiffre = c.Echec == TypeEchecFlux::Indechiffrable;
        const TypeEntreeFluxDonnees entree = EntreeFlux(chiffre ? FT_Chiffre : FT_Clair, kCleEntree);
        TLecteur<THoteEssai> direct(entree);
        direct.Recevoir(c.Trame);
        EXPECT_TRUE(direct.hote.FMessages.isEmpty());
        ASSERT_EQ(direct.hote.FRaisons.size(), 1);
        if (chiffre) {
            EXPECT_EQ(direct.hote.FRaisons[0], Trames_RS_TrameIndechiffrable.Texte());
        }

        TLecteur<THoteFlux> flux(entree);
        flux.Recevoir(c.Trame, {70000});
        EXPECT_TRUE(flux.hote.FMessages.isEmpty());
        ASSERT_EQ(flux.hote.FPris.size(), 1u);
        TTranscodeurFlux& transcodeur = *flux.hote.FPris[0];
        TypeEnteteMessage destinee;
        destinee.OrdreID = kOrdreEssai;
        transcodeur.Destiner(destinee, EntreeFlux(FT_Clair));
        EXPECT_FALSE(transcodeur.Transcoder());
        EXPECT_EQ(transcodeur.Echec(), c.Echec);
        if (chiffre) {
            EXPECT_EQ(transcodeur.Raison(), Trames_RS_TrameIndechiffrable.Texte());
        }
        EXPECT_TRUE(transcodeur.Trame().isEmpty());
    }
}

// Inflates a zlib stream block by block, handing each to `bloc`; true when
// the stream ends whole.
bool Parcourir(QByteArrayView flux, const std::function<void(const char*, size_t)>& bloc) {
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(flux.data()));
    z.avail_in = uInt(flux.size());
    std::vector<char> tampon(1 << 20);
    int code = Z_OK;
    while (code == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(tampon.data());
        z.avail_out = uInt(tampon.size());
        code = inflate(&z, Z_NO_FLUSH);
        bloc(tampon.data(), tampon.size() - z.avail_out);
    }
    inflateEnd(&z);
    return code == Z_STREAM_END;
}

TEST(TranscodeurFlux, BombInBoundedMemory) {
    // 150 MB of zeros behind a head that announces them, deflated by pieces.
    constexpr quint32 kCorps = 150u * 1000 * 1000;
    z_stream z{};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    QByteArray flux(1 << 20, Qt::Uninitialized);
    const QByteArray tete = Tete(kOrdreEssai, 7, kCorps);
    const QByteArray zeros(1 << 20, '\0');
    auto deflater = [&](const QByteArray& octets, qsizetype taille, int mode) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.constData()));
        z.avail_in = uInt(taille);
        do {
            z.next_out = reinterpret_cast<Bytef*>(flux.data() + z.total_out);
            z.avail_out = uInt(flux.size() - qsizetype(z.total_out));
            ASSERT_NE(deflate(&z, mode), Z_STREAM_ERROR);
        } while (z.avail_in > 0);
    };
    deflater(tete, tete.size(), Z_NO_FLUSH);
    for (quint32 fait = 0; fait < kCorps; fait += quint32(zeros.size()))
        deflater(zeros, qMin<qsizetype>(zeros.size(), kCorps - fait), fait + zeros.size() >= kCorps ? Z_FINISH : Z_NO_FLUSH);
    flux.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    ASSERT_LT(flux.size(), kSeuil);

    TLecteur<THoteFlux> lecteur(EntreeFlux(FT_Clair));
    lecteur.Recevoir(Trame(flux, false));
    ASSERT_EQ(lecteur.hote.FPris.size(), 1u);
    EXPECT_TRUE(lecteur.hote.FMessages.isEmpty());
    TTranscodeurFlux& transcodeur = *lecteur.hote.FPris[0];
    TypeEnteteMessage destinee;
    destinee.OrdreID = kOrdreEssai;
    destinee.Destination = {42, GE_Unique};
    transcodeur.Destiner(destinee, EntreeFlux(FT_Clair));
    ASSERT_TRUE(transcodeur.Transcoder()) << qPrintable(transcodeur.Raison());
    // The transcoder's buffers only grow: what it holds at the end is its peak.
    EXPECT_LT(transcodeur.MemoireTenue(), 4 * 1024 * 1024);

    const QByteArrayView trame = transcodeur.Trame();
    ASSERT_GT(trame.size(), kTailleEnteteTrame);
    EXPECT_EQ(qFromLittleEndian<quint32>(trame.data() + 2), quint32(trame.size() - kTailleEnteteTrame));
    // Read back without holding it: the new head, then zeros only.
    QByteArray tete2;
    quint64 total = 0;
    bool nuls = true;
    EXPECT_TRUE(Parcourir(trame.sliced(kTailleEnteteTrame), [&](const char* octets, size_t taille) {
        for (size_t i = 0; i < taille; ++i, ++total) {
            if (total < quint64(kTailleEnteteMessage)) tete2.append(octets[i]);
            else nuls &= octets[i] == 0;
        }
    }));
    EXPECT_EQ(tete2, Tete(kOrdreEssai, 42, kCorps));
    EXPECT_TRUE(nuls);
    EXPECT_EQ(total, quint64(kCorps) + kTailleEnteteMessage);
}

// Crafted streams cost what their bounds allow, on both roads: past the
// message, the input looked at is a fixed amount whatever follows (a
// million empty blocks, then a block of no valid type); inside it, no more
// than its stored form and the slack (a million empty blocks within an
// 8-byte body are refused); empty blocks a message of zeros leaves room for
// are read.
TEST(TranscodeurFlux, CraftedStreamsReadWithinTheirBounds) {
    constexpr qsizetype kBlocs = 1'000'000;
    const QByteArray invalide = QByteArray::fromHex("07");
    const QByteArray court = Tete(kOrdreEssai, 7, 8) + QByteArray("corps...");
    const QByteArray corpsLong = Corps(kSeuil + 100, true);
    const QByteArray long_ = Tete(kOrdreEssai, 7, quint32(corpsLong.size())) + corpsLong;
    const QByteArray zeros = Tete(kOrdreEssai, 7, 2 << 20) + QByteArray(2 << 20, '\0');
    const qsizetype regard = TDecompresseurZlib::kRegardFin;
    // ISA-L takes its input by slices: it may cross one past the message.
    constexpr qsizetype kTranche = 8 * 1024;
    const QString corrompu = Format(CompressionTrames_RS_FluxCorrompu_D.Texte(), {Z_DATA_ERROR});
    const struct {
        const char* Nom;
        QByteArray Message;
        QByteArray Flux;
        qsizetype LusDirecte;  // the most input the careful reader may take
        qsizetype LusFlux;     // and the transcoder
        QString Raison;        // empty when read
    } cas[] = {
        {"blocs vides au-delà d'un court message", court, CompresserOuvert(court) + BlocsVides(kBlocs) + invalide,
         CompresserOuvert(court).size() + regard, TDecompresseurZlib::EntreeMax(court.size()), {}},
        {"blocs vides au-delà d'un long message", long_, CompresserOuvert(long_) + BlocsVides(kBlocs) + invalide,
         CompresserOuvert(long_).size() + regard, CompresserOuvert(long_).size() + kTranche + regard, {}},
        {"blocs vides dans un court message", court,
         CompresserOuvert(court.chopped(1)) + BlocsVides(kBlocs) + FinStockee(court),
         TDecompresseurZlib::EntreeMax(court.size()), TDecompresseurZlib::EntreeMax(court.size()), corrompu},
        {"blocs vides dans un message de zéros", zeros,
         CompresserOuvert(zeros.chopped(1)) + BlocsVides(kBlocs) + FinStockee(zeros),
         TDecompresseurZlib::EntreeMax(zeros.size()), TDecompresseurZlib::EntreeMax(zeros.size()), {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        ASSERT_GT(c.Flux.size(), kBlocs);
        // The careful reader, as the codec reads a message past libdeflate.
        TDecompresseurZlib zlib;
        QByteArray lu;
        QString raison;
        try {
            zlib.Commencer(c.Flux);
            zlib.Lire(lu, 0, kTailleEnteteMessage, kTailleEnteteMessage);
            zlib.Borner(c.Message.size());
            zlib.Lire(lu, kTailleEnteteMessage, c.Message.size(), c.Message.size());
            zlib.Terminer();
        } catch (const Exception& e) {
            raison = e.Message();
        }
        EXPECT_EQ(raison, c.Raison);
        if (c.Raison.isEmpty()) {
            EXPECT_TRUE(lu == c.Message);
        }
        EXPECT_LE(zlib.EntreeLue(), c.LusDirecte);

        TTranscodeurFlux transcodeur(c.Flux, FT_Clair, EntreeFlux(FT_Clair));
        TypeEnteteMessage entete;
        ASSERT_TRUE(transcodeur.LireEntete(entete));
        transcodeur.Destiner(entete, EntreeFlux(FT_Clair));
        EXPECT_EQ(transcodeur.Transcoder(), c.Raison.isEmpty());
        EXPECT_EQ(transcodeur.Raison(), c.Raison);
        EXPECT_LE(transcodeur.EntreeLue(), c.LusFlux);
    }
}

}  // namespace
