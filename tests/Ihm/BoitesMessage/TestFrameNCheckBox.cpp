// The check-box content of message boxes: the vertical layout and its
// scroll bar, the width rule, the list of controls added by name and what
// unknown names give, and the box following the frame's size.

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/ControlesSkin/SkinScrollBar.h"
#include "Ihm/BoitesMessage/BoitesNCheckBox.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using T = TFrameNCheckBox;

// Forty lines joined by CRLF, tall enough to pass the default maximum height of 418, so the scroll
// bar appears.
QString TexteLong() {
    QStringList lignes;
    for (int i = 0; i < 40; ++i) lignes << QStringLiteral("Ligne %1 d'un message bien trop long").arg(i);
    return lignes.join(QStringLiteral("\r\n"));
}

// Default frame: 418 wide, with a minimum height of 118; the message sits 15 in from the left and
// is 30 narrower than the frame, leaving 15 on each side.
TEST(CadreNCheckBox, UnSeulMessage) {
    TFrameNCheckBox cadre;
    cadre.SetTexte(T::TexteMessage, QStringLiteral("Bonjour"));
    const QLabel* message = cadre.Libelle(T::TexteMessage);
    EXPECT_FALSE(message->isHidden());
    EXPECT_EQ(message->pos(), QPoint(15, 0));
    EXPECT_TRUE(cadre.Libelle(T::TitreMessage)->isHidden());
    EXPECT_TRUE(cadre.BarreDefilement()->isHidden());
    EXPECT_EQ(cadre.size(), QSize(418, 118));
    EXPECT_EQ(message->width(), 418 - 30);
    // Texts are shown as they are, never as markup.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
}

// Long text: the frame stops at 418 high, the bar takes its place, and scrolling moves the message
// panel by the bar's position.
TEST(CadreNCheckBox, MessageTropLongBarreDeDefilement) {
    TFrameNCheckBox cadre;
    cadre.SetTexte(T::TitreMessage, QStringLiteral("Titre"));
    cadre.SetTexte(T::TexteMessage, TexteLong());
    const THvbsSkinScrollBar* barre = cadre.BarreDefilement();
    ASSERT_FALSE(barre->isHidden());
    EXPECT_EQ(cadre.height(), 418);
    // The labels narrow by the bar's width and 2.
    EXPECT_EQ(cadre.Libelle(T::TexteMessage)->width(), 418 - 30 - 21);
    const int contenu = cadre.PanneauMessages()->height();
    EXPECT_GT(contenu, 418);
    EXPECT_EQ(barre->Min(), 0);
    // The range covers exactly the hidden part: content height minus the 418 that stay visible.
    EXPECT_EQ(barre->Max(), contenu - 418);
    EXPECT_EQ(barre->geometry(), QRect(418 - 18, 0, 19, 418));
    // The messages follow the bar.
    const_cast<THvbsSkinScrollBar*>(barre)->SetPosition(40);
    EXPECT_EQ(cadre.PanneauMessages()->y(), -40);

    // Short again: the bar goes and the labels widen back.
    cadre.SetTexte(T::TexteMessage, QStringLiteral("Court"));
    EXPECT_TRUE(barre->isHidden());
    EXPECT_EQ(cadre.Libelle(T::TexteMessage)->width(), 418 - 30);
    EXPECT_EQ(cadre.height(), 118);
}

// Title on top at y 0 and in bold; message 15 below it and not bold; the optional controls panel
// and the bottom check box follow.
TEST(CadreNCheckBox, DispositionVerticale) {
    TFrameNCheckBox cadre;
    cadre.SetTexte(T::TitreMessage, QStringLiteral("Titre"));
    cadre.SetTexte(T::TexteMessage, QStringLiteral("Message"));
    cadre.SetTexte(T::TexteCheckBoxBas, QStringLiteral("Ne plus afficher"));
    const QLabel* titre = cadre.Libelle(T::TitreMessage);
    const QLabel* message = cadre.Libelle(T::TexteMessage);
    EXPECT_EQ(titre->y(), 0);
    EXPECT_EQ(message->y(), titre->height() + 15);
    EXPECT_TRUE(titre->font().bold());
    EXPECT_FALSE(message->font().bold());
    // The bottom check box sits at the bottom of the minimum height.
    const THvSkinCheckBox* bas = cadre.CheckBoxBas();
    EXPECT_EQ(bas->x(), 7);
    // For example, if the message ends at 40, the box sits at the greater of 55 and 118 minus its
    // own height minus 4, so with little text it stays pinned near the bottom.
    EXPECT_EQ(bas->y(), std::max(message->y() + message->height() + 15, 118 - bas->height() - 4));

    cadre.AjouterUneCheckBox(QStringLiteral("Option"), 0, {}, -1, false, {});
    const QWidget* panneau = cadre.PanneauCheckBox();
    EXPECT_FALSE(panneau->isHidden());
    // The panel starts at x 30, and at y 15 below the message less 7.
    EXPECT_EQ(panneau->pos(), QPoint(30, message->y() + message->height() + 15 - 7));
    EXPECT_EQ(bas->y(), std::max(panneau->y() + panneau->height() + 5, 118 - bas->height() - 4));
}

TEST(CadreNCheckBox, ListeDeControlesNommes) {
    TFrameNCheckBox cadre;
    EXPECT_EQ(cadre.GetNom(1), QString());
    EXPECT_EQ(cadre.GetNbCheckBox(), 0);

    int clics = 0;
    // Arguments as used here: caption, level, name, position, initial check state and click
    // handler; checked from the start, with -1 appending it.
    cadre.AjouterUneCheckBox(QStringLiteral("Premier"), 0, QStringLiteral("un"), -1, true,
                             [&](QWidget*) { ++clics; });
    cadre.AjouterUneCheckBox(QStringLiteral("Indenté"), 2, {}, -1, false, {});
    cadre.AjouterUnRadioButton(QStringLiteral("Radio"), 0, QStringLiteral("r"), 0, false, {});
    cadre.AjouterUnBouton(QStringLiteral("Action"), {}, -1, {});
    // Position 0 inserts first, -1 appends; buttons count too; an empty
    // name takes the caption.
    EXPECT_EQ(cadre.GetNbCheckBox(), 4);
    // GetNom counts from 1; both GetNom(1) on the empty frame and GetNom(5) past the end give an
    // empty string.
    const QStringList noms{cadre.GetNom(1), cadre.GetNom(2), cadre.GetNom(3), cadre.GetNom(4)};
    EXPECT_EQ(noms, (QStringList{QStringLiteral("r"), QStringLiteral("un"), QStringLiteral("Indenté"),
                                 QStringLiteral("Action")}));
    EXPECT_EQ(cadre.GetNom(5), QString());

    // Level 2: 16 pixels in, 16 narrower.
    const QWidget* premier = cadre.Controle(QStringLiteral("un"));
    const QWidget* indente = cadre.Controle(QStringLiteral("Indenté"));
    EXPECT_EQ(indente->x(), 16);
    EXPECT_EQ(indente->width(), premier->width() - 16);
    // The panel starts at x 30, and its 373 width ends 15 short of the 418 frame.
    EXPECT_EQ(cadre.PanneauCheckBox()->width(), 418 - 45);
    // Stacked in list order, 4 pixels apart.
    const QWidget* radio = cadre.Controle(QStringLiteral("R"));
    EXPECT_EQ(radio->y(), 0);
    EXPECT_EQ(premier->y(), radio->height() + 4);

    EXPECT_TRUE(cadre.GetChecked(QStringLiteral("UN")));
    // Going from checked to unchecked by code fires the handler once, just as a click would.
    cadre.SetChecked(QStringLiteral("un"), false);
    EXPECT_FALSE(cadre.GetChecked(QStringLiteral("un")));
    // Checking it by hand is a change as a click is.
    EXPECT_EQ(clics, 1);
    cadre.SetGroupe(QStringLiteral("r"), 3);
    EXPECT_EQ(cadre.GetGroupe(QStringLiteral("r")), 3);
    EXPECT_EQ(cadre.GetGroupe(QStringLiteral("un")), 0);
    // The cast reaches Click so that a user click can be simulated on the check box.
    dynamic_cast<THvCustomCBRB*>(cadre.Controle(QStringLiteral("un")))->Click();
    EXPECT_EQ(clics, 2);
    int autres = 0;
    // SetOnClick replaces the handler: the next click reaches only the new one, so clics stays at
    // 2.
    cadre.SetOnClick(QStringLiteral("un"), [&](QWidget*) { ++autres; });
    dynamic_cast<THvCustomCBRB*>(cadre.Controle(QStringLiteral("un")))->Click();
    EXPECT_EQ(clics, 2);
    EXPECT_EQ(autres, 1);
    cadre.SetEnabled(QStringLiteral("Action"), false);
    EXPECT_FALSE(cadre.GetEnabled(QStringLiteral("Action")));
    // A button is neither checked nor given a click handler by name.
    cadre.SetChecked(QStringLiteral("Action"), true);
    EXPECT_FALSE(cadre.GetChecked(QStringLiteral("Action")));
    EXPECT_FALSE(cadre.GetOnClick(QStringLiteral("Action")));

    // Unknown names: nothing, and nothing changes.
    EXPECT_FALSE(cadre.GetChecked(QStringLiteral("inconnu")));
    EXPECT_FALSE(cadre.GetEnabled(QStringLiteral("inconnu")));
    EXPECT_EQ(cadre.GetGroupe(QStringLiteral("inconnu")), 0);
    EXPECT_FALSE(cadre.GetOnClick(QStringLiteral("inconnu")));
    cadre.SetChecked(QStringLiteral("inconnu"), true);
    cadre.Supprimer(QStringLiteral("inconnu"));
    EXPECT_EQ(cadre.GetNbCheckBox(), 4);

    // Removing by name, case aside; the emptied panel hides.
    for (const QString& nom : {QStringLiteral("R"), QStringLiteral("UN"), QStringLiteral("indenté"),
                               QStringLiteral("action")})
        cadre.Supprimer(nom);
    EXPECT_EQ(cadre.GetNbCheckBox(), 0);
    EXPECT_TRUE(cadre.PanneauCheckBox()->isHidden());
}

// A width of 300 leaves the label 270, and a minimum height of 50 replaces 118; a maximum of 60
// caps the long text and brings back the bar.
TEST(CadreNCheckBox, LargeurEtHauteursReglables) {
    TFrameNCheckBox cadre;
    cadre.SetLargeur(300);
    cadre.SetHauteurMin(50);
    cadre.SetTexte(T::TexteMessage, QStringLiteral("Bonjour"));
    EXPECT_EQ(cadre.size(), QSize(300, 50));
    EXPECT_EQ(cadre.Libelle(T::TexteMessage)->width(), 270);
    cadre.SetHauteurMax(60);
    cadre.SetTexte(T::TexteMessage, TexteLong());
    EXPECT_EQ(cadre.height(), 60);
    EXPECT_FALSE(cadre.BarreDefilement()->isHidden());
}

// The box's client area matches the frame's size: 418 by 118 by default, 418 high with the long
// text, and 500 wide after SetLargeur.
TEST(BoitesNCheckBox, LaBoiteSuitLeCadre) {
    THvConfirmationNCheckBox boite;
    ASSERT_NE(boite.NCheckBox(), nullptr);
    EXPECT_EQ(boite.ClientWidth(), 418);
    EXPECT_EQ(boite.ClientHeight(), 118);
    boite.SetTexteMessage(TexteLong());
    EXPECT_EQ(boite.ClientHeight(), 418);
    EXPECT_EQ(boite.Texte(T::TexteMessage), TexteLong());
    boite.SetLargeur(500);
    EXPECT_EQ(boite.ClientWidth(), 500);

    // Titles and buttons of the four kinds.
    EXPECT_EQ(boite.Caption(), QStringLiteral("Confirmation"));
    EXPECT_EQ(boite.Boutons(), (THvBDBoutons{HvBYes, HvBNo}));
    THvInformationNCheckBox information;
    EXPECT_EQ(information.Caption(), QStringLiteral("Information"));
    // The information kind shows no close button in its title bar, while the fiche below does.
    EXPECT_FALSE(information.BoutonFermerTitre());
    EXPECT_EQ(information.Boutons(), THvBDBoutons{HvBFermer});
    THvMrFicheNCheckBox fiche(nullptr, QStringLiteral("Aide"));
    EXPECT_TRUE(fiche.BoutonFermerTitre());
    EXPECT_EQ(fiche.Caption(), QStringLiteral("Aide"));
    // The plain dialog takes its buttons and caption from its arguments and keeps the default
    // width of 418.
    THvSkinBoiteDeDialogueNCheckBox simple(nullptr, {HvBOK, HvBCancel}, QStringLiteral("Titre"));
    EXPECT_EQ(simple.Caption(), QStringLiteral("Titre"));
    EXPECT_EQ(simple.ClientWidth(), 418);
}

}  // namespace
