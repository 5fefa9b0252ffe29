/*
 * Holds the process-wide language state and loads modules into it. That state is the cached
 * Config.lng text, whether the start module was already asked for, and the registered listeners.
 * Loading is a two-phase handshake. Every listener's PreparerModule must accept the new handle
 * before the module is attached to all modules; only then is each listener told through
 * ModuleChange. The state is created on first use and freed by FinaliserEtat.
 */
#include "Cadre/Traduction/ChangementDeLangue.h"

#include "Cadre/Traduction/ConfigLng.h"
#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Outils/RepertoireApplication.h"

#include <QFile>
#include <QList>

namespace {

struct TEtatLangue {
    std::optional<QString> ConfigLng;
    bool ModuleDemande = false;
    // Borrowed: listeners unregister themselves before they go.
    QList<INotifiableChangementDeLangue*> Notifiables;
};

TEtatProcessus<TEtatLangue> gEtat;
void FinaliserEtat() { gEtat.Liberer(); }
TEtatLangue& Etat() { return gEtat.Obtenir(&FinaliserEtat); }

bool Charger(const QString& fichier, const QString& cheminMiseAJour, TCustomTraceur* traceur) {
    TModuleDeRessources module(fichier, traceur);
    if (!cheminMiseAJour.isEmpty()) {
        try {
            // A failed refresh is swallowed, so the local file, when present, is loaded as it
            // stands.
            module.MettreAJour(cheminMiseAJour);
        } catch (...) {
            // The local file, when there is one, is used as it is.
        }
    }
    const TypeHandleModule h = module.Handle(false);
    if (h == 0) return false;
    // The list is copied, so a listener that unregisters during a callback does not alter the list
    // being walked.
    const QList<INotifiableChangementDeLangue*> notifiables = Etat().Notifiables;
    for (INotifiableChangementDeLangue* n : notifiables)
        if (!n->PreparerModule(h)) return false;
    module.AttacherATousLesModules();
    for (INotifiableChangementDeLangue* n : notifiables) n->ModuleChange(h);
    return true;
}

}  // namespace

bool TChangementDeLangue::EnregistrerNotifiable(INotifiableChangementDeLangue* notifiable) {
    // Null and duplicate listeners are refused, so each listener hears of a change once.
    if (!notifiable || Etat().Notifiables.contains(notifiable)) return false;
    Etat().Notifiables.append(notifiable);
    return true;
}

bool TChangementDeLangue::DesenregistrerNotifiable(INotifiableChangementDeLangue* notifiable) {
    return Etat().Notifiables.removeOne(notifiable);
}

bool TChangementDeLangue::MenuChangementDeLangueAutorise() {
    return MenuChangementDeLangueConfigLng(ContenuConfigLng());
}

bool TChangementDeLangue::ChargerModuleDeRessources(const QString& fichier, TCustomTraceur* traceur) {
    return Charger(fichier, CheminMiseAJourConfigLng(ContenuConfigLng()), traceur);
}

bool TChangementDeLangue::ChargerModuleDeRessources(const std::optional<QLocale>& locale,
                                                    TCustomTraceur* traceur) {
    const QString fichier = NomModulePourLaLocale(locale, true);
    // When Config.lng maps the locale to no file (missing or empty text), the result is false
    // without any load attempt.
    return !fichier.isEmpty() && ChargerModuleDeRessources(fichier, traceur);
}

QString TChangementDeLangue::NomModulePourLaLocale(const std::optional<QLocale>& locale, bool avecVerifPresence) {
    return ChercherModuleDeRessources(ContenuConfigLng(), CandidatsLocale(locale), avecVerifPresence,
                                      RepertoireApplication());
}

TypeHandleModule TChangementDeLangue::ModuleDuProgramme() {
    TEtatLangue& etat = Etat();
    if (!etat.ModuleDemande) {
        // The flag is set before the attempt, so a load that fails or throws is not retried by
        // later calls; only Reinitialiser clears it.
        etat.ModuleDemande = true;
        try {
            ChargerModuleDeRessources(std::nullopt, nullptr);
        } catch (...) {
            // "Config.lng" incorrect: the program has no module, and says so at start.
        }
    }
    return ModuleAttache();
}

QString TChangementDeLangue::ContenuConfigLng() {
    TEtatLangue& etat = Etat();
    if (!etat.ConfigLng) {
        QFile f(RepertoireApplication() + QStringLiteral("Config.lng"));
        // A missing or unreadable file is cached as an empty text, so it is not read again until
        // Reinitialiser.
        etat.ConfigLng = f.open(QIODevice::ReadOnly) ? DecoderConfigLng(f.readAll()) : QString();
    }
    return *etat.ConfigLng;
}

void TChangementDeLangue::Reinitialiser() {
    TEtatLangue& etat = Etat();
    etat.ConfigLng.reset();
    etat.ModuleDemande = false;
}
