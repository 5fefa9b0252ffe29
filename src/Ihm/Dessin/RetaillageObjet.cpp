/*
 * Measures texts with a font's metrics and sizes combo boxes and buttons to them, optionally
 * setting the house-style font and height first so that the measures use it.
 */
#include "Ihm/Dessin/RetaillageObjet.h"

#include "Ihm/Dessin/Polices.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

int THvRetaillageObjet::LargeurBoutonSelonCharte(int largeurTexte) {
    // A text 30 wide gives max(75, 60) = 75; a text 60 wide gives 90.
    return std::max(kLargeurMinBoutonCharte, largeurTexte + kMargeBoutonCharte);
}

void THvRetaillageObjet::RetaillerComboFonctionContenu(QComboBox& combo, bool selonCharte) {
    if (selonCharte) {
        // The font is set before anything is measured, so every width below is taken in the house
        // font.
        combo.setFont(PolicePoints(QStringLiteral("Arial"), 8, fsBold));
        combo.setFixedHeight(kHauteurComboCharte);
    }
    // With no item selected, the current text is not one of the items, so it is measured as well;
    // with a selection it is already among the items below.
    int largeur = combo.currentIndex() < 0 ? LargeurTexteSelonPolice(combo.font(), combo.currentText()) : 0;
    for (int i = 0; i < combo.count(); ++i)
        largeur = std::max(largeur, LargeurTexteSelonPolice(combo.font(), combo.itemText(i)));
    // Widest text 60 wide gives a fixed width of 85.
    combo.setFixedWidth(largeur + kMargeCombo);
}

void THvRetaillageObjet::RetaillerBoutonPourTexte(QWidget& bouton, const QString& texte, bool selonCharte) {
    if (selonCharte) {
        bouton.setFont(PolicePoints(QStringLiteral("Arial"), 8));
        bouton.resize(LargeurBoutonSelonCharte(LargeurTexteSelonPolice(bouton.font(), texte)), kHauteurBoutonCharte);
    } else {
        // The height stays as it is and no margin is added: the button is exactly as wide as its
        // text.
        bouton.resize(LargeurTexteSelonPolice(bouton.font(), texte), bouton.height());
    }
}

int THvRetaillageObjet::LargeurTexteSelonPolice(const QFont& police, const QString& texte) {
    return QFontMetrics(police).horizontalAdvance(texte);
}

int THvRetaillageObjet::HauteurTexteSelonPolice(const QFont& police, const QString&) {
    // A line's height: the same for every text, as the platform measures it.
    return QFontMetrics(police).height();
}
