/*
 * Copies the family, size and style of a skin font onto a control's font, and gives the skin
 * font's colour or clWindowText.
 */
#include "Ihm/Cases/PoliceSkin.h"

#include "Ihm/Dessin/CouleursSysteme.h"

void PrendreFormePoliceSkin(QFont& police, const TPoliceCouleur& source) {
    const QFont& s = source.Police;
    if (police.family() != s.family()) police.setFamily(s.family());
    // Pixel size wins over point size; with neither set, the control's own size stays.
    if (s.pixelSize() > 0)
        police.setPixelSize(s.pixelSize());
    else if (s.pointSizeF() > 0)
        police.setPointSizeF(s.pointSizeF());
    police.setBold(s.bold());
    police.setWeight(s.weight());
    police.setItalic(s.italic());
    police.setUnderline(s.underline());
    police.setStrikeOut(s.strikeOut());
}

TColor CouleurPoliceSkin(const TPoliceCouleur& source) { return source.Couleur.value_or(clWindowText); }
