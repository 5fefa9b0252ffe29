/*
 * Converts between the cells of a list axis and extents in pixels, and between those extents and a
 * scroll bar's 32-bit values. ValeursBarre picks a scale that keeps the bar's values within 2^30.
 * PixelDePosition turns a bar position back into pixels, and CelluleAuPixel turns pixels into the
 * first cell to show.
 */
#include "Ihm/ListesSkin/DefilementPixels.h"

#include <algorithm>

namespace {

// What a bar's 32-bit values may reach, with room for its own sums.
constexpr qint64 kValeurBarreMax = qint64(1) << 30;

}  // namespace

qint64 EtenduePixels(const TAxePixels& axe, qint64 fin) {
    fin = std::min(fin, axe.Nombre);
    if (fin <= axe.Premier) return 0;
    // Every cell is taken at the first one's size: three cells 20 wide with a line of 1 give 63.
    if (axe.Uniforme) return (fin - axe.Premier) * (qint64(axe.Taille(axe.Premier)) + axe.Ligne);
    qint64 somme = 0;
    for (qint64 i = axe.Premier; i < fin; ++i) somme += qint64(axe.Taille(i)) + axe.Ligne;
    return somme;
}

qint64 TotalPixels(const TAxePixels& axe) {
    const qint64 somme = EtenduePixels(axe, axe.Nombre);
    // The line after the last cell is dropped, so those three cells total 62; an empty axis totals
    // 0.
    return somme > 0 ? somme - axe.Ligne : 0;
}

qint64 CelluleAuPixel(const TAxePixels& axe, qint64 position, bool aLaFin) {
    if (axe.Nombre <= axe.Premier) return axe.Premier;
    qint64 cellule = axe.Nombre - 1;
    if (axe.Uniforme) {
        const qint64 pas = qint64(axe.Taille(axe.Premier)) + axe.Ligne;
        // With a step of 20, positions 1 to 21 give Premier and 22 gives Premier + 1, as the loop
        // below does with its cumulative sum starting at 1.
        if (pas > 0) cellule = axe.Premier + std::max<qint64>(0, (position - 1 - 1 + pas) / pas - 1);
    } else {
        qint64 cumul = 1;
        for (qint64 i = axe.Premier; i < axe.Nombre; ++i) {
            cumul += qint64(axe.Taille(i)) + axe.Ligne;
            if (cumul >= position) {
                cellule = i;
                break;
            }
        }
    }
    cellule = std::min(cellule, axe.Nombre - 1);
    return aLaFin ? std::min(cellule + 1, axe.Nombre - 1) : cellule;
}

TValeursBarre ValeursBarre(qint64 total, qint64 page, qint64 decalage) {
    TValeursBarre v;
    // A total of 3,000,000,000 pixels gives Echelle 3 (rounded up), so Max is 1,000,000,000 and
    // fits an int with room to spare.
    v.Echelle = std::max<qint64>(1, (total + kValeurBarreMax - 1) / kValeurBarreMax);
    v.Max = int(std::max<qint64>(1, (total + v.Echelle - 1) / v.Echelle));
    v.Page = int(std::clamp<qint64>(page / v.Echelle, 1, v.Max));
    // A total of 1000, a page of 300 and 800 scrolled away give Echelle 1 and Page 300. Position
    // 801 is then held to 701, the last position whose page still fits.
    v.Position = int(std::clamp<qint64>(1 + decalage / v.Echelle, 1, std::max(1, v.Max - v.Page + 1)));
    v.Actif = v.Max - v.Min >= v.Page;
    return v;
}

qint64 PixelDePosition(const TValeursBarre& valeurs, int position) {
    // This undoes the scaling of ValeursBarre: with Echelle 3, position 301 gives pixel 901.
    return 1 + qint64(position - 1) * valeurs.Echelle;
}
