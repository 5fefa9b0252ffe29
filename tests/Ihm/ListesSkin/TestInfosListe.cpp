// The panel's labels, free zone and visibility token.

#include "Ihm/ListesSkin/InfosListe.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"
#include "Ihm/ListesSkin/SaisieEnCoursEssai.h"
#include "Restauration.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

// Checks the label wrapper's width rules and the layout callback given at construction, whose
// calls are counted in dispositions.
TEST(InfosListe, Libelle) {
    QWidget barre;
    QLabel* label = new QLabel(&barre);
    label->resize(50, 15);
    int dispositions = 0;
    TInfosLibelle libelle(*label, [&dispositions] { ++dispositions; });
    const QString texte = QStringLiteral("1 234");
    // Expected widths come from the label's own font advance, so they hold whatever font the
    // platform supplies.
    const int largeurTexte = QFontMetrics(label->font()).horizontalAdvance(texte);

    libelle.SetCaption(texte);
    EXPECT_EQ(libelle.Width(), 50);  // not auto-sized
    libelle.SetWidth(60);
    EXPECT_EQ(libelle.Width(), 60);
    // Only the explicit width change has asked for a layout so far; the caption set with autosize
    // off did not.
    EXPECT_EQ(dispositions, 1);
    libelle.SetAutosize(true);
    EXPECT_EQ(libelle.Width(), largeurTexte);
    libelle.SetWidth(80);  // ignored while auto-sized
    EXPECT_EQ(libelle.Width(), largeurTexte);
    libelle.SetCaption(texte);
    // With autosize on, a caption set anew gives the text advance plus 10 pixels, while switching
    // autosize on gave the bare advance.
    EXPECT_EQ(libelle.Width(), largeurTexte + 10);
    const int avant = dispositions;
    libelle.SetVisible(false);
    EXPECT_FALSE(libelle.Visible());
    EXPECT_EQ(dispositions, avant + 1);
}

TEST(InfosListe, ZoneLibre) {
    QWidget panneau;
    panneau.resize(300, 200);
    auto* zone = new TInfosZoneLibre(&panneau);
    panneau.show();
    // The lower area sits 1 pixel inside the 300-wide panel, so it is 298 wide; the label inside
    // is inset 2 pixels per side, giving 294 by 86.
    const QRect basse(1, 100, 298, 90);
    // Hidden by default, and without caption.
    zone->Actualiser(true, basse);
    EXPECT_FALSE(zone->isVisible());
    zone->SetCaption(QStringLiteral("Aucun utilisateur connecté"));
    zone->SetVisible(true);
    zone->Actualiser(true, basse);
    EXPECT_TRUE(zone->isVisible());
    EXPECT_EQ(zone->geometry(), basse);
    EXPECT_EQ(zone->Label().geometry(), QRect(2, 2, 294, 86));
    // Scrolled list, or too little room: hidden.
    zone->Actualiser(false, basse);
    EXPECT_FALSE(zone->isVisible());
    const int hauteur = QFontMetrics(zone->Font()).boundingRect(zone->Caption()).height();
    // Room threshold traced: with text height h, an area h+3 tall hides the zone and h+4 shows it.
    zone->Actualiser(true, QRect(1, 100, 298, hauteur + 3));
    EXPECT_FALSE(zone->isVisible());
    zone->Actualiser(true, QRect(1, 100, 298, hauteur + 4));
    EXPECT_TRUE(zone->isVisible());
    // A press on it asks a running input to end, validated.
    FinSaisie() = 0;
    SetControleDynamiqueSaisie(CreerRef<TSaisieEnCours>());
    const TRestauration sansSaisie([] {
        SetControleDynamiqueSaisie(nullptr);
        FinSaisie() = 0;
    });
    // The TRestauration above clears the input control and the end flags when the test leaves
    // scope, so later tests start with no input running.
    QTest::mouseClick(&zone->Label(), Qt::LeftButton);
    EXPECT_EQ(FinSaisie(), kFinSaisieDemandee | kFinSaisieValidee | kFinSaisiePerteFocus);
}

TEST(InfosListe, JetonDeVisibilite) {
    QWidget panneau;
    panneau.show();
    {
        // Releasing the token at the block's end shows again the panel hidden inside it.
        const Ref<IRestaurationVisibilite> jeton = CreerRef<TRestaurationVisibilite>(panneau);
        panneau.hide();
    }
    EXPECT_TRUE(panneau.isVisible());
    // The panel gone first: the release does nothing.
    auto* parti = new QWidget;
    const Ref<IRestaurationVisibilite> jeton = CreerRef<TRestaurationVisibilite>(*parti);
    // The widget is deleted before the token is released; the test only requires that the release
    // at scope end does not fail.
    delete parti;
}
