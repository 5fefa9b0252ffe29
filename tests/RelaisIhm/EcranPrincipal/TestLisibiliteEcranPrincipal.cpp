// Every text the main window draws stands at 4.5:1 or more against its
// background, in the colour set the program gives the main windows: the
// window's skin data and the menu's colours come from a skin manager set up
// as the application sets it up. Backgrounds are read from the window as
// drawn; text colours from what the window sets.

#include "EssaiEcranPrincipal.h"

#include "HarnaisIhm/Contraste.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Menus/MainMenu.h"
#include "RelaisIhm/SkinsProduit/ImplGestionSkinRazide.h"
#include "RelaisIhm/ApplicationFenetres/ApplicationRazideZeBFenetres.h"

#include <QLabel>

#include <optional>

using namespace EssaiEcranPrincipal;

namespace {

struct TPaire {
    QString Nom;
    QColor Texte, Fond;
};

// The pixel of the window just inside the widget's top-left corner: the
// background the widget's text is drawn on (texts are centred or inset).
QColor FondSous(const QImage& image, const QWidget& fenetre, const QWidget& widget) {
    return image.pixelColor(widget.mapTo(&fenetre, QPoint(1, 1)));
}

QLabel* EtiquetteDeTexte(QWidget& fenetre, const QString& debut) {
    for (QLabel* etiquette : fenetre.findChildren<QLabel*>())
        if (etiquette->text().trimmed().startsWith(debut)) return etiquette;
    return nullptr;
}

}  // namespace

struct LisibiliteEcranPrincipal : EcranPrincipal {
    Ref<TGestionSkinRazide> Skin;
    std::optional<TServiceEnPlace> SkinEnPlace;

    void SetUp() override {
        EcranPrincipal::SetUp();
        Skin = CreerRef<TGestionSkinRazide>(QStringLiteral("absent.skn"), nullptr);
        const auto& jeux = JeuxCouleursPredefinis();
        Skin->SetJeuCouleurs(0, jeux[TApplicationRazideZeBFenetres::kJeuFenetresPrincipales]);
        Skin->SetJeuCouleurs(1, jeux[TApplicationRazideZeBFenetres::kJeuDialogues]);
        SkinEnPlace.emplace(IGestionSkin::IID, static_cast<IGestionSkin*>(Skin.get()));
        Ecran->SetHvSkinData(Skin->GetSkinData(0));
        Ecran->SetTitre(QStringLiteral("Razide ZEB"));
        Ecran->show();
    }
    void TearDown() override {
        Ecran.reset();
        SkinEnPlace.reset();
        Skin = nullptr;
        EcranPrincipal::TearDown();
    }

    QList<TPaire> Paires() {
        QImage image(Ecran->size(), QImage::Format_RGB32);
        Ecran->render(&image);
        QList<TPaire> paires;
        const auto etiquette = [&](const QString& debut) {
            QLabel* e = EtiquetteDeTexte(*Ecran, debut);
            EXPECT_NE(e, nullptr) << debut.toStdString();
            if (!e) return;
            e->ensurePolished();
            paires.append({e->text(), e->palette().color(e->foregroundRole()), FondSous(image, *Ecran, *e)});
        };
        etiquette(Ecran->TexteEtat());
        etiquette(Ecran->TitreRazide());
        etiquette(QStringLiteral("Base"));
        // The banner buttons' texts, white or yellow, on the banner.
        const THvFlatBoutonImage* bouton = Ecran->Bouton(TypePanneauPrincipal(0));
        const QColor banniere = image.pixelColor(bouton->mapTo(Ecran.get(), QPoint(-2, bouton->height() / 2)));
        for (const TColor couleur : {TColor(0x00FFFFFF), TColor(0x0000FFFF)})
            paires.append({QStringLiteral("bouton du bandeau"), CouleurQt(couleur), banniere});
        // The menu bar and its drop-downs, as their settings draw them.
        const auto* menu = Ecran->findChild<THvMainMenu*>();
        EXPECT_NE(menu, nullptr);
        if (!menu) return paires;
        const TParametresMenu& p = menu->Parametres();
        paires.append({QStringLiteral("menu"), CouleurQt(p.FontColor), CouleurQt(p.Color)});
        if (p.Degrade) paires.append({QStringLiteral("menu, fin du dégradé"), CouleurQt(p.FontColor), CouleurQt(p.EndGradientColor)});
        paires.append({QStringLiteral("menu, item choisi"), CouleurQt(p.SelectedFontColor), CouleurQt(p.SelectedColor)});
        return paires;
    }
};

TEST_F(LisibiliteEcranPrincipal, TextesLisiblesArreteEtEnService) {
    for (const bool service : {false, true}) {
        SCOPED_TRACE(service ? "en service" : "arrêté");
        if (service) EnService();
        const QList<TPaire> paires = Paires();
        for (const TPaire& paire : paires)
            EXPECT_GE(RapportContraste(paire.Texte, paire.Fond), kContrasteMinimal)
                << paire.Nom.toStdString() << " : " << paire.Texte.name().toStdString() << " sur "
                << paire.Fond.name().toStdString();
    }
}
