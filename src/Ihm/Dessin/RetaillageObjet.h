#pragma once
// Measuring text and sizing controls to it. Texts are measured with the
// font's metrics at the toolkit's fixed 96 dpi (Polices.h), never on a
// screen, so sizes are the same on every machine.

#include <QFont>
#include <QString>

class QComboBox;
class QWidget;

class THvRetaillageObjet {
public:
    THvRetaillageObjet() = delete;

    static constexpr int kLargeurMinBoutonCharte = 75;
    static constexpr int kMargeBoutonCharte = 30;
    static constexpr int kHauteurBoutonCharte = 26;
    static constexpr int kHauteurComboCharte = 20;
    static constexpr int kMargeCombo = 25;

    // The width of a button following the house style for a text w wide:
    // max(75, w + 30).
    static int LargeurBoutonSelonCharte(int largeurTexte);

    // Following the house style, the combo box gets "Arial" bold 8 and is 20
    // high; its width becomes that of its widest text (its current text when
    // nothing is selected, and every item) + 25.
    static void RetaillerComboFonctionContenu(QComboBox& combo, bool selonCharte);
    // Following the house style, the button gets "Arial" 8, is 26 high and
    // LargeurBoutonSelonCharte wide; otherwise its width becomes the text's.
    static void RetaillerBoutonPourTexte(QWidget& bouton, const QString& texte, bool selonCharte);

    static int LargeurTexteSelonPolice(const QFont& police, const QString& texte);
    static int HauteurTexteSelonPolice(const QFont& police, const QString& texte);
};
