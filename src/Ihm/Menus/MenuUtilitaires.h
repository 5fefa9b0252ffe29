#pragma once
// What owner-drawn menus share: the kinds of item, the painting steps, the
// system menu font and the check mark.
//
// An item is a QAction. Its click handler is given through SurClic: an item
// without one, that is no separator and has no submenu, is a title item. A
// separator is a separator action or an item whose caption is "-". An item
// may name a picture of its menu's picture list by ImageIndex (-1: none);
// its icon is its own picture.

#include "Ihm/Dessin/Color.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPainter;
class TStyleMenu;

class TMenuUtilitaires {
public:
    TMenuUtilitaires() = delete;

    // The click handler, run without letting an exception through.
    static void SurClic(QAction& item, std::function<void()> clic);
    static bool AUnClic(const QAction& item);
    static bool EstSeparateur(const QAction& item);
    static bool EstTitre(const QAction& item);
    static void SetImageIndex(QAction& item, int index);
    static int ImageIndex(const QAction& item);
    // The caption as drawn: mnemonic marks removed ("&&" stays one "&").
    static QString SansMnemonique(const QString& libelle);

    // The menu and every submenu below it are measured and drawn by the
    // style, which also follows their later submenus.
    static void Menu_SetItemEvent(QMenu& menu, TStyleMenu& style);

    static void Menu_DrawBackGround(QPainter& painter, const QRect& rectangle, TColor couleur);
    static void Menu_DrawBorder(QPainter& painter, const QRect& rectangle, TColor couleur);
    // A line at the vertical middle, from the bar's end + 4 to the right - 2
    // (mirrored: from the left + 2 to the bar's start - 4).
    static void Menu_DrawLineItem(QPainter& painter, const QRect& rectangle, TColor couleur, int largeurBarre,
                                  bool gaucheADroite);
    // The system menu font (the platform's default scheme: Segoe UI 9,
    // whose stand-in the font configuration chooses) and its colour.
    static QFont Menu_GetSystemFont();
    static constexpr TColor kCouleurPoliceSysteme = 0xFF000007;  // clMenuText

    // Position of the first or last visible item of the menu; 0 when none.
    static int GetFirstVisibleMenuIndex(const QMenu& menu);
    static int GetLastVisibleMenuIndex(const QMenu& menu);
    // False for an invisible item or one not in the menu; true when no
    // visible item follows it.
    static bool IsLastMenuVisible(const QMenu& menu, const QAction& item);

    // The check mark of the whole program (the platform has no bitmap of its
    // own here): a ring in (2, 2, 11, 11), transparent elsewhere, on a square
    // of `cote` pixels (13 for popup menus, 16 in the main menu's list).
    static const QImage& ImageCoche(int cote = 13);
};
