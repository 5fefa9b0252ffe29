#pragma once
// The measuring and drawing of owner-drawn menus: one QProxyStyle per menu,
// set on the menu and each of its submenus, draws every item from the
// menu's settings (side bar, gradient, selection, title items, check marks,
// pictures, shortcut text, right-to-left mirroring) and gives a flat menu
// its rounded window by a mask. The menus themselves (THvPopupMenu,
// THvMainMenu) only hold the settings.

#include "Cadre/Formateurs/ConversionChaine.h"
#include "Ihm/Dessin/Color.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QProxyStyle>

#include <functional>

class QAction;

// Queries of the owner about one item.
using TypeFunctionQueryText = std::function<QString(const QAction& item)>;
using TypeFunctionQueryColor = std::function<TColor(const QAction& item)>;
using TypeFunctionQueryFontStyle = std::function<TFontStyles(const QAction& item)>;

// A popup menu's settings with their defaults; the main menu sets its own.
struct TParametresMenu {
    int MenuItemHeight = 21;
    int SeparatorHeight = 21;
    int BarWidth = 20;
    TColor BarColor = clBtnFace;
    TColor Color = 0x00008000;
    TColor EndGradientColor = 0;
    TColor SeparatorColor = 0x00FF0000;
    TColor CheckedColor = 0;
    TColor SelectedBorderColor = 0x00FF00FF;
    TColor SelectedColor = 0x000000FF;
    TColor SelectedFontColor = 0x00FFFFFF;
    TColor FontColor = 0;
    TColor BorderColor = 0x0000FFFF;  // the frame of a menu that is not flat
    bool FlatMenu = true;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 9;
    bool UseSystemFont = true;
    int RayonCourbure = 8;
    bool Degrade = true;
    bool PositionnementLikeBarMenu = false;  // Qt keeps every menu on its screen
    QFont FontMenuTitre = PolicePoints(QStringLiteral("Arial"), 8, fsBold);
    // The menu's picture list, by ImageIndex.
    QList<QImage> Images;
    TypeFunctionQueryText OnCustomText;
    TypeFunctionQueryColor OnCustomFontColorNonSelected;
    TypeFunctionQueryFontStyle OnCustomStyleColorNonSelected;
};

// A menu whose style options carry the item they describe (the style reads
// it from QStyleOption::styleObject); the toolkit's menus and submenus are
// of this kind.
class TMenuDessine : public QMenu {
public:
    // Separators are drawn where they are, also first or last.
    explicit TMenuDessine(QWidget* parent = nullptr);
    TMenuDessine(const QString& titre, QWidget* parent);
    // A submenu of the same kind, titled `libelle`.
    TMenuDessine* AjouterSousMenu(const QString& libelle);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

class TStyleMenu : public QProxyStyle {
public:
    enum class TypeMenu { Popup, Principal };

    // The settings belong to the menu, which outlives its style.
    TStyleMenu(const TParametresMenu& parametres, TypeMenu type);

    // Sets the style on the menu (a QMenu or the main menu's QMenuBar) and
    // every submenu below it, now and when one is added later.
    void Accrocher(QWidget& menu);

    // The size of an item: `position` in its menu, `barre` for an item of
    // the main menu's bar.
    QSize MesurerItem(const QAction& item, int position, bool barre) const;
    // The font of an item's text.
    QFont PoliceItem(const QAction& item, bool titre, bool barre) const;

    int pixelMetric(PixelMetric metrique, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& taille,
                           const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    struct TItem;
    TItem DecrireItem(const QStyleOptionMenuItem& option, const QWidget* widget) const;
    void DessinerItem(const TItem& item, const QStyleOptionMenuItem& option, QPainter& painter,
                      const QWidget* widget) const;
    void DessinerFond(QPainter& painter, const QRect& zone, int largeurBarre, bool miroir, bool barre,
                      const QWidget* widget) const;
    void DessinerTexte(const TItem& item, QPainter& painter, const QRect& zone, int largeurBarre,
                       bool miroir) const;
    void DessinerImage(const TItem& item, QPainter& painter, const QRect& zone, bool miroir) const;
    void AppliquerMasque(QMenu& menu) const;
    TColor CouleurFond() const;

    const TParametresMenu& FParametres;
    TypeMenu FType;
};
