// Golden sheets of the recolouring: title-band and list pictures of the
// built module, drawn in "Olive", turned into each of the 21 colour sets as
// skin data turn them (one recolouring per set, shared by its pictures).
// The lists' row indicators are left out: the lists show them as drawn.

#include "HarnaisIhm/References.h"
#include "Ihm/Artwork/RessourcesConstruites.h"
#include "Ihm/Couleurs/BitmapChangeColor.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const char* const kBandeauTitre[] = {
    "CroixPourFermetureFenetre", "MonsieurFiche", "OutilsPourBandeauTitre", "PhotoPourBandeauTitre",
    "ContactPourBandeauTitre", "PunaisePourBandeauTitre", "AssistantSaisieAppreciation", "PleinEcranPourBandeauTitre",
};
const char* const kListes[] = {
    "ClefPourListe", "CrayonPourListe", "PoubellePourListe", "DeployerPourListe", "BtnListeVide", "CumulLight",
    "CumulSans", "TriCurseur",
};

// One row per colour set, the pictures side by side, 2 pixels apart on
// magenta.
template <size_t N>
QImage Planche(const char* const (&noms)[N]) {
    const TRessourceEnregistree module(DossierRessourcesConstruites() + QStringLiteral("/fr.rcc"),
                                       QStringLiteral("/essai_planches"));
    EXPECT_TRUE(module.Enregistree());
    QList<QImage> images;
    int largeur = 0, hauteur = 0;
    for (const char* nom : noms) {
        images << QImage(QStringLiteral(":/essai_planches/BITMAP/") + QString::fromLatin1(nom).toUpper());
        EXPECT_FALSE(images.last().isNull()) << nom;
        largeur += images.last().width() + 2;
        hauteur = std::max(hauteur, images.last().height());
    }
    const auto& jeux = JeuxCouleursPredefinis();
    QImage planche(largeur, (hauteur + 2) * kNombreJeuxCouleurs, QImage::Format_RGB32);
    planche.fill(QColor(255, 0, 255));
    QPainter p(&planche);
    for (int j = 0; j < kNombreJeuxCouleurs; ++j) {
        TBitmapChangeColor change;
        change.PreparerChangementJeu(jeux[kJeuOlive], jeux[j]);
        int x = 0;
        for (QImage image : std::as_const(images)) {
            EXPECT_TRUE(change.ChangeImage(image));
            p.drawImage(x, j * (hauteur + 2), image);
            x += image.width() + 2;
        }
    }
    return planche;
}

TEST(PlanchesRecoloration, BandeauxDeTitre) {
    EXPECT_TRUE(ComparerAReference(Planche(kBandeauTitre), QStringLiteral("Couleurs/bandeaux_titre_21_jeux"),
                                   TComparaison::Exacte));
}

TEST(PlanchesRecoloration, Listes) {
    EXPECT_TRUE(ComparerAReference(Planche(kListes), QStringLiteral("Couleurs/listes_21_jeux"), TComparaison::Exacte));
}

}  // namespace
