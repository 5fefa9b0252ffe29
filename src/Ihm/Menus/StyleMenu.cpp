/*
 * Measures and paints the items of popup menus and the main menu's bar from a shared
 * TParametresMenu, and clips flat menus to a rounded window. Accrocher puts the style and its
 * event filter on a menu and, through the filter, on every submenu, including ones added later.
 * Qt's size queries go through DecrireItem and MesurerItem; its paint calls go through DecrireItem
 * and DessinerItem, which hands off to the background, text and picture helpers. All of them read
 * the same settings reference and menu type. Every call into the owner's callbacks goes through
 * Demander, so a throwing callback leaves the default value in place.
 */
#include "Ihm/Menus/StyleMenu.h"

#include "Ihm/Dessin/DessinerObjet.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Menus/MenuUtilitaires.h"
#include "Ihm/Regions/RegionArrondie.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

// Owner code asked from painting: what it raises is handed over and the
// default kept.
template <class T, class F>
T Demander(const F& question, const QAction& item, T parDefaut) {
    T reponse = parDefaut;
    SansException([&] { reponse = question(item); });
    return reponse;
}

// Text colour of a disabled item; it overrides FontColor, the selected colour and the owner's
// colour query.
constexpr TColor kCouleurDesactive = 0x00808080;
constexpr int kRallongeDernierItem = 7;
// Title items are drawn in this colour whatever FontColor or the selection state is.
constexpr TColor kCouleurTitre = clMenuText;
// True when any menu the action belongs to has it as its default action. PoliceItem uses this to
// make the item bold, but only when no owner style query is set.
bool EstParDefaut(const QAction& item) {
    for (const QObject* objet : item.associatedObjects())
        if (const auto* menu = qobject_cast<const QMenu*>(objet); menu && menu->defaultAction() == &item) return true;
    return false;
}

constexpr int kEspaceBarreMenu = 6;  // each side of an item of the bar, as the platform adds it

}  // namespace

TMenuDessine::TMenuDessine(QWidget* parent) : QMenu(parent) { setSeparatorsCollapsible(false); }

TMenuDessine::TMenuDessine(const QString& titre, QWidget* parent) : QMenu(titre, parent) {
    setSeparatorsCollapsible(false);
}

// The submenu is parented to this menu, so Qt frees it with the menu. Being a TMenuDessine, its
// style options also carry their action.
TMenuDessine* TMenuDessine::AjouterSousMenu(const QString& libelle) {
    auto* sousMenu = new TMenuDessine(libelle, this);
    addMenu(sousMenu);
    return sousMenu;
}

// Putting the action into styleObject lets DecrireItem take the item straight from the option
// instead of hit-testing the centre of the item's rectangle.
void TMenuDessine::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    option->styleObject = const_cast<QAction*>(action);
}

// One item's state, built fresh by DecrireItem for each measure or paint and read by all the
// drawing helpers. Only the option-derived fields are filled when no action can be found.
struct TStyleMenu::TItem {
    const QAction* Action = nullptr;
    bool Barre = false;    // an item of the main menu's bar
    bool Premier = false;  // 4 pixels taller, its content 4 lower
    bool Separateur = false;
    bool Titre = false;
    bool Selectionne = false;
    bool Actif = true;
    bool Coche = false;
    bool ParDefaut = false;
    bool SousMenu = false;
    QString Libelle;
    QString Raccourci;
    QImage Bitmap;      // the item's own picture
    QImage ImageListe;  // its picture of the menu's list
};

// The settings are held by reference, so a change to them shows on the next measure or paint
// without rebuilding the style.
TStyleMenu::TStyleMenu(const TParametresMenu& parametres, TypeMenu type) : FParametres(parametres), FType(type) {}

// Removing the filter before installing it lets Accrocher run again on a menu that is already
// hooked, as happens when ActionChanged reaches it. The recursion then covers each submenu
// reachable through the menu's actions.
void TStyleMenu::Accrocher(QWidget& menu) {
    if (menu.style() != this) menu.setStyle(this);
    menu.removeEventFilter(this);
    menu.installEventFilter(this);
    for (QAction* action : menu.actions())
        if (auto* sousMenu = action->menu<QMenu*>()) Accrocher(*sousMenu);
}

// ActionAdded and ActionChanged hook submenus that arrive after Accrocher. Resize and Show rebuild
// the mask, because the mask depends on the window's size. The event is then passed on to the
// proxy's own filter.
bool TStyleMenu::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
            if (auto* ajout = static_cast<QActionEvent*>(evenement)->action())
                if (auto* sousMenu = ajout->menu<QMenu*>()) Accrocher(*sousMenu);
            break;
        case QEvent::Resize:
        case QEvent::Show:
            if (auto* menu = qobject_cast<QMenu*>(objet)) AppliquerMasque(*menu);
            break;
        default:
            break;
    }
    return QProxyStyle::eventFilter(objet, evenement);
}

// With r=8 on a 200×100 menu, the region is a 201×101 rectangle with 16×16 corner rounding, plus
// an 8×8 square at the origin that fills back the top-left rounding. A menu that is not flat, or a
// radius of 0 or less, clears the mask.
void TStyleMenu::AppliquerMasque(QMenu& menu) const {
    const int r = FParametres.RayonCourbure;
    if (!FParametres.FlatMenu || r <= 0) {
        menu.clearMask();
        return;
    }
    // Round rectangle over the window, its top-left corner kept square.
    const int w = menu.width();
    const int h = menu.height();
    menu.setMask(RegionRectangleArrondi(0, 0, w + 1, h + 1, 2 * r, 2 * r) + QRegion(0, 0, r, r));
}

// With a gradient, the panel and the empty areas take the colour the gradient ends in; otherwise
// they take the plain Color.
TColor TStyleMenu::CouleurFond() const { return FParametres.Degrade ? FParametres.EndGradientColor : FParametres.Color; }

// Titles outside the bar use FontMenuTitre as it is. Other items use the system font or the named
// font. Disabled items get no added styles. When the owner's style query is set it replaces the
// default-item rule entirely, so a default item is bold only if the query says so.
QFont TStyleMenu::PoliceItem(const QAction& item, bool titre, bool barre) const {
    if (titre && !barre) return FParametres.FontMenuTitre;
    QFont police = FParametres.UseSystemFont ? TMenuUtilitaires::Menu_GetSystemFont()
                                             : PolicePoints(FParametres.FontName, FParametres.FontSize);
    if (!item.isEnabled()) return police;
    TFontStyles ajout = 0;
    if (FParametres.OnCustomStyleColorNonSelected)
        ajout = Demander(FParametres.OnCustomStyleColorNonSelected, item, TFontStyles(0));
    else if (EstParDefaut(item))
        ajout = fsBold;
    if (ajout & fsBold) police.setBold(true);
    if (ajout & fsItalic) police.setItalic(true);
    if (ajout & fsUnderline) police.setUnderline(true);
    if (ajout & fsStrikeOut) police.setStrikeOut(true);
    return police;
}

// Height is SeparatorHeight for separators and MenuItemHeight otherwise, plus 4 for position 0
// outside the bar (21 becomes 25). Text after a tab replaces the action's own shortcut:
// "Open\tCtrl+O" gives the label "Open" and the shortcut "Ctrl+O". Width, for example, is label 50
// + shortcut 40 + BarWidth 20 + margin 20 in a popup = 130. A bar item measures its label alone.
QSize TStyleMenu::MesurerItem(const QAction& item, int position, bool barre) const {
    const bool separateur = TMenuUtilitaires::EstSeparateur(item);
    // A popup counts title items even when measured as a bar item; the main menu never treats a
    // bar item as a title.
    const bool titre = FType == TypeMenu::Popup ? TMenuUtilitaires::EstTitre(item)
                                                : !barre && TMenuUtilitaires::EstTitre(item);
    int hauteur = separateur ? FParametres.SeparatorHeight : FParametres.MenuItemHeight;
    if (position == 0 && !barre) hauteur += 4;
    const QFontMetrics metriques(PoliceItem(item, titre, barre));
    QString libelle = item.text();
    QString raccourci = item.shortcut().toString(QKeySequence::NativeText);
    if (const qsizetype tab = libelle.indexOf(QLatin1Char('\t')); tab >= 0) {
        raccourci = libelle.mid(tab + 1);
        libelle.truncate(tab);
    }
    const int largeurLibelle = metriques.horizontalAdvance(TMenuUtilitaires::SansMnemonique(libelle));
    if (barre) return {largeurLibelle, hauteur};
    const int marge = FType == TypeMenu::Popup ? 20 : 40;
    return {largeurLibelle + metriques.horizontalAdvance(raccourci) + FParametres.BarWidth + marge, hauteur};
}

// The action comes from styleObject, or else from the menu or bar item under the centre of the
// rectangle. Without an action, the item keeps only what the option gives: no title, no first-item
// offset and no pictures. A popup's first item is at index 0; the main menu's is its first visible
// one.
TStyleMenu::TItem TStyleMenu::DecrireItem(const QStyleOptionMenuItem& option, const QWidget* widget) const {
    TItem item;
    item.Action = qobject_cast<const QAction*>(option.styleObject);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    const auto* barre = qobject_cast<const QMenuBar*>(widget);
    if (!item.Action && menu) item.Action = menu->actionAt(option.rect.center());
    if (!item.Action && barre) item.Action = barre->actionAt(option.rect.center());
    item.Barre = barre != nullptr;
    item.Separateur = option.menuItemType == QStyleOptionMenuItem::Separator ||
                      (item.Action && TMenuUtilitaires::EstSeparateur(*item.Action));
    item.Selectionne = option.state & State_Selected;
    item.Actif = option.state & State_Enabled;
    item.Coche = option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked;
    item.ParDefaut = option.menuItemType == QStyleOptionMenuItem::DefaultItem;
    item.SousMenu = option.menuItemType == QStyleOptionMenuItem::SubMenu;
    item.Libelle = option.text;
    if (const qsizetype tab = item.Libelle.indexOf(QLatin1Char('\t')); tab >= 0) {
        item.Raccourci = item.Libelle.mid(tab + 1);
        item.Libelle.truncate(tab);
    }
    if (!item.Action) return item;
    item.Titre = !item.Barre && TMenuUtilitaires::EstTitre(*item.Action);
    if (menu) {
        const qsizetype position = menu->actions().indexOf(const_cast<QAction*>(item.Action));
        item.Premier = FType == TypeMenu::Popup ? position == 0
                                                : position == TMenuUtilitaires::GetFirstVisibleMenuIndex(*menu);
    }
    if (const QIcon icone = item.Action->icon(); !icone.isNull()) {
        const QList<QSize> tailles = icone.availableSizes();
        // An icon with no listed sizes is rendered at 16×16; otherwise at its first listed size.
        item.Bitmap = icone.pixmap(tailles.isEmpty() ? QSize(16, 16) : tailles.front()).toImage();
    }
    const int index = TMenuUtilitaires::ImageIndex(*item.Action);
    // An index outside the picture list is ignored. A checked item in the main menu with no icon
    // then gets a 16-pixel check picture, which DessinerImage draws boxed.
    if (index >= 0 && index < FParametres.Images.size())
        item.ImageListe = FParametres.Images[index];
    else if (FType == TypeMenu::Principal && item.Coche && item.Bitmap.isNull())
        item.ImageListe = TMenuUtilitaires::ImageCoche(16);
    return item;
}

// A flat menu gets no panel width, and every margin and spacing is zero, so item rectangles start
// at the window's edges.
int TStyleMenu::pixelMetric(PixelMetric metrique, const QStyleOption* option, const QWidget* widget) const {
    switch (metrique) {
        case PM_MenuPanelWidth:
            return FParametres.FlatMenu ? 0 : 1;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuBarPanelWidth:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
        case PM_MenuBarItemSpacing:
            return 0;
        default:
            break;
    }
    return QProxyStyle::pixelMetric(metrique, option, widget);
}

QSize TStyleMenu::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& taille,
                                   const QWidget* widget) const {
    const auto* optionItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Menu and bar windows keep the size Qt computed from their items.
    if (type == CT_Menu || type == CT_MenuBar) return taille;
    if ((type != CT_MenuItem && type != CT_MenuBarItem) || !optionItem)
        return QProxyStyle::sizeFromContents(type, option, taille, widget);
    const TItem item = DecrireItem(*optionItem, widget);
    const bool barre = type == CT_MenuBarItem;
    if (!item.Action) return QProxyStyle::sizeFromContents(type, option, taille, widget);
    int position = -1;
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (menu) position = int(menu->actions().indexOf(const_cast<QAction*>(item.Action)));
    QSize mesure = MesurerItem(*item.Action, position, barre);
    // A bar item gets kEspaceBarreMenu on each side: 2 × 6 = 12 more pixels of width.
    if (barre) return mesure + QSize(2 * kEspaceBarreMenu, 0);
    // The popup's last visible item reaches 7 pixels lower, down to the
    // bottom of the window; its content is centred over the whole.
    if (FType == TypeMenu::Popup && menu && TMenuUtilitaires::IsLastMenuVisible(*menu, *item.Action))
        mesure.rheight() += kRallongeDernierItem;
    // The menu adds the widest shortcut text to every item.
    const QFontMetrics metriques(PoliceItem(*item.Action, item.Titre, false));
    // For example, an item measured at 130 with a 40-pixel shortcut returns 90; after the menu
    // adds its widest shortcut of, say, 50, the item is 140 wide.
    mesure.rwidth() -= metriques.horizontalAdvance(item.Raccourci);
    return mesure;
}

void TStyleMenu::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    switch (element) {
        // These cases return without calling the base style, so the platform never paints over the
        // settings' colours.
        case PE_PanelMenu:
            painter->fillRect(option->rect, CouleurQt(CouleurFond()));
            return;
        case PE_PanelMenuBar:
            painter->fillRect(option->rect, CouleurQt(FParametres.Color));
            return;
        case PE_FrameMenu:
            // A menu that is not flat is framed in BorderColor, whatever the
            // platform's style draws: a drop-down over a window of its own
            // colours stays apart from it.
            if (!FParametres.FlatMenu) {
                painter->save();
                painter->setPen(CouleurQt(FParametres.BorderColor));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
            }
            return;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TStyleMenu::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* optionItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    switch (element) {
        case CE_MenuEmptyArea:
            painter->fillRect(option->rect, CouleurQt(CouleurFond()));
            return;
        case CE_MenuBarEmptyArea:
            painter->fillRect(option->rect, CouleurQt(FParametres.Color));
            return;
        case CE_MenuItem:
        case CE_MenuBarItem:
            if (!optionItem) break;
            // The helpers change pen, brush, font, clip, transform and antialiasing; saving and
            // restoring keeps those changes out of the next element Qt paints.
            painter->save();
            DessinerItem(DecrireItem(*optionItem, widget), *optionItem, *painter, widget);
            painter->restore();
            return;
        default:
            break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// The zone is split into a side band of largeurBarre pixels and the rest. With x=0, width 200 and
// a 20-pixel bar, the band is 0–19 and the rest 20–199; mirrored, the band is 180–199 and the rest
// 0–179. The band is painted last, over the rest.
void TStyleMenu::DessinerFond(QPainter& painter, const QRect& zone, int largeurBarre, bool miroir, bool barre,
                              const QWidget* widget) const {
    if (barre) {
        TMenuUtilitaires::Menu_DrawBackGround(painter, zone, FParametres.Color);
        return;
    }
    const QRect bande = miroir ? QRect(zone.left() + zone.width() - largeurBarre, zone.top(), largeurBarre, zone.height())
                               : QRect(zone.left(), zone.top(), largeurBarre, zone.height());
    const QRect reste = miroir ? QRect(zone.left(), zone.top(), zone.width() - largeurBarre, zone.height())
                               : QRect(zone.left() + largeurBarre, zone.top(), zone.width() - largeurBarre, zone.height());
    if (FParametres.Degrade) {
        painter.save();
        // The clip keeps the gradient, which may span the whole window, inside this item's part of
        // it.
        painter.setClipRect(reste, Qt::IntersectClip);
        // The popup's gradient spans the item; the main menu's the whole window.
        const QRect etendue = FType == TypeMenu::Principal && widget ? widget->rect() : reste;
        painter.translate(etendue.topLeft());
        THvDessinerObjet::DrawGradient(painter, etendue, {FParametres.Color, FParametres.EndGradientColor}, true);
        painter.restore();
    } else {
        TMenuUtilitaires::Menu_DrawBackGround(painter, reste, FParametres.Color);
    }
    TMenuUtilitaires::Menu_DrawBackGround(painter, bande, FParametres.BarColor);
}

void TStyleMenu::DessinerItem(const TItem& item, const QStyleOptionMenuItem& option, QPainter& painter,
                              const QWidget* widget) const {
    const bool miroir = option.direction == Qt::RightToLeft;
    // A top-level item of the main menu's bar has no side bar.
    int largeurBarre = item.Barre ? 0 : FParametres.BarWidth;
    // The side bar widens to fit a list picture plus 2: a 24-pixel picture gives a 26-pixel bar.
    if (!item.Barre && item.ImageListe.width() + 2 > largeurBarre) largeurBarre = item.ImageListe.width() + 2;
    QRect zone = option.rect;
    // The first item's top 4 pixels get the menu background with no side bar, and its content
    // starts 4 lower, matching the extra 4 pixels MesurerItem gave it.
    if (item.Premier && !item.Barre) {
        if (FParametres.Degrade)
            DessinerFond(painter, zone, 0, miroir, false, widget);
        else
            TMenuUtilitaires::Menu_DrawBackGround(painter, zone, FParametres.Color);
        zone.setTop(zone.top() + 4);
    }
    if (item.Separateur) {
        DessinerFond(painter, zone, largeurBarre, miroir, item.Barre, widget);
        TMenuUtilitaires::Menu_DrawLineItem(painter, zone, FParametres.SeparatorColor, largeurBarre, !miroir);
        return;
    }
    // Disabled and title items keep their normal background when hovered.
    if (item.Selectionne && item.Actif && !item.Titre) {
        TMenuUtilitaires::Menu_DrawBackGround(painter, zone, FParametres.SelectedColor);
        TMenuUtilitaires::Menu_DrawBorder(painter, zone, FParametres.SelectedBorderColor);
    } else {
        DessinerFond(painter, zone, largeurBarre, miroir, item.Barre, widget);
    }
    DessinerTexte(item, painter, zone, largeurBarre, miroir);
    if (!item.Barre) DessinerImage(item, painter, zone, miroir);
}

void TStyleMenu::DessinerTexte(const TItem& item, QPainter& painter, const QRect& zone, int largeurBarre,
                               bool miroir) const {
    QString texte = item.Libelle;
    if (item.Action && FParametres.OnCustomText) texte = Demander(FParametres.OnCustomText, *item.Action, texte);
    // A default-constructed action lets PoliceItem run when the item has no action.
    const QAction vide;
    painter.setFont(PoliceItem(item.Action ? *item.Action : vide, item.Titre, item.Barre));
    const int format = Qt::AlignVCenter | Qt::TextSingleLine;
    if (item.Titre) {
        painter.setPen(CouleurQt(kCouleurTitre));
        painter.drawText(zone, format | Qt::AlignHCenter | Qt::AlignAbsolute, TMenuUtilitaires::SansMnemonique(texte));
        return;
    }
    // Colour priority: disabled first, then selected, then the owner's colour query, then
    // FontColor.
    TColor couleur = FParametres.FontColor;
    if (!item.Actif)
        couleur = kCouleurDesactive;
    else if (item.Selectionne)
        couleur = FParametres.SelectedFontColor;
    else if (item.Action && FParametres.OnCustomFontColorNonSelected)
        couleur = Demander(FParametres.OnCustomFontColorNonSelected, *item.Action, couleur);
    painter.setPen(CouleurQt(couleur));
    const int droite = zone.left() + zone.width();
    if (item.Barre) {
        painter.drawText(zone, format | Qt::AlignHCenter | Qt::TextShowMnemonic, texte);
        return;
    }
    const QRect zoneTexte = miroir ? QRect(QPoint(zone.left(), zone.top() + 4), QPoint(droite - largeurBarre - 1, zone.bottom()))
                                   : QRect(QPoint(zone.left() + largeurBarre + 4, zone.top()), zone.bottomRight());
    painter.drawText(zoneTexte, format | Qt::TextShowMnemonic | Qt::AlignAbsolute | (miroir ? Qt::AlignRight : Qt::AlignLeft), texte);
    if (!item.Raccourci.isEmpty()) {
        const int largeur = painter.fontMetrics().horizontalAdvance(item.Raccourci);
        // The shortcut sits 16 pixels from the far edge, or from the left edge when mirrored, in a
        // box exactly its own width.
        const int x = miroir ? zone.left() + 16 : droite - largeur - 16;
        painter.drawText(QRect(x, zone.top(), largeur, zone.height()), format | Qt::AlignLeft | Qt::AlignAbsolute, item.Raccourci);
    }
    if (item.SousMenu) {
        // The arrow of a submenu, in the text's colour.
        const int y = zone.top() + zone.height() / 2;
        const int x = miroir ? zone.left() + 6 : droite - 8;
        const int sens = miroir ? -1 : 1;
        // Antialiasing is switched off for a crisp 3-pixel triangle that points right, or left
        // when mirrored. The caller's restore undoes the change.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(CouleurQt(couleur));
        painter.setPen(Qt::NoPen);
        const QPoint pointe[] = {{x, y - 3}, {x + 3 * sens, y}, {x, y + 3}};
        painter.drawPolygon(pointe, 3);
    }
}

// Pictures sit 4 pixels in from the left, or 20 pixels in from the right when mirrored. A checked
// item with an icon gets CheckedColor behind the icon. With only a list picture, it gets a
// bordered 16×16 CheckedColor box. With neither, the check image is drawn at the top plus 3.
void TStyleMenu::DessinerImage(const TItem& item, QPainter& painter, const QRect& zone, bool miroir) const {
    const int x = miroir ? zone.left() + zone.width() - 20 : zone.left() + 4;
    const int haut = zone.top();
    const int bas = zone.top() + zone.height();
    if (item.Coche) {
        if (!item.Bitmap.isNull()) {
            painter.fillRect(QRect(QPoint(x - 2, haut + 1), QPoint(x + item.Bitmap.width() + 1, bas - 2)),
                             CouleurQt(FParametres.CheckedColor));
        } else if (!item.ImageListe.isNull()) {
            TMenuUtilitaires::Menu_DrawBorder(painter, QRect(QPoint(x - 2, haut + 1), QPoint(x + 16, haut + 19)), 0);
            painter.fillRect(QRect(QPoint(x - 1, haut + 2), QPoint(x + 15, haut + 18)), CouleurQt(FParametres.CheckedColor));
        } else {
            painter.drawImage(x, haut + 3, TMenuUtilitaires::ImageCoche());
        }
    }
    // Disabled items get the style's disabled rendering of their picture, made with a default
    // palette; enabled items keep the picture as it is.
    const auto griser = [&](const QImage& image) {
        if (item.Actif) return image;
        QStyleOption option;
        option.palette = QPalette();
        return generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(image), &option).toImage();
    };
    // An icon is centred vertically; a list picture is drawn 3 pixels below the top, over the
    // check box when there is one.
    if (!item.Bitmap.isNull())
        painter.drawImage(x, haut + (zone.height() - item.Bitmap.height()) / 2, griser(item.Bitmap));
    else if (!item.ImageListe.isNull())
        painter.drawImage(x, haut + 3, griser(item.ImageListe));
}
