/*
 * Keeps a process-wide registry of language modules registered with QResource, each under its own
 * root "/langue/<handle>", and records which one is attached to the program. TModuleDeRessources
 * registers its file lazily through Handle and holds the handle until it hands it over.
 * AttacherATousLesModules hands it to the registry, which unregisters it when another module is
 * attached or when the registry is destroyed.
 */
#include "Cadre/Traduction/ModuleDeRessources.h"

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Traces/Traceur.h"

#include <QFile>
#include <QHash>
#include <QResource>

namespace {

// The registered modules by handle (their file, to unregister them), and the
// one attached to the program.
struct TModulesEnregistres {
    // Unregisters every module still listed, the attached one included, so none outlives the
    // registry.
    ~TModulesEnregistres() {
        for (auto it = Fichiers.cbegin(); it != Fichiers.cend(); ++it)
            QResource::unregisterResource(it.value(), Racine(it.key()));
    }
    static QString Racine(TypeHandleModule h) { return QStringLiteral("/langue/%1").arg(h); }

    QHash<TypeHandleModule, QString> Fichiers;
    // Handles start after kModuleProgramme, so no module can take 1, and 0 is left to mean a
    // failed registration.
    TypeHandleModule Prochain = kModuleProgramme + 1;
    TypeHandleModule Attache = kModuleProgramme;
};

TEtatProcessus<TModulesEnregistres> gModules;
void FinaliserModules() { gModules.Liberer(); }
TModulesEnregistres& Modules() { return gModules.Obtenir(&FinaliserModules); }

TypeHandleModule Enregistrer(const QString& fichier) {
    TModulesEnregistres& m = Modules();
    // The number is consumed only when registration succeeds: a failed file leaves Prochain
    // unchanged for the next try.
    const TypeHandleModule h = m.Prochain;
    if (!QResource::registerResource(fichier, TModulesEnregistres::Racine(h))) return 0;
    ++m.Prochain;
    m.Fichiers.insert(h, fichier);
    return h;
}

void Desenregistrer(TypeHandleModule h) {
    TModulesEnregistres& m = Modules();
    const auto it = m.Fichiers.constFind(h);
    if (it == m.Fichiers.cend()) return;
    QResource::unregisterResource(it.value(), TModulesEnregistres::Racine(h));
    m.Fichiers.erase(it);
}

}  // namespace

QString CheminRessourceModule(TypeHandleModule module, const QString& nom) {
    return u':' + TModulesEnregistres::Racine(module) + u'/' + nom;
}

QByteArray LireRessourceModule(TypeHandleModule module, const QString& nom) {
    // The program has no registered root, so it answers empty bytes.
    if (module == kModuleProgramme) return {};
    QFile f(CheminRessourceModule(module, nom));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TypeHandleModule ModuleAttache() { return Modules().Attache; }

TModuleDeRessources::TModuleDeRessources(const QString& nomFichier, TCustomTraceur* traceur)
    : FNomFichier(nomFichier), FTraceur(traceur) {}

TModuleDeRessources::~TModuleDeRessources() {
    if (FDernierHandle != 0) Desenregistrer(FDernierHandle);
}

TypeHandleModule TModuleDeRessources::Handle(bool appelantProprietaire) {
    if (FDernierHandle == 0) FDernierHandle = Enregistrer(FNomFichier);
    const TypeHandleModule h = FDernierHandle;
    // Clearing the field hands ownership over, and the destructor then leaves the module
    // registered.
    if (appelantProprietaire) FDernierHandle = 0;
    return h;
}

void TModuleDeRessources::AttacherATousLesModules() {
    const TypeHandleModule h = Handle(true);
    if (h == 0) return;
    TModulesEnregistres& m = Modules();
    // kModuleProgramme was never registered, and re-attaching the same handle must keep it, so
    // only a different earlier module is unregistered.
    if (m.Attache != kModuleProgramme && m.Attache != h) Desenregistrer(m.Attache);
    m.Attache = h;
}

void TModuleDeRessources::Tracer(const QString& texte) const {
    if (FTraceur) FTraceur->TracerChaine(texte);
}
