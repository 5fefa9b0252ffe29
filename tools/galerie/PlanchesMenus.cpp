// The menus' sheets: popup menu items in every state (default settings,
// skin colours, flat colours, right to left), the main menu with an open
// submenu, the skinned page control, the bullet titles and labels.

#include "Planche.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Etiquettes/PuceTitre.h"
#include "Ihm/Menus/MainMenu.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/Regions/Skinnable.h"
#include "Ihm/Skin/SkinData.h"

#include <QAction>
#include <QLabel>
#include <QPainter>

namespace {

// A menu is a window of its own: the sheet shows its picture.
QLabel* ImageDuMenu(QMenu& menu, QAction* actif) {
    menu.adjustSize();
    if (actif) menu.setActiveAction(actif);
    QImage image(menu.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    menu.render(&image);
    auto* etiquette = new QLabel;
    etiquette->setPixmap(QPixmap::fromImage(image));
    return etiquette;
}

// Every kind of item, the second one selected.
QAction* RemplirMenu(QMenu& menu) {
    const auto item = [&](const QString& libelle) {
        QAction* action = menu.addAction(libelle);
        TMenuUtilitaires::SurClic(*action, [] {});
        return action;
    };
    menu.addAction(QStringLiteral("Titre"));
    item(QStringLiteral("&Normal"));
    QAction* selectionne = item(QStringLiteral("Sélectionné"));
    item(QStringLiteral("Désactivé"))->setEnabled(false);
    menu.addSeparator();
    QAction* coche = item(QStringLiteral("Coché"));
    coche->setCheckable(true);
    coche->setChecked(true);
    item(QStringLiteral("Copier"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    QAction* parDefaut = item(QStringLiteral("Par défaut"));
    menu.setDefaultAction(parDefaut);
    return selectionne;
}

// A skinnable window for the skinned menus to take their colours from.
class TFenetreSkin : public QWidget, public TAvecSkinnable {
public:
    explicit TFenetreSkin(THvbsSkinData* skin) : TAvecSkinnable(this) { SetHvSkinData(skin); }
};

std::unique_ptr<QWidget> PlancheMenusPopup(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(4);
    const auto ajouter = [&](const QString& legende, THvPopupMenu& menu) {
        QAction* selectionne = RemplirMenu(menu);
        planche->Ajouter(legende, ImageDuMenu(menu, selectionne));
    };
    {
        THvPopupMenu menu;
        ajouter(QStringLiteral("défaut"), menu);
    }
    {
        THvPopupMenu menu;
        TParametresMenu& p = menu.Parametres();
        p.Degrade = false;
        p.Color = clWindow;
        p.SelectedColor = clHighlight;
        p.SelectedBorderColor = clHighlight;
        p.SeparatorColor = clBtnShadow;
        p.CheckedColor = clBtnFace;
        ajouter(QStringLiteral("sans dégradé"), menu);
    }
    {
        // The sheets' skin data in the colour set its artwork is drawn in.
        THvbsSkinData skin;
        skin.SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[kJeuOlive]);
        TFenetreSkin fenetre(&skin);
        THvSkinPopupMenu menu(&fenetre);
        menu.PrendreCouleursSkin();
        ajouter(QStringLiteral("couleurs du skin"), menu);
    }
    {
        THvPopupMenu menu;
        menu.setLayoutDirection(Qt::RightToLeft);
        ajouter(QStringLiteral("droite à gauche"), menu);
    }
    return planche;
}

std::unique_ptr<QWidget> PlancheMenuPrincipal(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(2);
    const auto ajouter = [&](const QString& legende, const std::function<void(TParametresMenu&)>& regler) {
        auto* barre = new THvMainMenu;
        regler(barre->Parametres());
        TMenuDessine* fichier = barre->AjouterMenu(QStringLiteral("&Fichier"));
        barre->AjouterMenu(QStringLiteral("&Affichage"));
        barre->AjouterMenu(QStringLiteral("&Aide"));
        QAction* selectionne = RemplirMenu(*fichier);
        barre->resize(barre->sizeHint());
        planche->Ajouter(legende + QStringLiteral(" : barre"), barre);
        planche->Ajouter(legende + QStringLiteral(" : sous-menu"), ImageDuMenu(*fichier, selectionne));
    };
    ajouter(QStringLiteral("défaut"), [](TParametresMenu&) {});
    ajouter(QStringLiteral("sans dégradé, plat"), [](TParametresMenu& p) {
        p.Degrade = false;
        p.FlatMenu = true;
        p.Color = clMenu;
        p.FontColor = clMenuText;
        p.CheckedColor = clBtnFace;
    });
    return planche;
}

std::unique_ptr<QWidget> PlancheEtiquettes(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(2);
    QImage puce16(16, 16, QImage::Format_ARGB32_Premultiplied);
    puce16.fill(Qt::transparent);
    {
        QPainter p(&puce16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x33, 0x66, 0x99));
        p.drawRect(3, 3, 10, 10);
    }
    QImage seconde(12, 12, QImage::Format_ARGB32_Premultiplied);
    seconde.fill(QColor(0xCC, 0x33, 0x33));
    const auto titre = [](THvCustomPuceTitre* t, const QString& libelle) {
        t->resize(220, t->height());
        t->SetCaption(libelle);
        return t;
    };
    planche->Ajouter(QStringLiteral("puce par défaut"), titre(new THvSkinPuceTitre, QStringLiteral("Connexion")));
    auto* skin = new THvSkinPuceTitre;
    skin->SetHvSkinData(contexte.Skin);
    planche->Ajouter(QStringLiteral("skin"), titre(skin, QStringLiteral("Paramètres de sécurité")));
    auto* image = new THvPuceTitre;
    image->SetPicture(puce16);
    image->SetLargeurTrait(2);
    planche->Ajouter(QStringLiteral("puce 16, trait 2"), titre(image, QStringLiteral("Serveurs")));
    auto* deux = new THvPuceTitre;
    deux->SetPicture(puce16);
    deux->SetSecondeImage(seconde);
    planche->Ajouter(QStringLiteral("seconde image"), titre(deux, QStringLiteral("Utilisateurs")));
    auto* miroir = new THvPuceTitre;
    miroir->SetPicture(puce16);
    miroir->SetSecondeImage(seconde);
    miroir->setLayoutDirection(Qt::RightToLeft);
    planche->Ajouter(QStringLiteral("droite à gauche"), titre(miroir, QStringLiteral("Utilisateurs")));
    auto* sansTrait = new THvSkinPuceTitre;
    sansTrait->SetLargeurTrait(0);
    planche->Ajouter(QStringLiteral("sans trait"), titre(sansTrait, QStringLiteral("Journal")));
    auto* label = new THvLabel;
    label->resize(220, 30);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->Marges().SetRight(20);
    label->setText(QStringLiteral("<b>hôte</b> & base"));
    planche->Ajouter(QStringLiteral("libellé, marge droite 20"), label);
    auto* coupe = new THvLabel;
    coupe->resize(120, 20);
    coupe->SetEllipsisPosition(Qt::ElideRight);
    coupe->setText(QStringLiteral("Un texte trop long pour le libellé"));
    planche->Ajouter(QStringLiteral("libellé, points de suspension"), coupe);
    return planche;
}

}  // namespace

std::vector<TypePlanche> PlanchesMenus() {
    return {
        {QStringLiteral("menus_popup"), PlancheMenusPopup},
        {QStringLiteral("menus_principal"), PlancheMenuPrincipal},
        {QStringLiteral("etiquettes_puces_titres"), PlancheEtiquettes},
    };
}
