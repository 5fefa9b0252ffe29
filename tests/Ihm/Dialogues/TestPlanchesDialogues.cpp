// Golden sheets of dialogs and message boxes, built as the gallery builds
// them; the message boxes' pictures whole in their band.

#include "HarnaisIhm/References.h"
#include "Ihm/Bandeaux/PanelTitre.h"
#include "Ihm/BoitesMessage/Message.h"

#include "galerie/Planche.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

TEST(PlanchesDialogues, ConformesAuxReferences) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    for (const TypePlanche& type : PlanchesDialogues()) {
        const std::unique_ptr<QWidget> planche = type.Construire(environnement.Contexte());
        planche->adjustSize();
        EXPECT_TRUE(ComparerAReference(Capturer(*planche), QStringLiteral("Dialogues/") + type.Nom,
                                       TComparaison::Tolerante))
            << type.Nom.toStdString();
    }
}

// Each kind's picture from the language module shows whole in the band's
// 18 × 18 picture control.
TEST(PlanchesDialogues, ImagesDesMessagesEntieres) {
    const TEnvironnementPlanches environnement(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE));
    THvInformation information;
    THvConfirmation confirmation;
    THvMrFiche fiche(nullptr, QStringLiteral("Aide"));
    for (THvCustomMessage* boite : std::initializer_list<THvCustomMessage*>{&information, &confirmation, &fiche}) {
        SCOPED_TRACE(boite->Caption().toStdString());
        const QLabel* controle = boite->BandeauTitre()->ControleImage();
        ASSERT_NE(controle, nullptr);
        EXPECT_EQ(controle->size(), QSize(THvCustomPanelTitre::kCoteBouton, THvCustomPanelTitre::kCoteBouton));
        const QPixmap image = controle->pixmap();
        ASSERT_FALSE(image.isNull());
        EXPECT_LE(image.width(), controle->width());
        EXPECT_LE(image.height(), controle->height());
    }
}
