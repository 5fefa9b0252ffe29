// Sized runs read where they lie in the received stream, the stream over
// the borrowed bytes, and the formatter over received bytes.

#include "Donnees/NetFormat/FluxEmprunte.h"
#include "Objets/OutilsFlux.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Lire(TStream& flux) {
    QByteArray octets(flux.Size() - flux.Position(), Qt::Uninitialized);
    flux.ReadBuffer(octets.data(), octets.size());
    return octets;
}

TEST(FluxEmprunte, UneSuiteTailleeEntiereSeLitSurPlaceLesAutresRestentAuFormatter) {
    const struct {
        const char* Nom;
        QByteArray Contenu;
        const char* Attendu;  // nullptr: not read in place, nothing moved
    } cas[] = {
        {"entiere", Entier32(3) + "abc" + "suite", "abc"},
        {"vide", Entier32(0) + "suite", ""},
        {"taille_negative", Entier32(-1) + "suite", nullptr},
        {"coupee", Entier32(10) + "abc", nullptr},
        {"taille_coupee", Hexa("0300"), nullptr},
        {"rien", QByteArray(), nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Possede<TBinaryFormatter> formatter = NouveauFormatter(c.Contenu);
        Possede<TFluxEmprunte> flux = LireFluxEnPlace(*formatter);
        if (!c.Attendu) {
            EXPECT_EQ(flux, nullptr);
            EXPECT_EQ(formatter->GetStream()->Position(), 0);
            continue;
        }
        ASSERT_NE(flux, nullptr);
        EXPECT_EQ(Lire(*flux), QByteArray(c.Attendu));
        EXPECT_EQ(Lire(*formatter->GetStream()), QByteArray("suite"));
    }
}

TEST(FluxEmprunte, UnFluxQuiNeGardePasSesOctetsEnMemoireNeSeLitPasSurPlace) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    TFileStream fichier(dossier.filePath(QStringLiteral("flux")), fmCreate);
    const QByteArray contenu = Entier32(3) + "abc";
    fichier.WriteBuffer(contenu.constData(), contenu.size());
    fichier.SetPosition(0);
    Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception, fichier));
    EXPECT_EQ(LireFluxEnPlace(*formatter), nullptr);
    EXPECT_EQ(fichier.Position(), 0);
}

TEST(FluxEmprunte, SeLitEtSePositionneSansJamaisSEcrire) {
    const QByteArray octets("abcdef");
    TFluxEmprunte flux(octets.constData(), octets.size());
    char tampon[8] = {};
    EXPECT_EQ(flux.Read(tampon, 4), 4);
    EXPECT_EQ(QByteArray(tampon, 4), "abcd");
    EXPECT_EQ(flux.Read(tampon, 8), 2);  // short at the end
    EXPECT_EQ(flux.Read(tampon, 8), 0);
    EXPECT_EQ(flux.Seek(-3, soEnd), 3);
    const char* enPlace = flux.LireEnPlace(2);
    ASSERT_NE(enPlace, nullptr);
    EXPECT_EQ(QByteArray(enPlace, 2), "de");
    EXPECT_EQ(flux.LireEnPlace(2), nullptr);  // one byte left
    EXPECT_EQ(flux.Position(), 5);
    EXPECT_THROW(flux.Seek(-6, soCurrent), EStreamError);

    flux.SetPosition(0);
    EXPECT_EQ(flux.Write("zz", 2), 0);
    EXPECT_THROW(flux.WriteBuffer("zz", 2), EWriteError);
    EXPECT_THROW(flux.SetSize(2), EWriteError);
    EXPECT_EQ(octets, "abcdef");
    EXPECT_EQ(flux.Size(), 6);
}

// Large received bytes are read where they lie (a change to them shows),
// small ones from a copy; both read the same values and let a sized run be
// read in place.
TEST(FluxEmprunte, LeFormatterSurDesOctetsRecusNeCopieQueLesPetits) {
    for (const qsizetype taille : {qsizetype(5), qsizetype(200'000)}) {
        SCOPED_TRACE(taille);
        QByteArray octets = Entier32(qint32(taille)) + QByteArray(taille, 'x') + Entier32(7);
        const Possede<TBinaryFormatter> formatter = FormatterSurOctetsRecus(octets);
        const bool enPlace = taille >= 64 * 1024;
        EXPECT_EQ(dynamic_cast<TMemoryStream*>(formatter->GetStream()) == nullptr, enPlace);
        octets[4] = 'y';  // the bytes stay unchanged only for a copy
        Possede<TFluxEmprunte> suite = LireFluxEnPlace(*formatter);
        ASSERT_NE(suite, nullptr);
        EXPECT_EQ(Lire(*suite), QByteArray(enPlace ? "y" : "x") + QByteArray(taille - 1, 'x'));
        qint32 fin = 0;
        formatter->ReadInteger(fin);
        EXPECT_EQ(fin, 7);
    }
}

}  // namespace
