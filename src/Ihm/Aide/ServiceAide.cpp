/*
 * Shows a help page in its own modal window and reads a page's title for hints. Any failure,
 * whether an empty identifier, an unreadable page or an exception, gives 0 or an empty title
 * rather than leaving the call.
 */
#include "Ihm/Aide/ServiceAide.h"

#include "Ihm/Aide/FenetreAide.h"
#include "Ihm/Aide/PageAide.h"
#include "Ihm/Skin/GestionSkin.h"

#include "Plateforme/Rtl/Ansi.h"

qint32 TMonsieurFiche::AfficherAide(const QString& identifiant) {
    if (identifiant.isEmpty()) return 0;
    try {
        const std::optional<TPageAide> page = LirePageAide(LireRessourcePageAide(identifiant));
        if (!page) return 0;
        const Ref<IGestionSkin> gestion = GetGestionSkin();
        const std::unique_ptr<THvMrFicheEditeur> fenetre =
            CreerFenetreAide(*page, gestion ? gestion->GetSkinDataDefaut() : nullptr);
        // The modal result, or 0 when no window could be built.
        return fenetre ? fenetre->ShowModal() : 0;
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
