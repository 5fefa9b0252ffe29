/*
 * Builds the gallery's sheets. TPlanche fills a grid row by row, each cell a caption above a
 * control. TEnvironnementPlanches keeps the language module attached and the skin loaded for its
 * lifetime. ToutesLesPlanches joins the themes' lists in a fixed order, and that order is the
 * order of the sheets.
 */
#include "Planche.h"

#include "Cadre/Traduction/ModuleDeRessources.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

// The grid is created as this widget's layout.
TPlanche::TPlanche(int colonnes) : FColonnes(colonnes), FGrille(new QGridLayout(this)) {
    FGrille->setSpacing(8);
    FGrille->setContentsMargins(8, 8, 8, 8);
}

QWidget* TPlanche::Ajouter(const QString& legende, QWidget* controle) {
    auto* cellule = new QWidget(this);
    auto* colonne = new QVBoxLayout(cellule);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto* etiquette = new QLabel(cellule);
    etiquette->setTextFormat(Qt::PlainText);
    etiquette->setText(legende);
    colonne->addWidget(etiquette);
    // Reparented into the cell, the control is deleted with the sheet.
    controle->setParent(cellule);
    colonne->addWidget(controle, 0, Qt::AlignLeft | Qt::AlignTop);
    colonne->addStretch();
    // Row-major: with 4 columns, the sixth control (FSuivante 5) lands in row 1, column 1.
    FGrille->addWidget(cellule, FSuivante / FColonnes, FSuivante % FColonnes);
    ++FSuivante;
    return controle;
}

TEnvironnementPlanches::TEnvironnementPlanches(const QString& dossierModule)
    : FModule(std::make_unique<TModuleDeRessources>(dossierModule + QStringLiteral("/fr.rcc"), nullptr)),
      FSkin(std::make_unique<THvbsSkinData>()) {
    // The module is attached before the skin file is read, so the skin can find its pictures in
    // it.
    FModule->AttacherATousLesModules();
    FSkin->ChargerFichierSkin(dossierModule + QStringLiteral("/ZEBSkin2011.skn"));
}

// Defined here, where both owned types are complete, as unique_ptr needs to delete them.
TEnvironnementPlanches::~TEnvironnementPlanches() = default;

std::vector<TypePlanche> ToutesLesPlanches() {
    std::vector<TypePlanche> planches;
    // Each theme appends its sheets here.
    for (auto theme : {PlanchesMenus, PlanchesBandeaux, PlanchesBoutons, PlanchesOnglets, PlanchesDialogues,
                       PlanchesFormes, PlanchesListes, PlanchesUtilisateursConnectes, PlanchesSecurite,
                       PlanchesFichesRelais, PlanchesEcransRelais})
        for (TypePlanche& planche : theme()) planches.push_back(std::move(planche));
    return planches;
}
