/*
 * Builds the gallery sheet of the client-server security panel over a fixed, made-up report.
 * RapportGalerie writes the report text in the panel's format. PanneauControleGalerie creates the
 * panel with the sheet's skin, fixes its size and background, sets the security level, shows the
 * report and names column 1's sort label.
 */
#include "PlanchePanneauControle.h"

#include "RelaisIhm/PanneauControle/FichePanneauControleSecuriteClientServeur.h"

#include "Communication/ClientServeur/Serveur.h"
#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/PanneauxSkin/CouleurFond.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"

namespace {

// A report as the security parameters write it.
QString RapportGalerie() {
    // The status words come from the blacklisting texts, not typed in, so they read as the panel
    // expects.
    const QString suspendue = BlackListageClientServeur_RS_EnBlackListe.Texte();
    const QString libre = BlackListageClientServeur_RS_PasEnBlackListe.Texte();
    // Six fields per connected post: status, address, name, time, then two counts; six posts, the
    // last one suspended.
    const QStringList postes = {
        libre,     QStringLiteral("10.0.0.5"),     QString(),                       QStringLiteral("09:58:10"), QStringLiteral("0"), QStringLiteral("3"),
        libre,     QStringLiteral("10.0.0.5"),     QStringLiteral("SALLE-INFO-3"),  QStringLiteral("09:58:10"), QStringLiteral("0"), QStringLiteral("3"),
        libre,     QStringLiteral("192.168.1.20"), QString(),                       QStringLiteral("10:12:40"), QStringLiteral("1"), QStringLiteral("52"),
        libre,     QStringLiteral("192.168.1.20"), QStringLiteral("POSTE-B"),       QStringLiteral("10:12:40"), QStringLiteral("1"), QStringLiteral("40"),
        libre,     QStringLiteral("192.168.1.20"), QStringLiteral("POSTE-A"),       QStringLiteral("10:14:55"), QStringLiteral("0"), QStringLiteral("12"),
        suspendue, QStringLiteral("172.16.4.7"),   QString(),                       QStringLiteral("10:20:31"), QStringLiteral("3"), QStringLiteral("250"),
    };
    // Each section is a name, "?", its entries each ending in ";", then "?". The identified-post
    // section is left empty.
    return QStringLiteral("IPPosteConnecte?") + postes.join(u';') +
           QStringLiteral(";?PosteConnecteIdentifie??DateHeureSaturation?14/12/2026 10:05:12;14/12/2026 09:41:03;?");
}

}  // namespace

std::unique_ptr<TFichePanneauControleSecuriteClientServeur> PanneauControleGalerie(const TContextePlanche& contexte) {
    // No parent: the caller owns the panel through the returned pointer.
    auto panneau = std::make_unique<TFichePanneauControleSecuriteClientServeur>(nullptr, TContextePanneau{{}, contexte.Skin});
    // A fixed size keeps the sheet's picture the same size on every run.
    panneau->setFixedSize(820, 360);
    // The environment's skin data has no colour set chosen: the frame takes
    // the sheet's set's colour.
    DefinirCouleurFond(*panneau, JeuxCouleursPredefinis()[contexte.Jeu].CouleurLight);
    panneau->SetNiveauSecurite(3);
    panneau->AfficherRapport(RapportGalerie());
    panneau->ZeBSortedStringListIPPosteConnecte->SetLibelleTri(1, QStringLiteral("ColPosteconnecteIP"));
    return panneau;
}
