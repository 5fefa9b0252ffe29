#pragma once
// The main window's central area: one panel at a time, made by its factory
// each time it is shown, told to save (AvantLiberation) before it goes.
// Letting a panel go (also on a lock that comes from a timer while an
// in-place input or a box of the panel waits in its own loop) cancels the
// input, closes the boxes on screen and frees the panel deferred, once no
// event loop entered since it was made still runs: those loops unwind over
// a living panel.

#include "RelaisIhm/AffichagesTemporaires/AffichageTemporaire.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class THvSkinFrame;

// The three panels, in the banner's order.
enum TypePanneauPrincipal : quint8 { PP_UtilisateursConnectes, PP_ParametresConnexion, PP_ParametresSecurite };
inline constexpr int kNombrePanneaux = 3;

// Creates a panel (a skinned frame that answers IAffichageTemporaire).
using TFabriquePanneau = std::function<THvSkinFrame*(QWidget* parent, const TContextePanneau& contexte)>;

class THotePanneaux {
public:
    // The deferred frees run in the owner's thread and stop with it.
    explicit THotePanneaux(QObject* proprietaire) : FProprietaire(proprietaire) {}

    // Where the panels are placed: a widget with a layout.
    void SetPlace(QWidget* place) { FPlace = place; }
    void SetFabrique(TypePanneauPrincipal panneau, TFabriquePanneau fabrique);

    // Makes that panel the current one: false when it has no factory.
    bool Choisir(TypePanneauPrincipal panneau);
    // Makes the current panel in its place and shows it: false when none was made.
    bool Creer(const TContextePanneau& contexte);
    // Lets the current panel go (saved first): hidden at once, freed later.
    void Liberer();
    // Frees the panels let go over which no loop runs any more.
    void Purger();
    // Refreshes the panel shown.
    void Actualiser();

    QWidget* Panneau() const { return FPanneau.data(); }
    TypePanneauPrincipal Courant() const { return FCourant; }

private:
    QObject* FProprietaire;
    QWidget* FPlace = nullptr;
    std::array<TFabriquePanneau, kNombrePanneaux> FFabriques;
    QPointer<QWidget> FPanneau;
    int FNiveauPanneau = 0;  // the event loops' nesting when it was made
    struct TPanneauRetire {
        QPointer<QWidget> Panneau;
        int Niveau;
    };
    std::vector<TPanneauRetire> FPanneauxRetires;
    TypePanneauPrincipal FCourant = PP_UtilisateursConnectes;
};
