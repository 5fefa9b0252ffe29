/*
 * Implements the help service. AfficherAide loads the page resource into a translation editor
 * built with the default skin, shows its box, and maps the clicked button to a result.
 * LireTitreAide converts the raw page bytes and scans out the title without a full parse.
 */
#include "Ihm/Aide/ImplMonsieurFiche.h"

#include "Ihm/Aide/PageAide.h"
#include "Ihm/Aide/TraductionEditeur.h"
#include "Ihm/GestionSkin/GestionSkin.h"

#include "Plateforme/Rtl/Ansi.h"

qint32 TMonsieurFiche::AfficherAide(const QString& identifiant) {
    if (identifiant.isEmpty()) return 0;
    try {
        const Ref<IGestionSkin> gestion = GetGestionSkin();
        THvTraductionEditeur editeur(gestion ? gestion->GetSkinDataDefaut() : nullptr);
        // A page that fails to load returns 0 before any box is built or shown.
        if (!editeur.Charger(LireRessourcePageAide(identifiant))) return 0;
        THvCustomBoiteDeDialogue* boite = editeur.Boite();
        if (!boite) return 0;
        boite->Afficher(true);
        return ResultatBouton(boite->BoutonClique());
    } catch (...) {
        return 0;
    }
}

QString TMonsieurFiche::LireTitreAide(const QString& identifiant) {
    try {
        return ExtraireTitreAide(AnsiVersTexte(LireRessourcePageAide(identifiant)));
    } catch (...) {
        return {};
    }
}
