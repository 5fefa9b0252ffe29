/*
 * Helpers for the connection windows: they store a server address and start connecting, read the
 * relay's version, and trim typed text.
 */
#include "RelaisIhm/CadresConnexion/ConnexionServeur.h"

#include "Relais/Identite/InformationApplicationZEB.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Relais/Interfaces/InterfaceDemarrage.h"

// Without a connection-information service nothing is stored, but the connection still starts; a
// version that is not given leaves the stored one unchanged.
void ConnecterAuServeur(const QString& adresse, const QString& port, const std::optional<TypeVersion>& version) {
    if (const Ref<IInformationsConnexion> infos = GetInformationsConnexion()) {
        infos->SetAdresseServeur(adresse);
        infos->SetPortServeur(port);
        if (version) infos->SetVersionServeur(*version);
    }
    LancerConnexion();
}

void LancerConnexion() {
    // The two settings are independent: either one is skipped when its own service is missing.
    if (const Ref<IPersonnalisationRazide> demarrage = GetPersonnalisationRazide()) demarrage->SetEtat(ER_Connexion);
    if (const Ref<IInformationsConnexion> infos = GetInformationsConnexion()) infos->SetReconnexionAutomatique(false);
}

TypeVersion VersionRelais() {
    const Ref<IInformationApplication> identite = GetInformationApplication();
    return identite ? identite->GetVersion() : TInformationApplicationZEB::VersionZEB();
}

// Strips every character whose code is at most a space's, so tabs, line breaks and other control
// characters go too; for example "\t ab \n" gives "ab".
QString RognerSaisie(const QString& texte) {
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte.at(debut).unicode() <= u' ') ++debut;
    while (fin > debut && texte.at(fin - 1).unicode() <= u' ') --fin;
    return texte.mid(debut, fin - debut);
}
