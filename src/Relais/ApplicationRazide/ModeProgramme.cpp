#include "Relais/ApplicationRazide/ModeProgramme.h"

#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"

namespace {

// The options that install or remove a service, which the application treats.
bool EstOptionService(const QString& parametre) {
    for (const char16_t* nom : {u"InstallerServiceNT", u"DesinstallerServiceNT", u"DesinstallerServicesNTOrvo"})
        if (TCmdLine::EstSwitch(parametre, nom)) return true;
    return false;
}

}  // namespace

TChoixMode ChoisirMode(const QStringList& parametres, bool ecranDisponible) {
    TChoixMode choix;
    const QString terminal = QString::fromUtf16(kOptionTerminal);
    bool avecTerminal = false;
    const bool service = TServiceNTOrvo::ServiceDemande(parametres);
    qsizetype programme = 0;  // the program's own parameters, before "--"
    bool debogage = false;
    for (qsizetype i = 0; i < parametres.size(); ++i) {
        const QString& parametre = parametres[i];
        if (i > 0 && !debogage) {
            if (parametre == u"--") {
                debogage = true;
            } else if (parametre == terminal) {
                avecTerminal = true;
                continue;
            } else {
                if (parametre == u"--help" || parametre == u"-h" || parametre == u"-?") {
                    choix.Mode = TModeProgramme::Aide;
                    return choix;
                }
                if (EstOptionService(parametre)) choix.Mode = TModeProgramme::Installation;
                ++programme;
            }
        }
        choix.Parametres << parametre;
    }
    // The service run is only ADRESSE PORT MOTDEPASSE -svc, as the unit
    // writes it: the service shell, which reads the same switch, never runs
    // another line (an installation that carries it would be refused there).
    if (choix.Mode == TModeProgramme::Installation) {
        if (service) choix.Mode = TModeProgramme::Incorrect;
        return choix;
    }
    if (service)
        choix.Mode = programme == 4 ? TModeProgramme::Service : TModeProgramme::Incorrect;
    else if (avecTerminal || !ecranDisponible)
        choix.Mode = programme == 2 ? TModeProgramme::Terminal : TModeProgramme::Incorrect;
    else
        choix.Mode = TModeProgramme::Fenetre;
    return choix;
}

bool EcranDisponible(const QProcessEnvironment& environnement) {
    return !environnement.value(QStringLiteral("DISPLAY")).isEmpty() ||
           !environnement.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}
