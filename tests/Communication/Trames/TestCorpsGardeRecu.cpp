// A codec that keeps the last large body it received reads every stream as
// one that does not: the same messages, the same refusals with the same
// reasons, whatever the stream's shape, the first time (the body inflated
// alone, then kept) and the second (the body compared with the kept one).

#include "HoteEssai.h"
#include "ZlibEssai.h"

#include "Communication/Trames/CodecTrames.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

namespace {

constexpr qsizetype kTailleCorpsBase = 100 * 1024;

// A body as compressible as a user base: records of varying fields.
QByteArray CorpsBase(char graine) {
    QByteArray corps;
    corps.reserve(kTailleCorpsBase);
    for (int i = 0; corps.size() < kTailleCorpsBase; ++i)
        corps += "utilisateur " + QByteArray::number(i * 7919 % 1000) + graine + QByteArray(i % 11, char(i));
    corps.truncate(kTailleCorpsBase);
    return corps;
}

QByteArray EnteteReponse(qint32 ident, quint32 tailleCorps) {
    QByteArray entete(kTailleEnteteMessage, '\0');
    entete[0] = 1;
    qToLittleEndian<quint32>(CM_REPONDRE_OrdreReseau, entete.data() + 2);
    qToLittleEndian<qint32>(ident, entete.data() + 6);
    entete[10] = char(GE_Unique);
    qToLittleEndian<quint32>(tailleCorps, entete.data() + 11);
    return entete;
}

// Raw deflate of `octets`, with `dictionnaire` as what precedes them.
QByteArray DeflateSeul(const QByteArray& octets, const QByteArray& dictionnaire = {}) {
    z_stream flux{};
    EXPECT_EQ(deflateInit2(&flux, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    if (!dictionnaire.isEmpty()) {
        EXPECT_EQ(deflateSetDictionary(&flux, reinterpret_cast<const Bytef*>(dictionnaire.constData()),
                                       uInt(dictionnaire.size())),
                  Z_OK);
    }
    QByteArray sortie(qsizetype(deflateBound(&flux, uLong(octets.size()))), Qt::Uninitialized);
    flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.constData()));
    flux.avail_in = uInt(octets.size());
    flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
    flux.avail_out = uInt(sortie.size());
    EXPECT_EQ(deflate(&flux, Z_FINISH), Z_STREAM_END);
    sortie.truncate(sortie.size() - qsizetype(flux.avail_out));
    deflateEnd(&flux);
    return sortie;
}

QByteArray AdlerDe(const QByteArray& octets) {
    QByteArray adler(4, '\0');
    qToBigEndian<quint32>(quint32(adler32(1, reinterpret_cast<const Bytef*>(octets.constData()), uInt(octets.size()))),
                          adler.data());
    return adler;
}

// zlib's head, `premier` in a stored block (final or not), then `suite`
// as it is (blocks of the rest), then the Adler-32 given.
QByteArray BlocStockePuis(const QByteArray& premier, const QByteArray& suite, const QByteArray& adler,
                          char debutBloc = 0) {
    QByteArray flux = QByteArray::fromHex("7801") + debutBloc;
    char longueurs[4];
    qToLittleEndian<quint16>(quint16(premier.size()), longueurs);
    qToLittleEndian<quint16>(quint16(~quint16(premier.size())), longueurs + 2);
    return flux + QByteArray(longueurs, 4) + premier + suite + adler;
}

// The shape written for a large body: the head stored, the body deflated apart.
QByteArray FluxEcrit(const QByteArray& entete, const QByteArray& corps) {
    return BlocStockePuis(entete, DeflateSeul(corps), AdlerDe(entete + corps));
}

QByteArray TrameClaire(const QByteArray& flux) {
    QByteArray trame(kTailleEnteteTrame, '\0');
    trame[0] = char(kVersionTrame);
    trame[1] = char(FT_Clair);
    qToLittleEndian<quint32>(quint32(flux.size()), trame.data() + 2);
    return trame + flux;
}

QByteArray OctetChange(QByteArray octets, qsizetype position) {
    octets[position] = char(octets[position] ^ 0x10);
    return octets;
}

// One codec and what it delivered and refused.
struct TRecepteur {
    THoteEssai Hote;
    TCodecTrames Codec{Hote};
    Ref<TBufferDynamique> Buffer = CreerRef<TBufferDynamique>();
    TypeContexteReception Contexte;

    explicit TRecepteur(bool garder) {
        EXPECT_TRUE(Codec.EnregistrerOrdre(CM_REPONDRE_OrdreReseau, Hote.Traitement()));
        Codec.GarderCorpsRecus(garder);
        Contexte.TailleMaxCorps = kTailleMaxTrame;
    }
    // What reading the frame gave: each refusal, each message's ident and body.
    std::string Recevoir(const QByteArray& trame) {
        Hote.FMessages.clear();
        Hote.FRaisons.clear();
        Buffer->Put(trame);
        Codec.TraiterDonneesRecues(*Buffer, Contexte);
        QStringList recu = Hote.FRaisons;
        for (const TypeMessageTraite& message : Hote.FMessages)
            recu.append(QString::number(message.Infos.IdentConnexion) + u' ' +
                        QString::fromLatin1(message.Corps.toHex().left(64)) + u' ' +
                        QString::number(qHash(message.Corps)));
        return recu.join(u'|').toStdString();
    }
};

TEST(CorpsGardeRecu, SameReadingAsWithoutKeeping) {
    const QByteArray corps = CorpsBase('a');
    const QByteArray autre = CorpsBase('b');
    const QByteArray entete = EnteteReponse(7, quint32(corps.size()));
    const QByteArray forme = FluxEcrit(entete, corps);
    // Where the deflated body starts, and where its Adler-32 does.
    const qsizetype debutCorps = 7 + kTailleEnteteMessage;
    const qsizetype debutAdler = forme.size() - 4;
    const QByteArray premiere = TrameClaire(FluxEcrit(EnteteReponse(3, quint32(corps.size())), corps));
    const struct {
        const char* Nom;
        QByteArray Trame;
        bool Lu;
    } cas[] = {
        {"forme_ecrite_autre_ident", TrameClaire(forme), true},
        {"autre_corps", TrameClaire(FluxEcrit(entete, autre)), true},
        {"flux_entier", TrameClaire(Compresser(entete + corps)), true},
        {"bloc_de_tete_plus_long",
         TrameClaire(BlocStockePuis(entete + corps.first(5), DeflateSeul(corps.sliced(5)), AdlerDe(entete + corps))),
         true},
        {"bloc_de_tete_plus_court",
         TrameClaire(BlocStockePuis(entete.first(10), DeflateSeul(entete.sliced(10) + corps), AdlerDe(entete + corps))),
         true},
        // A body whose deflate refers back into the head: read whole only.
        {"corps_reference_la_tete",
         TrameClaire(BlocStockePuis(entete, DeflateSeul(entete + corps.sliced(kTailleEnteteMessage), entete),
                                    AdlerDe(entete + entete + corps.sliced(kTailleEnteteMessage)))),
         true},
        {"octets_au_dela_du_flux", TrameClaire(forme + QByteArray(9, 'z')), true},
        // A literal altered: as many bytes and one more, then the stream's
        // end, whose checksum lies past the message and is not read.
        {"corps_corrompu", TrameClaire(OctetChange(forme, debutCorps + 300)), true},
        {"corps_corrompu_en_tete_de_bloc", TrameClaire(OctetChange(forme, debutCorps)), false},
        {"adler_faux", TrameClaire(OctetChange(forme, debutAdler + 3)), false},
        {"adler_absent", TrameClaire(forme.first(debutAdler)), false},
        {"trame_coupee", TrameClaire(forme.first(forme.size() / 2)), false},
        // A stream longer than its message: the bytes past it are ignored.
        {"taille_annoncee_plus_courte", TrameClaire(FluxEcrit(EnteteReponse(7, quint32(kTailleCorpsBase - 1)), corps)),
         true},
        {"taille_annoncee_plus_longue", TrameClaire(FluxEcrit(EnteteReponse(7, quint32(kTailleCorpsBase + 1)), corps)),
         false},
        {"bloc_de_tete_final", TrameClaire(BlocStockePuis(entete, DeflateSeul(corps), AdlerDe(entete + corps), 1)),
         false},
        {"longueur_de_bloc_sans_complement", TrameClaire(OctetChange(forme, 5)), false},
        {"entete_zlib_avec_dictionnaire", TrameClaire(QByteArray::fromHex("7820") + forme.sliced(2)), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TRecepteur reference(false);
        TRecepteur gardant(true);
        const std::string attendu = reference.Recevoir(premiere);
        ASSERT_EQ(gardant.Recevoir(premiere), attendu);
        // Twice: the kept body is then the case's own when it was read.
        for (int fois = 0; fois < 2; ++fois) {
            const std::string lu = reference.Recevoir(c.Trame);
            EXPECT_EQ(gardant.Recevoir(c.Trame), lu);
            EXPECT_EQ(reference.Hote.FMessages.size(), c.Lu ? 1 : 0) << lu;
            EXPECT_EQ(gardant.Codec.NombreEchangesMalformes(), reference.Codec.NombreEchangesMalformes());
            // And the first frame again, under the kept body or another.
            EXPECT_EQ(gardant.Recevoir(premiere), reference.Recevoir(premiere));
        }
    }
}

}  // namespace
