#pragma once
// The controls' gallery: sheets showing each control in its main states.
// The gallery tool shows them or writes one PNG per sheet; the window tests
// compare the same sheets with their reviewed references, so a sheet is
// built by one function used by both.

#include "Ihm/Couleurs/JeuxCouleurs.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class THvbsSkinData;
class TModuleDeRessources;

// What a sheet's controls are given: the skin data loaded from the generated
// skin file (the artwork's pictures are in the attached language module),
// and the colour set the relay's panels and dialogs are drawn in (the
// artwork's own; the readability test asks for the program's).
struct TContextePlanche {
    THvbsSkinData* Skin = nullptr;
    int Jeu = kJeuOlive;
};

struct TypePlanche {
    QString Nom;  // the PNG's name, without extension ("boutons_skin")
    std::function<std::unique_ptr<QWidget>(const TContextePlanche&)> Construire;
};

// A sheet laid out as a grid: each control in its own cell, under a plain
// text caption saying its state. The sheet owns the controls added.
class TPlanche : public QWidget {
public:
    explicit TPlanche(int colonnes = 4);
    // Adds the control in the next cell; returns it for chaining set-up.
    QWidget* Ajouter(const QString& legende, QWidget* controle);

private:
    int FColonnes;
    int FSuivante = 0;
    QGridLayout* FGrille;
};

// The language module and skin file built beside the programs (the folder
// holding fr.rcc and ZEBSkin2011.skn), attached and loaded for the sheets'
// life. A missing file leaves the sheets without skin.
class TEnvironnementPlanches {
public:
    explicit TEnvironnementPlanches(const QString& dossierModule);
    ~TEnvironnementPlanches();
    TEnvironnementPlanches(const TEnvironnementPlanches&) = delete;
    TEnvironnementPlanches& operator=(const TEnvironnementPlanches&) = delete;

    TContextePlanche Contexte() const { return {FSkin.get()}; }

private:
    std::unique_ptr<TModuleDeRessources> FModule;
    std::unique_ptr<THvbsSkinData> FSkin;
};

// Every sheet, theme after theme. Each theme declares its list here and adds
// it in Planche.cpp.
std::vector<TypePlanche> ToutesLesPlanches();
std::vector<TypePlanche> PlanchesMenus();
std::vector<TypePlanche> PlanchesBandeaux();
std::vector<TypePlanche> PlanchesBoutons();
std::vector<TypePlanche> PlanchesOnglets();
std::vector<TypePlanche> PlanchesDialogues();
std::vector<TypePlanche> PlanchesFormes();
std::vector<TypePlanche> PlanchesListes();
// The relay's panels, dialogs and screens, over fake data.
std::vector<TypePlanche> PlanchesUtilisateursConnectes();
std::vector<TypePlanche> PlanchesSecurite();
std::vector<TypePlanche> PlanchesFichesRelais();
std::vector<TypePlanche> PlanchesEcransRelais();
