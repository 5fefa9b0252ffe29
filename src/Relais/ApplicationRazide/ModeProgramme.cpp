#include "Relais/ApplicationRazide/ModeProgramme.h"

namespace {

bool EstOption(const QString& parametre) {
    return parametre.size() > 1 && (parametre.front() == u'-' || parametre.front() == u'/');
}

bool EstOptionNommee(const QString& parametre, QStringView nom) {
    return EstOption(parametre) && QStringView(parametre).mid(1).compare(nom, Qt::CaseInsensitive) == 0;
}

// The options that install or remove a service, which the application treats.
bool EstOptionService(const QString& parametre) {
    for (const char16_t* nom : {u"InstallerServiceNT", u"DesinstallerServiceNT", u"DesinstallerServicesNTOrvo"})
        if (EstOptionNommee(parametre, nom)) return true;
    return false;
}

}  // namespace

TChoixMode ChoisirMode(const QStringList& parametres, bool ecranDisponible) {
    TChoixMode choix;
    const QString terminal = QString::fromUtf16(kOptionTerminal);
    bool avecTerminal = false, service = false;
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
                if (EstOptionNommee(parametre, u"svc")) service = true;
                ++programme;
            }
        }
        choix.Parametres << parametre;
    }
    if (choix.Mode == TModeProgramme::Installation) return choix;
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
