/*
 * Checks that TDonneesSkin loads a skin file into images, image names and elements, and registers
 * the file's resources under a root of its own beneath ":/skin". Each loaded instance holds one
 * root, and Vider or destruction removes it, so two instances loading the same file show two roots
 * until both are gone. A file that cannot be loaded raises ESkinInvalide naming the path, and the
 * skin already held stays loaded.
 */
#include "Plateforme/Skin/DonneesSkin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Path of the sample skin, supplied to the build through ORVO_SKIN_ESSAI.
const QString kSkinEssai = QStringLiteral(ORVO_SKIN_ESSAI);

// The registered roots under ":/skin"; each loaded instance adds one entry.
QStringList RacinesSkin() { return QDir(QStringLiteral(":/skin")).entryList(); }

}  // namespace

TEST(DonneesSkin, ChargeLesImagesLeursNomsEtLesElements) {
    TDonneesSkin skin;
    EXPECT_FALSE(skin.SkinCharge());
    skin.ChargerFichierSkin(kSkinEssai);
    ASSERT_TRUE(skin.SkinCharge());
    // Image names come in file order, and that order gives the indexes elements use (gauge refers
    // to image 1).
    EXPECT_EQ(skin.NomsImages(), QStringList({"button", "gauge"}));
    ASSERT_EQ(skin.Images().size(), 2);
    const QImage& bouton = skin.Images().at(0);
    EXPECT_EQ(bouton.size(), QSize(80, 20));
    EXPECT_EQ(bouton.format(), QImage::Format_RGB32);
    EXPECT_EQ(bouton.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(bouton.pixel(25, 5), qRgb(0xa0, 0xa0, 0x20));
    const TElementSkin* element = skin.Element(QStringLiteral("button"));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Zone(QStringLiteral("desactive")), QRect(60, 0, 20, 20));
    EXPECT_EQ(element->Couleurs.value(QStringLiteral("actif")), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(skin.Element(QStringLiteral("gauge"))->Image, 1);
    // An unknown element name gives nullptr rather than raising.
    EXPECT_EQ(skin.Element(QStringLiteral("tab")), nullptr);
}

// Two skin data hold the file at once under roots of their own; the file is
// unregistered with the last of them.
TEST(DonneesSkin, RacinesPropresEtDesenregistrement) {
    {
        TDonneesSkin a;
        TDonneesSkin b;
        a.ChargerFichierSkin(kSkinEssai);
        b.ChargerFichierSkin(kSkinEssai);
        EXPECT_EQ(RacinesSkin().size(), 2);
        // Vider drops the images and the loaded flag and removes only a's root, so b's stays
        // registered.
        a.Vider();
        EXPECT_FALSE(a.SkinCharge());
        EXPECT_TRUE(a.Images().isEmpty());
        EXPECT_EQ(RacinesSkin().size(), 1);
    }
    EXPECT_TRUE(RacinesSkin().isEmpty());
}

// A file that cannot be loaded raises with its name, and the skin held stays.
TEST(DonneesSkin, FichierRefuseLaisseLeSkinEnPlace) {
    // A missing file and a file whose bytes are not a resource are each tried on top of a loaded
    // skin.
    QTemporaryDir dossier;
    const QString texte = dossier.filePath(QStringLiteral("texte.skn"));
    QFile f(texte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une ressource");
    f.close();
    TDonneesSkin skin;
    skin.ChargerFichierSkin(kSkinEssai);
    for (const QString& chemin : {dossier.filePath(QStringLiteral("absent.skn")), texte}) {
        SCOPED_TRACE(chemin.toStdString());
        try {
            skin.ChargerFichierSkin(chemin);
            ADD_FAILURE() << "accepté";
        } catch (const ESkinInvalide& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Le fichier de skin « ") + chemin + QStringLiteral(" » est refusé")));
        }
        // After each refusal the previous two images and its single root are still there.
        EXPECT_EQ(skin.Images().size(), 2);
        EXPECT_EQ(RacinesSkin().size(), 1);
    }
}
