#include "Ihm/Aide/ServiceAide.h"

#include "Ihm/Aide/PageAide.h"

#include "Plateforme/Rtl/Ansi.h"

qint32 TMonsieurFiche::AfficherAide(const QString& identifiant) {
    if (identifiant.isEmpty()) return 0;
    try {
        const std::optional<TPageAide> page = LirePageAide(LireRessourcePageAide(identifiant));
        if (!page) return 0;
        return 0;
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
