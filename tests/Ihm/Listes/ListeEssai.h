#pragma once
// What the list tests share: a string list on manual timers and clock, an
// owner that writes down its walk, and points of cells.

#include "HarnaisIhm/References.h"
#include "Ihm/Listes/StringList.h"

#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <memory>

struct TListeEssai {
    THorlogeManuelle Horloge;
    TMinuteursManuels Minuteurs{Horloge};
    std::unique_ptr<TZeBStringList> Liste = std::make_unique<TZeBStringList>(nullptr, Minuteurs);
    QStringList Marche;  // S, P<col>,<row>, A<col>,<row>, R

    // Rows of 24 and columns of 64 with lines of 1; shown offscreen.
    explicit TListeEssai(int largeur = 300, int hauteur = 200) {
        Liste->resize(largeur, hauteur);
        Liste->SurSauverPointeurs = [this](QWidget*) { Marche << QStringLiteral("S"); };
        Liste->SurAccederAuPremier = [this](QWidget*, TListCoord c) {
            Marche << QStringLiteral("P%1,%2").arg(c.X).arg(c.Y);
            return true;
        };
        Liste->SurAvancer = [this](QWidget*, TListCoord c) {
            Marche << QStringLiteral("A%1,%2").arg(c.X).arg(c.Y);
            return true;
        };
        Liste->SurRestaurerPointeurs = [this](QWidget*) { Marche << QStringLiteral("R"); };
        Liste->show();
    }

    // One paint; the walk it made.
    QStringList Peindre() {
        Marche.clear();
        Image = Capturer(*Liste);
        return Marche;
    }
    QImage Image;

    // The centre of a cell in the widget's coordinates.
    QPoint Point(qint32 colonne, qint32 ligne) const { return Liste->RectangleCellule(colonne, ligne).center(); }
    // The colour painted at a point of the client area.
    QColor Pixel(int x, int y) const { return Image.pixelColor(Liste->ClientOrigine() + QPoint(x, y)); }
};

// The walk of one zone: save, first, advances, restore.
inline QStringList MarcheZone(qint32 colonne, qint32 premiere, qint32 derniere) {
    QStringList marche{QStringLiteral("S"), QStringLiteral("P%1,%2").arg(colonne).arg(premiere)};
    for (qint32 ligne = premiere + 1; ligne <= derniere; ++ligne) marche << QStringLiteral("A%1,%2").arg(colonne).arg(ligne);
    return marche << QStringLiteral("R");
}
