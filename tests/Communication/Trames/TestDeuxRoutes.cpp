// The direct road and the stream road on the same frames: sizes across every
// 16-byte boundary of the clear frame, small and around the stream
// threshold, in clear and enciphered (a clear frame of a multiple of 16
// bytes ends its envelope in a block of padding alone), streams going on
// past the message (by a byte, 100 bytes, 64 KiB + 1 and 64 MiB, or into a
// block that does not read), cut right after it, ending or cut past empty
// blocks within what is looked at past the message or beyond, empty blocks
// inside the message, and the zlib checksum wrong at the message's end or
// past it. Both roads read the same frames to the same message and refuse
// the same ones.

#include "DeuxRoutes.h"
#include "ZlibEssai.h"

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Trames/EssaiDecodage.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <QtEndian>
#include <bitset>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr qsizetype kSeuilRoutes = TTranscodeurFlux::kSeuil;
constexpr qsizetype k64KioEtUn = 64 * 1024 + 1;
constexpr qsizetype k64Mio = qsizetype(64) << 20;
// Past the message, a block of no valid type (what ISA-L meets as it decodes
// ahead of what it gives) in place of bytes.
constexpr qsizetype kBlocInvalide = -1;

// What the stream holds after the message's bytes.
enum class TypeSuite : quint8 {
    Octets,             // `auDela` bytes more, or kBlocInvalide
    Coupe,              // nothing: no final block, no checksum
    VidesPuisFin,       // `auDela` empty blocks, an empty final one, the checksum
    VidesPuisCoupe,     // `auDela` empty blocks, then nothing
    VidesPuisInvalide,  // `auDela` empty blocks, then a block of no valid type
    VidesDedans,        // `auDela` empty blocks before the message's last byte
};

QByteArray AleatoireRoutes(qsizetype taille, quint32 graine) {
    QByteArray octets(taille, Qt::Uninitialized);
    for (qsizetype i = 0; i < taille; ++i) {
        graine = graine * 1103515245u + 12345u;
        octets[i] = char(graine >> 24);
    }
    return octets;
}

// The clear frame of the order carrying `corps`, whose stream goes on as
// `suite` says (for Octets: inflates to the message and `auDela` bytes more,
// random bytes deflated along, zeros past a mebibyte deflated apart once, or
// goes on with kBlocInvalide), its last byte (its checksum's) altered or not.
QByteArray TrameClaireRoutes(const QByteArray& corps, qsizetype auDela, bool sommeFausse, TypeSuite suite) {
    TypeEnteteMessage entete;
    entete.OrdreID = kOrdreDeuxRoutes;
    entete.Destination = {7, GE_Unique};
    entete.TailleCorps = quint32(corps.size());
    QByteArray message(kTailleEnteteMessage, '\0');
    EcrireEnregistrement(DispositionDe<TypeEnteteMessage>(), &entete, message.data(), kTailleEnteteMessage);
    message += corps;
    // Its last block final, of type 3: refused by any inflater reading it.
    const QByteArray blocInvalide = QByteArray::fromHex("07000000");
    QByteArray flux;
    switch (suite) {
    case TypeSuite::Octets:
        flux = auDela == kBlocInvalide ? CompresserOuvert(message) + blocInvalide
               : auDela > (1 << 20)    ? CompresserSuiviDeZeros(message, auDela)
                                       : Compresser(message + AleatoireRoutes(auDela, 99));
        break;
    case TypeSuite::Coupe:
        flux = CompresserOuvert(message);
        break;
    case TypeSuite::VidesPuisFin: {
        char somme[4];
        qToBigEndian<quint32>(
            quint32(adler32(1, reinterpret_cast<const Bytef*>(message.constData()), uInt(message.size()))), somme);
        flux = CompresserOuvert(message) + BlocsVides(auDela) + QByteArray::fromHex("0300") + QByteArray(somme, 4);
        break;
    }
    case TypeSuite::VidesPuisCoupe:
        flux = CompresserOuvert(message) + BlocsVides(auDela);
        break;
    case TypeSuite::VidesPuisInvalide:
        flux = CompresserOuvert(message) + BlocsVides(auDela) + blocInvalide;
        break;
    case TypeSuite::VidesDedans:
        flux = CompresserOuvert(message.chopped(1)) + BlocsVides(auDela) + FinStockee(message);
        break;
    }
    if (sommeFausse) flux[flux.size() - 1] = char(flux[flux.size() - 1] ^ 1);
    return TeteTrameRoutes(FT_Clair, flux.size()) + flux;
}

TEST(DeuxRoutes, ReadAndRefuseTheSameFrames) {
    using I = TypeLectureRoute;
    const struct {
        const char* Nom;
        qsizetype Premier;  // body sizes from this one
        qsizetype Tailles;  // so many
        qsizetype AuDela;   // bytes the stream yields past the message, or kBlocInvalide
        bool SommeFausse;
        I::TypeIssue Attendue;
        TypeSuite Suite = TypeSuite::Octets;  // for the others, AuDela counts empty blocks
    } cas[] = {
        {"petites", 0, 48, 0, false, I::Lu},
        // Clear frames across 256 KiB, a whole number of the stream road's
        // blocks: its last block then holds the envelope's padding alone.
        {"autour du seuil", kSeuilRoutes - 130, 40, 0, false, I::Lu},
        {"somme fausse en fin de message, petites", 0, 32, 0, true, I::Malforme},
        {"somme fausse en fin de message, au seuil", kSeuilRoutes - 16, 16, 0, true, I::Malforme},
        // Past the message nothing is inflated, its checksum not checked.
        {"un octet au-delà", 0, 32, 1, false, I::Lu},
        {"un octet au-delà, somme fausse", 0, 32, 1, true, I::Lu},
        {"octets au-delà du message", 0, 32, 100, false, I::Lu},
        {"somme fausse au-delà du message, petites", 0, 32, 100, true, I::Lu},
        {"somme fausse au-delà du message, au seuil", kSeuilRoutes - 16, 16, 100, true, I::Lu},
        {"64 Kio + 1 au-delà", 0, 32, k64KioEtUn, false, I::Lu},
        {"64 Kio + 1 au-delà, somme fausse", 0, 32, k64KioEtUn, true, I::Lu},
        {"64 Kio + 1 au-delà, au seuil", kSeuilRoutes - 16, 16, k64KioEtUn, true, I::Lu},
        {"64 Mio au-delà", 0, 32, k64Mio, false, I::Lu},
        {"64 Mio au-delà, somme fausse", 0, 32, k64Mio, true, I::Lu},
        {"64 Mio au-delà, au seuil", kSeuilRoutes - 16, 16, k64Mio, true, I::Lu},
        {"bloc invalide au-delà", 0, 32, kBlocInvalide, false, I::Lu},
        {"bloc invalide au-delà, au seuil", kSeuilRoutes - 16, 16, kBlocInvalide, false, I::Lu},
        // One rule for the end: a stream whose input ends within what is
        // looked at past the message, before its checksum, is cut; one going
        // on further, whatever it holds, is ignored.
        {"coupé juste après le message", 0, 32, 0, false, I::Malforme, TypeSuite::Coupe},
        {"coupé juste après le message, au seuil", kSeuilRoutes - 16, 16, 0, false, I::Malforme, TypeSuite::Coupe},
        {"blocs vides au-delà, puis la fin", 0, 32, 8, false, I::Lu, TypeSuite::VidesPuisFin},
        {"blocs vides au-delà, puis somme fausse", 0, 32, 8, true, I::Malforme, TypeSuite::VidesPuisFin},
        {"blocs vides au-delà, puis coupé", 0, 32, 8, false, I::Malforme, TypeSuite::VidesPuisCoupe},
        {"mille blocs vides au-delà, puis somme fausse", 0, 32, 1000, true, I::Lu, TypeSuite::VidesPuisFin},
        {"mille blocs vides au-delà, puis coupé", 0, 32, 1000, false, I::Lu, TypeSuite::VidesPuisCoupe},
        {"cent mille blocs vides au-delà, puis bloc invalide", 0, 8, 100000, false, I::Lu,
         TypeSuite::VidesPuisInvalide},
        {"cent mille blocs vides au-delà, au seuil", kSeuilRoutes - 16, 4, 100000, false, I::Lu,
         TypeSuite::VidesPuisInvalide},
        // Inside the message, input past its stored form and the slack is refused.
        {"blocs vides dans le message", 0, 32, 8, false, I::Lu, TypeSuite::VidesDedans},
        {"quatre mille blocs vides dans le message", 0, 32, 4000, false, I::Malforme, TypeSuite::VidesDedans},
        {"quatre mille blocs vides dans le message, au seuil", kSeuilRoutes - 16, 16, 4000, false, I::Malforme,
         TypeSuite::VidesDedans},
    };
    const TypeEntreeFluxDonnees claire;
    TypeEntreeFluxDonnees chiffree;
    chiffree.Format = FT_Chiffre;
    chiffree.SetTexteCle(QString::fromUtf16(kCleEssaiDecodage));
    TChiffreurClientServeur chiffreur(chiffree.TexteCle());
    bool seuilAtteint = false;
    for (const auto& c : cas) {
        for (const TypeEntreeFluxDonnees& reception : {claire, chiffree}) {
            const bool chiffre = reception.Format == FT_Chiffre;
            std::bitset<16> restes;  // of the clear frame's size, modulo 16
            for (qsizetype taille = c.Premier; taille < c.Premier + c.Tailles; ++taille) {
                SCOPED_TRACE(std::string(c.Nom) + (chiffre ? ", chiffrée" : ", claire") + ", corps de " +
                             std::to_string(taille));
                const QByteArray corps = AleatoireRoutes(taille, quint32(taille));
                QByteArray trame = TrameClaireRoutes(corps, c.AuDela, c.SommeFausse, c.Suite);
                restes.set(size_t(trame.size() % 16));
                seuilAtteint |= trame.size() == kSeuilRoutes;
                if (chiffre) {
                    const QByteArray enveloppe = chiffreur.Chiffrer(trame);
                    trame = TeteTrameRoutes(FT_Chiffre, enveloppe.size()) + enveloppe;
                }
                const TypeLectureRoute directe = LireRouteDirecte(trame, reception);
                const TypeLectureRoute flux = LireRouteFlux(trame, reception);
                EXPECT_EQ(NomIssueRoute(directe.Issue), std::string(NomIssueRoute(c.Attendue)));
                EXPECT_EQ(NomIssueRoute(flux.Issue), std::string(NomIssueRoute(c.Attendue)));
                EXPECT_TRUE(flux == directe);
                if (directe.Issue == I::Lu) {
                    EXPECT_EQ(directe.Ident, 7);
                    EXPECT_TRUE(directe.Corps == corps);
                }
            }
            // The sizes met every boundary of the cipher's blocks.
            if (c.Tailles >= 32) {
                EXPECT_TRUE(restes.all()) << c.Nom << " : " << restes.to_string();
            }
        }
    }
    EXPECT_TRUE(seuilAtteint);
}

}  // namespace
