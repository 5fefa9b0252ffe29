// Labels: the text kept inside its margins and always plain; bullet titles:
// the default bullet, the automatic height, the rule and its room, right to
// left, skin data.

#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Etiquettes/PuceTitre.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace {

// The columns holding a pixel of the colour, in a band of rows.
QList<int> Colonnes(const QImage& image, TColor couleur, int haut, int bas) {
    QList<int> colonnes;
    for (int x = 0; x < image.width(); ++x)
        for (int y = haut; y <= bas; ++y)
            if (image.pixelColor(x, y) == CouleurQt(couleur)) {
                colonnes << x;
                break;
            }
    return colonnes;
}

bool AUnPixelSombre(const QImage& image, const QRect& zone) {
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

}  // namespace

TEST(Label, TexteDansLesMarges) {
    THvLabel label;
    label.resize(60, 20);
    label.setText(QStringLiteral("Texte assez long pour déborder"));
    const struct {
        int haut, gauche, bas, droite;
        QRect zone;
    } cas[] = {
        {0, 0, 0, 0, QRect(0, 0, 60, 20)},
        {2, 5, 3, 7, QRect(5, 2, 48, 15)},
        {-4, -4, 0, 0, QRect(0, 0, 60, 20)},  // never beyond the client area
        {0, 40, 0, 30, QRect()},               // wider than the client area: no room
    };
    for (const auto& c : cas) {
        label.Marges().SetTop(c.haut);
        label.Marges().SetLeft(c.gauche);
        label.Marges().SetBottom(c.bas);
        label.Marges().SetRight(c.droite);
        EXPECT_EQ(label.ZoneTexte(), c.zone) << c.gauche << " " << c.droite;
    }
    EXPECT_EQ(label.Marges().Valeur(1), 40);
    label.Marges().SetValeur(3, 30);
    EXPECT_EQ(label.Marges().Right(), 30);
    // No room: nothing is drawn.
    EXPECT_FALSE(AUnPixelSombre(Capturer(label), label.rect()));

    // Margins 5 left and right: nothing drawn outside them.
    label.Marges().SetLeft(5);
    label.Marges().SetRight(5);
    const QImage image = Capturer(label);
    EXPECT_TRUE(AUnPixelSombre(image, QRect(5, 0, 50, 20)));
    EXPECT_FALSE(AUnPixelSombre(image, QRect(0, 0, 5, 20)));
    EXPECT_FALSE(AUnPixelSombre(image, QRect(55, 0, 5, 20)));
}

TEST(Label, TexteToujoursBrut) {
    THvLabel label;
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_FALSE(label.ShowAccelChar());
    label.SetAutoSize(true);
    label.SetCaption(QStringLiteral("<b>Serveur</b> & co"));
    // The markup is text: the label is as wide as all of it.
    EXPECT_EQ(label.width(), label.sizeHint().width());
    EXPECT_GE(label.width(), QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("<b>Serveur</b> & co")));
}

TEST(PuceTitre, PuceParDefautEtHauteurAutomatique) {
    // No picture, no skin element: an 8 x 8 round bullet in grey.
    THvSkinPuceTitre titre;
    titre.resize(150, 10);
    titre.SetCaption(QStringLiteral("Connexion"));
    EXPECT_EQ(titre.LargeurPuce(), 8);
    EXPECT_EQ(titre.HauteurPuce(), 8);
    const QImage puce = titre.GraphiquePuce();
    ASSERT_EQ(puce.size(), QSize(8, 8));
    const TColor gris = JeuxCouleursPredefinis()[kJeuSouris].CouleurMoyen1;
    EXPECT_EQ(puce.pixelColor(3, 3), CouleurQt(gris));
    EXPECT_EQ(puce.pixelColor(0, 0).alpha(), 0);  // round: its corners transparent
    const int ligne = QFontMetrics(titre.font()).height();
    EXPECT_EQ(titre.height(), std::max(8, ligne) + 3);

    // A 16-pixel bullet over a smaller line: 19 high.
    THvPuceTitre grand;
    ASSERT_LT(QFontMetrics(grand.font()).height(), 16);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    grand.SetPicture(image);
    EXPECT_EQ(grand.height(), 19);
    grand.SetVertAutoSize(false);
    grand.resize(100, 40);
    EXPECT_EQ(grand.height(), 40);
}

TEST(PuceTitre, TraitApresLeLibelle) {
    THvPuceTitre titre;
    titre.SetColor(0x00FFFFFF);
    titre.SetCouleurTrait(0x000000FF);
    titre.SetLargeurTrait(2);
    titre.resize(200, 20);
    titre.SetCaption(QStringLiteral("Titre"));
    const int h = titre.height();
    const int fin = 6 + QFontMetrics(titre.font()).horizontalAdvance(QStringLiteral("Titre"));
    QImage image = Capturer(titre);
    QList<int> trait = Colonnes(image, 0x000000FF, h - 5, h - 4);
    ASSERT_FALSE(trait.isEmpty());
    EXPECT_EQ(trait.front(), fin + 2);
    EXPECT_EQ(trait.back(), 199);
    EXPECT_TRUE(Colonnes(image, 0x000000FF, h - 3, h - 1).isEmpty());
    EXPECT_TRUE(Colonnes(image, 0x000000FF, 0, h - 6).isEmpty());

    // Right to left: the rule ends 5 pixels before the caption.
    titre.setLayoutDirection(Qt::RightToLeft);
    image = Capturer(titre);
    trait = Colonnes(image, 0x000000FF, h - 5, h - 4);
    ASSERT_FALSE(trait.isEmpty());
    EXPECT_EQ(trait.front(), 0);
    EXPECT_EQ(trait.back(), 200 - 6 - (fin - 6) - 5 - 1);
    titre.setLayoutDirection(Qt::LeftToRight);

    // No rule at width 0, nor when the caption fills the control.
    titre.SetLargeurTrait(0);
    EXPECT_TRUE(Colonnes(Capturer(titre), 0x000000FF, 0, h - 1).isEmpty());
    titre.SetLargeurTrait(2);
    titre.SetCaption(QStringLiteral("Un libellé bien plus long que le contrôle qui le porte"));
    EXPECT_TRUE(Colonnes(Capturer(titre), 0x000000FF, 0, h - 1).isEmpty());
}

TEST(PuceTitre, CouleursEtPuceDuSkin) {
    THvbsSkinData skin;
    skin.ChargerFichierSkin(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE) + QStringLiteral("/ZEBSkin2011.skn"));
    const TJeuxCouleurs& jeu = JeuxCouleursPredefinis()[kJeuOlive];
    skin.SetSkinJeuxCouleurs(jeu);
    THvSkinPuceTitre titre;
    titre.SetHvSkinData(&skin);
    EXPECT_EQ(titre.Color(), jeu.CouleurLight);
    EXPECT_EQ(titre.CouleurTrait(), jeu.CouleurMoyen1);
    EXPECT_EQ(titre.font(), skin.GetPolice(2).Police);
    const QImage puce = titre.GraphiquePuce();
    ASSERT_EQ(puce.size(), QSize(8, 8));
    EXPECT_EQ(puce.pixelColor(0, 0).alpha(), 0);  // magenta of the skin picture: transparent
    EXPECT_EQ(puce.pixelColor(4, 4).alpha(), 255);
}
