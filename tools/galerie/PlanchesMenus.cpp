// The menus' sheets: popup menu items in every state (default settings,
// skin colours, flat colours, right to left), the main menu with an open
// submenu, the skinned page control, the bullet titles and labels.

#include "Planche.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Etiquettes/PuceTitre.h"
#include "Ihm/Menus/MainMenu.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Pages/SkinPageControl.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Ihm/Regions/Skinnable.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QAction>
#include <QLabel>
#include <QPainter>

namespace {

// A menu is a window of its own: the sheet shows its picture.
QLabel* ImageDuMenu(QMenu& menu, QAction* actif) {
    // Sized to its items first so the image fits; the active action is set after, so it is drawn
    // highlighted.
    menu.adjustSize();
    if (actif) menu.setActiveAction(actif);
    // Starts fully transparent, so any pixels the menu does not paint stay transparent in the
    // picture.
    QImage image(menu.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    menu.render(&image);
    // Returned without a parent; the caller hands it to the sheet.
    auto* etiquette = new QLabel;
    etiquette->setPixmap(QPixmap::fromImage(image));
    return etiquette;
}

// Every kind of item, the second one selected.
QAction* RemplirMenu(QMenu& menu) {
    // Adds an item with an empty click handler; "Titre" below is added with addAction directly, so
    // it is the only item without one.
    const auto item = [&](const QString& libelle) {
        QAction* action = menu.addAction(libelle);
        TMenuUtilitaires::SurClic(*action, [] {});
        return action;
    };
    menu.addAction(QStringLiteral("Titre"));
    item(QStringLiteral("&Normal"));
    QAction* selectionne = item(QStringLiteral("Sélectionné"));
    // Disabled, checked, with a shortcut and default: one item for each state the menu can draw.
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
    // The window is its own skinnable target and points at skin, so skin must outlive it.
    explicit TFenetreSkin(THvbsSkinData* skin) : TAvecSkinnable(this) { SetHvSkinData(skin); }
};

std::unique_ptr<QWidget> PlancheMenusPopup(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(4);
    // Fills the menu and renders its picture with the second item active.
    const auto ajouter = [&](const QString& legende, THvPopupMenu& menu) {
        QAction* selectionne = RemplirMenu(menu);
        planche->Ajouter(legende, ImageDuMenu(menu, selectionne));
    };
    {
        // Each menu lives on the stack inside its block and is destroyed at the block's end, after
        // its picture has been copied into the label.
        THvPopupMenu menu;
        ajouter(QStringLiteral("défaut"), menu);
    }
    {
        THvPopupMenu menu;
        // Flat, gradient-free settings taken from system colours, set before the menu is filled.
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
        // Declared in the order skin, window, menu, so they are destroyed in reverse: the menu
        // first, then the window, then the skin data the window points at.
        TFenetreSkin fenetre(&skin);
        THvSkinPopupMenu menu(&fenetre);
        // Takes its colours from the skin before the items are added and rendered.
        menu.PrendreCouleursSkin();
        ajouter(QStringLiteral("couleurs du skin"), menu);
    }
    {
        THvPopupMenu menu;
        // Right to left, so the items are mirrored in the picture.
        menu.setLayoutDirection(Qt::RightToLeft);
        ajouter(QStringLiteral("droite à gauche"), menu);
    }
    return planche;
}

std::unique_ptr<QWidget> PlancheMenuPrincipal(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(2);
    // Each call builds one main menu bar and adds two cells: the bar itself and a picture of its
    // opened "Fichier" submenu.
    const auto ajouter = [&](const QString& legende, const std::function<void(TParametresMenu&)>& regler) {
        auto* barre = new THvMainMenu;
        // The settings are applied before any menu is added to the bar.
        regler(barre->Parametres());
        TMenuDessine* fichier = barre->AjouterMenu(QStringLiteral("&Fichier"));
        barre->AjouterMenu(QStringLiteral("&Affichage"));
        barre->AjouterMenu(QStringLiteral("&Aide"));
        // Only "Fichier" gets items; the other two menus stay empty.
        QAction* selectionne = RemplirMenu(*fichier);
        barre->resize(barre->sizeHint());
        planche->Ajouter(legende + QStringLiteral(" : barre"), barre);
        planche->Ajouter(legende + QStringLiteral(" : sous-menu"), ImageDuMenu(*fichier, selectionne));
    };
    // A no-op keeps the bar's default settings.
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
    // A 10 by 10 square inset 3 pixels in a transparent 16 by 16 image; the painter lives in its
    // own block so it ends before the image is used.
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
    // Sets the caption and a 220-pixel width and returns the same pointer, so the call can sit
    // inside Ajouter.
    const auto titre = [](THvCustomPuceTitre* t, const QString& libelle) {
        t->SetCaption(libelle);
        t->setFixedWidth(220);
        return t;
    };
    // Default bullet with no skin data.
    planche->Ajouter(QStringLiteral("puce par défaut"), titre(new THvSkinPuceTitre, QStringLiteral("Connexion")));
    // The skin's bullet; the sheets' skin data hold no colour set, so the
    // colours the set "Olive" would give are set after.
    auto* skin = new THvSkinPuceTitre;
    skin->SetHvSkinData(contexte.Skin);
    const TJeuxCouleurs& olive = JeuxCouleursPredefinis()[kJeuOlive];
    // The light colour fills the bullet and the first middle colour draws the rule.
    skin->SetColor(olive.CouleurLight);
    skin->SetCouleurTrait(olive.CouleurMoyen1);
    planche->Ajouter(QStringLiteral("skin (couleurs Olive)"), titre(skin, QStringLiteral("Paramètres de sécurité")));
    auto* image = new THvPuceTitre;
    image->SetPicture(puce16);
    image->SetLargeurTrait(2);
    planche->Ajouter(QStringLiteral("puce 16, trait 2"), titre(image, QStringLiteral("Serveurs")));
    auto* deux = new THvPuceTitre;
    deux->SetPicture(puce16);
    // Adds the red 12 by 12 image as a second picture beside the first.
    deux->SetSecondeImage(seconde);
    planche->Ajouter(QStringLiteral("seconde image"), titre(deux, QStringLiteral("Utilisateurs")));
    auto* miroir = new THvPuceTitre;
    miroir->SetPicture(puce16);
    miroir->SetSecondeImage(seconde);
    // The same title mirrored to check the right-to-left layout.
    miroir->setLayoutDirection(Qt::RightToLeft);
    planche->Ajouter(QStringLiteral("droite à gauche"), titre(miroir, QStringLiteral("Utilisateurs")));
    auto* sansTrait = new THvSkinPuceTitre;
    // A rule of width 0, so no rule is drawn.
    sansTrait->SetLargeurTrait(0);
    planche->Ajouter(QStringLiteral("sans trait"), titre(sansTrait, QStringLiteral("Journal")));
    auto* label = new THvLabel;
    label->setFixedSize(220, 30);
    // Fills its background so the 20-pixel right margin is visible against the right-aligned text.
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->Marges().SetRight(20);
    label->setText(QStringLiteral("<b>hôte</b> & base"));
    planche->Ajouter(QStringLiteral("libellé, marge droite 20"), label);
    auto* coupe = new THvLabel;
    coupe->setFixedSize(120, 20);
    // 120 pixels is too narrow for the text, so it is cut at the right with an ellipsis.
    coupe->SetEllipsisPosition(Qt::ElideRight);
    coupe->setText(QStringLiteral("Un texte trop long pour le libellé"));
    planche->Ajouter(QStringLiteral("libellé, points de suspension"), coupe);
    return planche;
}

std::unique_ptr<QWidget> PlanchePages(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(2);
    const TJeuxCouleurs& olive = JeuxCouleursPredefinis()[kJeuOlive];
    // Builds a 280 by 100 page control, skinned or not, with HvMode on or off and the given number
    // of pages.
    const auto ajouter = [&](bool skin, bool hvMode, int pages) {
        auto* controle = new THvbsSkinPageControl;
        controle->setFixedSize(280, 100);
        if (skin) {
            // The sheets' skin data hold no colour set: the colours of "Olive".
            controle->SetHvSkinData(contexte.Skin);
            controle->InitialiserCouleurs(olive);
        }
        controle->SetHvMode(hvMode);
        const QString libelles[] = {QStringLiteral("Connexions"), QStringLiteral("Blocages"), QStringLiteral("Rapport"),
                                    QStringLiteral("Journal"), QStringLiteral("Avancé")};
        for (int i = 0; i < pages; ++i) {
            // Captions cycle through the five names, so more than five pages would repeat them.
            THvbsSkinTabSheet* page = controle->AjouterPage(libelles[i % 5]);
            auto* texte = new QLabel(page);
            // Plain text, so the page caption shows as typed.
            texte->setTextFormat(Qt::PlainText);
            texte->setText(QStringLiteral("Page « %1 »").arg(page->Caption()));
            texte->move(6, 6);
            texte->adjustSize();
        }
        // Whenever there are more than two pages, the third (index 2) is disabled.
        if (pages > 2) controle->Page(2)->setEnabled(false);
        return controle;
    };
    planche->Ajouter(QStringLiteral("skin"), ajouter(true, true, 3));
    planche->Ajouter(QStringLiteral("sans skin"), ajouter(false, true, 3));
    auto* seconde = ajouter(true, true, 3);
    // Opens on the second page instead of the first.
    seconde->SetTabIndex(1);
    planche->Ajouter(QStringLiteral("skin, deuxième page"), seconde);
    planche->Ajouter(QStringLiteral("HvMode éteint, skin"), ajouter(true, false, 3));
    planche->Ajouter(QStringLiteral("HvMode éteint, sans skin"), ajouter(false, false, 3));
    // Five tabs in 280 pixels, more than the width holds comfortably.
    planche->Ajouter(QStringLiteral("onglets en trop"), ajouter(true, true, 5));
    return planche;
}

}  // namespace

std::vector<TypePlanche> PlanchesMenus() {
    return {
        {QStringLiteral("menus_popup"), PlancheMenusPopup},
        {QStringLiteral("menus_principal"), PlancheMenuPrincipal},
        {QStringLiteral("etiquettes_puces_titres"), PlancheEtiquettes},
        {QStringLiteral("pages_controle"), PlanchePages},
    };
}
