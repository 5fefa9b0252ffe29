/*
 * Static helpers for owner-drawn menus. The click flag and picture index are stored as dynamic
 * properties on the QAction, so any plain action works without a subclass. An item's kind follows
 * from that flag, the separator test and its submenu. The painting helpers only fill rectangles,
 * and the visibility queries walk menu.actions() in order.
 */
#include "Ihm/Menus/MenuUtilitaires.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Menus/StyleMenu.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

namespace {

constexpr const char* kProprieteClic = "orvoAvecClic";
constexpr const char* kProprieteImage = "orvoImageIndex";

}  // namespace

void TMenuUtilitaires::SurClic(QAction& item, std::function<void()> clic) {
    // The flag records whether the handler is non-empty; an empty one sets false and connects
    // nothing, so the item reads as a title unless it is a separator or has a submenu.
    item.setProperty(kProprieteClic, bool(clic));
    // The lambda owns the handler, and the item as context ends the connection with the item.
    if (clic) QObject::connect(&item, &QAction::triggered, &item, [clic = std::move(clic)] { SansException(clic); });
}

bool TMenuUtilitaires::AUnClic(const QAction& item) { return item.property(kProprieteClic).toBool(); }

bool TMenuUtilitaires::EstSeparateur(const QAction& item) {
    return item.isSeparator() || item.text() == QStringLiteral("-");
}

bool TMenuUtilitaires::EstTitre(const QAction& item) {
    // Example: a plain action with no SurClic and no submenu is a title.
    return !AUnClic(item) && !EstSeparateur(item) && !item.menu<QMenu*>();
}

void TMenuUtilitaires::SetImageIndex(QAction& item, int index) { item.setProperty(kProprieteImage, index); }

int TMenuUtilitaires::ImageIndex(const QAction& item) {
    const QVariant index = item.property(kProprieteImage);
    // An item never given an index reads as -1.
    return index.isValid() ? index.toInt() : -1;
}

// Examples: "&Fichier" gives "Fichier", "A&&B" gives "A&B", and a trailing lone "&" is dropped. A
// doubled mark appends the second one and skips past it.
QString TMenuUtilitaires::SansMnemonique(const QString& libelle) {
    QString texte;
    texte.reserve(libelle.size());
    for (qsizetype i = 0; i < libelle.size(); ++i) {
        if (libelle.at(i) == QLatin1Char('&')) {
            if (i + 1 < libelle.size() && libelle.at(i + 1) == QLatin1Char('&')) texte += libelle.at(++i);
            continue;
        }
        texte += libelle.at(i);
    }
    return texte;
}

void TMenuUtilitaires::Menu_SetItemEvent(QMenu& menu, TStyleMenu& style) { style.Accrocher(menu); }

void TMenuUtilitaires::Menu_DrawBackGround(QPainter& painter, const QRect& rectangle, TColor couleur) {
    painter.fillRect(rectangle, CouleurQt(couleur));
}

void TMenuUtilitaires::Menu_DrawBorder(QPainter& painter, const QRect& rectangle, TColor couleur) {
    // An empty rectangle draws nothing.
    if (rectangle.isEmpty()) return;
    const QColor c = CouleurQt(couleur);
    // bottom() and right() are the last pixel inside the rectangle, so the four 1-pixel strips lie
    // on its edge.
    painter.fillRect(rectangle.left(), rectangle.top(), rectangle.width(), 1, c);
    painter.fillRect(rectangle.left(), rectangle.bottom(), rectangle.width(), 1, c);
    painter.fillRect(rectangle.left(), rectangle.top(), 1, rectangle.height(), c);
    painter.fillRect(rectangle.right(), rectangle.top(), 1, rectangle.height(), c);
}

void TMenuUtilitaires::Menu_DrawLineItem(QPainter& painter, const QRect& rectangle, TColor couleur,
                                         int largeurBarre, bool gaucheADroite) {
    // Right and bottom counted past the rectangle, as the line's ends are.
    const int droite = rectangle.left() + rectangle.width();
    // Example: top 10, height 21 gives y = (10 + 10 + 21) / 2 = 20.
    const int y = (rectangle.top() + rectangle.top() + rectangle.height()) / 2;
    // Example: left 0, width 200, bar 26: left to right draws from 30 to 198; mirrored, from 2 to
    // 170.
    const int de = gaucheADroite ? rectangle.left() + largeurBarre + 4 : rectangle.left() + 2;
    const int a = gaucheADroite ? droite - 2 : droite - largeurBarre - 4;
    // A rectangle too narrow for both margins draws no line.
    if (a > de) painter.fillRect(de, y, a - de, 1, CouleurQt(couleur));
}

QFont TMenuUtilitaires::Menu_GetSystemFont() { return PolicePoints(QStringLiteral("Segoe UI"), 9); }

// 0 is returned both for none visible and for the first item visible.
int TMenuUtilitaires::GetFirstVisibleMenuIndex(const QMenu& menu) {
    const auto items = menu.actions();
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isVisible()) return i;
    return 0;
}

int TMenuUtilitaires::GetLastVisibleMenuIndex(const QMenu& menu) {
    const auto items = menu.actions();
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (items[i]->isVisible()) return i;
    return 0;
}

bool TMenuUtilitaires::IsLastMenuVisible(const QMenu& menu, const QAction& item) {
    if (!item.isVisible()) return false;
    const auto items = menu.actions();
    // indexOf takes a non-const pointer; the item is only compared, not changed.
    const qsizetype position = items.indexOf(const_cast<QAction*>(&item));
    if (position < 0) return false;
    for (qsizetype i = position + 1; i < items.size(); ++i)
        if (items[i]->isVisible()) return false;
    return true;
}

const QImage& TMenuUtilitaires::ImageCoche(int cote) {
    // Each size is drawn once, on first call, and lives until exit, so the returned reference
    // stays valid. Any side but 16 gives the 13-pixel image.
    static const auto dessiner = [](int taille) {
        QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRect(2, 2, 8, 8));
        return image;
    };
    static const QImage coche13 = dessiner(13);
    static const QImage coche16 = dessiner(16);
    return cote == 16 ? coche16 : coche13;
}
