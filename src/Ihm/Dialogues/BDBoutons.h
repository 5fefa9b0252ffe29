#pragma once
// The eleven standard buttons of dialogs: their numbers, captions (resource
// strings, so that the language module can translate them) and the modal
// result each one answers.

#include <QString>
#include <QtGlobal>

#include <initializer_list>

enum THvBDBouton : quint8 {
    HvBAucun = 0,  // no button is ever made for it
    HvBYes = 1,
    HvBYesToAll = 2,
    HvBNo = 3,
    HvBNoToAll = 4,
    HvBCancel = 5,
    HvBOK = 6,
    HvBRetry = 7,
    HvBFermer = 8,
    HvBCreer = 9,
    HvBInterrompre = 10,
    HvBExporter = 11,
};
inline constexpr int kDernierBouton = HvBExporter;

// A set of buttons: bit n stands for value n.
class THvBDBoutons {
public:
    constexpr THvBDBoutons() = default;
    constexpr THvBDBoutons(std::initializer_list<THvBDBouton> boutons) {
        for (THvBDBouton b : boutons) FBits = quint16(FBits | Bit(b));
    }
    static constexpr THvBDBoutons DeBits(quint16 bits) {
        THvBDBoutons e;
        e.FBits = bits;
        return e;
    }

    constexpr bool Contient(THvBDBouton b) const { return (FBits & Bit(b)) != 0; }
    constexpr void Ajouter(THvBDBouton b) { FBits = quint16(FBits | Bit(b)); }
    constexpr void Retirer(THvBDBouton b) { FBits = quint16(FBits & ~Bit(b)); }
    constexpr bool EstVide() const { return FBits == 0; }
    constexpr quint16 Bits() const { return FBits; }
    constexpr bool operator==(const THvBDBoutons&) const = default;

private:
    static constexpr quint16 Bit(THvBDBouton b) { return quint16(1u << b); }
    quint16 FBits = 0;
};

// The caption of a button (empty for HvBAucun), with its accelerator.
QString CaptionBouton(THvBDBouton bouton);

// The modal result of a button: Oui 6, Oui pour tous 10, Non 7, Non pour
// tous 9, Annuler 2, Valider, Fermer and Exporter 1, Réessayer 4; Créer,
// Interrompre and no button 0.
constexpr qint32 ResultatBouton(THvBDBouton bouton) {
    constexpr qint32 kResultats[kDernierBouton + 1] = {0, 6, 10, 7, 9, 2, 1, 4, 1, 0, 0, 1};
    return bouton <= kDernierBouton ? kResultats[bouton] : 0;
}

// The button that Esc and the band's close button choose: Annuler when it
// is in the set, else Non pour tous, else Non, else Fermer.
constexpr THvBDBouton BoutonEchap(THvBDBoutons boutons) {
    for (THvBDBouton b : {HvBCancel, HvBNoToAll, HvBNo})
        if (boutons.Contient(b)) return b;
    return HvBFermer;
}
