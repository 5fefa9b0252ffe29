// The direct road and the stream road on the same frames: sizes across every
// 16-byte boundary of the clear frame, small and around the stream
// threshold, in clear and enciphered (a clear frame of a multiple of 16
// bytes ends its envelope in a block of padding alone), streams going on
// past the message (by a byte, 100 bytes, 64 KiB + 1 and 64 MiB, or into a
// block that does not read), and the zlib checksum wrong at the message's
// end or past it. Both roads read the
// same frames to the same message and refuse the same ones.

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

QByteArray AleatoireRoutes(qsizetype taille, quint32 graine) {
    QByteArray octets(taille, Qt::Uninitialized);
    for (qsizetype i = 0; i < taille; ++i) {
        graine = graine * 1103515245u + 12345u;
        octets[i] = char(graine >> 24);
    }
    return octets;
}

// The clear frame of the order carrying `corps`, whose stream inflates to
// the message and `auDela` bytes more (random bytes deflated along; zeros
// past a mebibyte, deflated apart once) or goes on with kBlocInvalide, its
// last byte (its checksum's) altered or not.
QByteArray TrameClaireRoutes(const QByteArray& corps, qsizetype auDela, bool sommeFausse) {
    TypeEnteteMessage entete;
    entete.OrdreID = kOrdreDeuxRoutes;
    entete.Destination = {7, GE_Unique};
    entete.TailleCorps = quint32(corps.size());
    QByteArray message(kTailleEnteteMessage, '\0');
    EcrireEnregistrement(DispositionDe<TypeEnteteMessage>(), &entete, message.data(), kTailleEnteteMessage);
    // Its last block final, of type 3: refused by any inflater reading it.
    const QByteArray blocInvalide = QByteArray::fromHex("07000000");
    QByteArray flux = auDela == kBlocInvalide ? CompresserOuvert(message + corps) + blocInvalide
                      : auDela > (1 << 20)    ? CompresserSuiviDeZeros(message + corps, auDela)
                                              : Compresser(message + corps + AleatoireRoutes(auDela, 99));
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
                QByteArray trame = TrameClaireRoutes(corps, c.AuDela, c.SommeFausse);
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
