// The skin file and the language module that the artwork generator builds,
// as the relay's skin manager reads them.

#include "RelaisIhm/SkinsProduit/ImplGestionSkinRazide.h"

#include "Cadre/Traduction/ChangementDeLangue.h"
#include "BoitesEnregistrees.h"
#include "Objets/Outils/RepertoireApplication.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The folder comes from a build definition, and the trailing "/" lets file names be appended
// directly.
const QString kDossierModule = QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE "/");

}  // namespace

TEST(SkinGenere, ElementsDuFichierDeSkin) {
    TDonneesSkin skin;
    // The artwork generator's skin file is read straight from the module folder, without any
    // manager.
    skin.ChargerFichierSkin(kDossierModule + QStringLiteral("ZEBSkin2011.skn"));
    for (const char* nom : {"button", "vscrollbar", "hscrollbar", "gauge", "puce", "tab", "tabsheet"}) {
        SCOPED_TRACE(nom);
        const TElementSkin* element = skin.Element(QString::fromLatin1(nom));
        ASSERT_NE(element, nullptr);
        // Each element's picture index names a picture with the same name as the element.
        EXPECT_EQ(skin.NomsImages().value(element->Image), QString::fromLatin1(nom));
    }
    const TElementSkin* onglet = skin.Element(QStringLiteral("tab"));
    EXPECT_TRUE(onglet->Police.has_value());
    EXPECT_FALSE(onglet->Couleurs.isEmpty());
}

// Every named picture of the relay's two skin data is found in the module.
TEST(SkinGenere, ImagesNommeesDuModule) {
    TChangementDeLangue::ModuleDuProgramme();
    // Attaching fr.rcc to every module is what lets the manager find the generated pictures.
    TModuleDeRessources module(kDossierModule + QStringLiteral("fr.rcc"), nullptr);
    module.AttacherATousLesModules();
    const QString fichier = QStringLiteral("SkinGenere.skn");
    // Any older copy is removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(RepertoireApplication() + fichier);
    ASSERT_TRUE(QFile::copy(kDossierModule + QStringLiteral("ZEBSkin2011.skn"), RepertoireApplication() + fichier));
    // The recorder exists before the manager is built, so any box the manager asks for is recorded
    // and then found by the final check.
    const TBoitesEnregistrees boites;
    {
        // The inner block destroys the manager before its file is removed.
        const Ref<TGestionSkinRazide> gestion = CreerRef<TGestionSkinRazide>(fichier, nullptr);
        for (qint32 numero : {0, 1}) {
            EXPECT_TRUE(gestion->GetSkinData(numero)->SkinCharge());
            for (const auto& [nom, image] : gestion->GetSkinData(numero)->ImagesNommees())
                EXPECT_NE(image.Image().size(), QSize(2, 2)) << nom.toStdString();
        }
    }
    QFile::remove(RepertoireApplication() + fichier);
    EXPECT_TRUE(boites.Boites().isEmpty());
}
