// The check-box group box: its check box in the top strip, clicked there,
// and a check box taller than the font's line pushing the client area down.

#include "Ihm/Groupes/CheckBoxGroupBox.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

TEST(CheckBoxGroupBox, LaCaseDuBandeauBasculeEtPrevient) {
    THvCustomCheckBoxGroupBox boite;
    boite.resize(200, 100);
    boite.SetCaption(QStringLiteral("Filtrer <b>"));
    int clics = 0;
    boite.SetOnCBClick([&](QWidget*) { ++clics; });
    THvCustomCheckBox& caseACocher = boite.CaseACocher();
    EXPECT_EQ(caseACocher.pos(), QPoint(0, 0));
    EXPECT_FALSE(caseACocher.TabStop());
    QTest::mouseClick(&caseACocher, Qt::LeftButton, {}, QPoint(5, caseACocher.height() / 2));
    EXPECT_TRUE(boite.CBChecked());
    EXPECT_EQ(clics, 1);
    boite.SetCBChecked(false);
    EXPECT_EQ(boite.CBState(), TCheckBoxState::cbUnchecked);
    EXPECT_EQ(boite.Caption(), QStringLiteral("Filtrer <b>"));
}

TEST(CheckBoxGroupBox, UneCasePlusHauteQueLaLigneRepousseLaZoneClient) {
    THvCustomCheckBoxGroupBox boite;
    boite.resize(200, 100);
    boite.show();
    const int h = QFontMetrics(boite.font()).height();
    boite.CaseACocher().setFont(QFont(QStringLiteral("Arial"), 20));
    boite.SetCaption(QStringLiteral("Grande"));
    const int hauteurCase = boite.CaseACocher().height();
    ASSERT_GT(hauteurCase, h);
    EXPECT_EQ(boite.contentsMargins().top(), 10 + hauteurCase);
    // RTL: the check box sits at the right end.
    boite.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(boite.CaseACocher().geometry().right(), 199);
}
