// The named cursors, loaded from a small module built for the tests
// (module/curseurs.qrc): two good cursors, four refused, the others missing.

#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Cadre/Traduction/ModuleDeRessources.h"
#include "Ihm/CurseursSouris/CurseursNommes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSet>

TEST(CurseursNommes, TableDesNomsEtNumeros) {
    QSet<QString> noms;
    for (int i = 0; i < kNombreCurseursNommes; ++i) {
        EXPECT_EQ(kCurseursNommes[i].Numero, i + 1);
        noms << QString::fromLatin1(kCurseursNommes[i].Nom).toUpper();
    }
    EXPECT_EQ(noms.size(), kNombreCurseursNommes);
    EXPECT_STREQ(kCurseursNommes[32].Nom, "CurseurCtrl+Clic");
    EXPECT_STREQ(kCurseursNommes[23].Nom, "CurseurCliclong");
}

TEST(CurseursNommes, ChargesDuModuleParNumero) {
    TModuleDeRessources module(QStringLiteral(ORVO_MODULE_CURSEURS_ESSAI), nullptr);
    const TypeHandleModule handle = module.Handle(false);
    ASSERT_NE(handle, 0u);

    const TBilanCurseurs bilan = ChargerCurseursNommes(handle);
    EXPECT_EQ(bilan.Refuses, QStringList({QStringLiteral("CurseurClicDroit"), QStringLiteral("CurseurAbsence"),
                                          QStringLiteral("CurseurRetard"), QStringLiteral("CurseurSensInterdit")}));
    EXPECT_EQ(bilan.Manquants.size(), kNombreCurseursNommes - 6);
    EXPECT_TRUE(bilan.Manquants.contains(QStringLiteral("CurseurDeplacerIci")));

    const QCursor doubleClic = Curseur(1);
    EXPECT_EQ(doubleClic.shape(), Qt::BitmapCursor);
    EXPECT_EQ(doubleClic.hotSpot(), QPoint(3, 5));
    const QImage image = doubleClic.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(8, 8));
    EXPECT_EQ(image.pixel(3, 0), 0xFF000000u);  // the cross
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);     // magenta is transparent

    EXPECT_EQ(Curseur(33).hotSpot(), QPoint(0, 0));  // "+" in a resource name
    for (int refuse : {2, 12, 13, 15, 35}) EXPECT_EQ(Curseur(refuse).shape(), Qt::ArrowCursor) << refuse;
    EXPECT_EQ(Curseur(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(Curseur(99).shape(), Qt::ArrowCursor);

    // A module without cursors puts every number back on the default one.
    ChargerCurseursNommes(kModuleProgramme);
    EXPECT_EQ(Curseur(1).shape(), Qt::ArrowCursor);
}

TEST(CurseursNommes, RienSansModuleDeLangue) {
    // The tests' program folder holds no language module: the start is refused
    // before any cursor is looked for.
    EXPECT_THROW(InitialiserCurseursNommes(), EInstallationIncorrecte);
    EXPECT_EQ(Curseur(1).shape(), Qt::ArrowCursor);
}
