/*
 * Provides a translation dictionary built from a module's CHAINES and DRC resources, plus a
 * process-wide instance created lazily on the main thread. The dictionary takes part in language
 * changes as a listener. PreparerModule builds the new table and keeps it pending; ModuleChange
 * swaps it in only when the handle matches the pending one. Lookups, customisation and the swap
 * all run under FVerrou. ChargerChaineTraduite falls back to the caller's default whenever there
 * is no dictionary or no text.
 */
#include "Cadre/Traduction/DictionnaireTraductions.h"

#include "Cadre/Traduction/AnalyseChaines.h"
#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Rtl/Ansi.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

// Uses the program's current module, which loads the "Defaut" module at the first call.
TDictionnaireTraductions::TDictionnaireTraductions() : TDictionnaireTraductions(TChangementDeLangue::ModuleDuProgramme()) {}

TDictionnaireTraductions::TDictionnaireTraductions(TypeHandleModule module)
    : TObjetInterfacable(true), FTable(ConstruireTable(module)), FModule(module) {}

bool TDictionnaireTraductions::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IDictionnaireTraductions, INotifiableChangementDeLangue>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

std::unique_ptr<TTableTraductions> TDictionnaireTraductions::ConstruireTable(TypeHandleModule module) {
    auto table = std::make_unique<TTableTraductions>();
    ChargerChaines(QString::fromUtf8(LireRessourceModule(module, QStringLiteral("CHAINES"))), *table);
    // DRC is read only when CHAINES gave at least one entry. Its ids are recorded under
    // kModuleProgramme, not under the module's handle.
    if (table->NombreArticles() > 0)
        AnalyserDRC(AnsiVersTexte(LireRessourceModule(module, QStringLiteral("DRC"))), *table, kModuleProgramme);
    return table;
}

bool TDictionnaireTraductions::PreparerModule(TypeHandleModule module) {
    std::unique_ptr<TTableTraductions> table = ConstruireTable(module);
    // An empty table refuses the module, which stops the whole language change before anything is
    // attached.
    if (table->NombreArticles() == 0) return false;
    QMutexLocker verrou(&FVerrou);
    FTableEnAttente = std::move(table);
    FModuleEnAttente = module;
    return true;
}

void TDictionnaireTraductions::ModuleChange(TypeHandleModule module) {
    QMutexLocker verrou(&FVerrou);
    // Nothing happens when no table is pending or it was prepared for another handle, so the
    // current table stays in use.
    if (!FTableEnAttente || FModuleEnAttente != module) return;
    FTable = std::move(FTableEnAttente);
    FModule = module;
    // The pending table was moved out already; clearing the handle makes a repeated ModuleChange a
    // no-op.
    FModuleEnAttente = 0;
}

QString TDictionnaireTraductions::Traduire(const QString& cle) {
    QMutexLocker verrou(&FVerrou);
    const TTraduction* t = FTable->ChercherTraduction(cle);
    return t ? t->FValeur : QString();
}

QString TDictionnaireTraductions::TraduireRessource(qint32 id, TypeHandleModule module) {
    QMutexLocker verrou(&FVerrou);
    const TTraduction* t = FTable->ChercherTraduction(id, module);
    return t ? t->FValeur : QString();
}

void TDictionnaireTraductions::Personnaliser(IPersonnalisationTraductions& personnalisation) {
    QMutexLocker verrou(&FVerrou);
    FTable->PersonnaliserTraductions(
        [&](const QString&, QString& valeur) { personnalisation.PersonnaliserValeur(valeur); });
}

bool TDictionnaireTraductions::EstCharge() {
    QMutexLocker verrou(&FVerrou);
    // Loaded only when the current module is not kModuleProgramme and both the first string by id
    // and the locale string by key have text.
    return FModule != kModuleProgramme && !TraduireRessource(kIdPremiereChaine, kModuleProgramme).isEmpty() &&
           !Traduire(QString::fromLatin1(ChangementDeLangue_RS_LocaleModuleDeRessources.Identifiant)).isEmpty();
}

namespace {

struct TEtatDictionnaire {
    Ref<IDictionnaireTraductions> Dictionnaire;
    bool EnCreation = false;
    bool Finalise = false;
};
TEtatDictionnaire gEtatDictionnaire;
bool gEnregistre = false;

bool SurLeFilPrincipal() {
    const QCoreApplication* application = QCoreApplication::instance();
    // Without a QCoreApplication, the first thread to ask stands for the main thread; it is fixed
    // once for the process.
    static QThread* const premier = QThread::currentThread();  // the thread of the first lookup
    return QThread::currentThread() == (application ? application->thread() : premier);
}

}  // namespace

Ref<IDictionnaireTraductions> TSingletonDictionnaireTraductions::GetDictionnaire() {
    // The holder is only touched on the main thread: elsewhere the program's own texts answer.
    if (!SurLeFilPrincipal()) return {};
    // Returns the existing dictionary as it is. The result is empty during creation (a reentrant
    // call) or after finalisation, so no new one is built once finalised.
    if (gEtatDictionnaire.Dictionnaire || gEtatDictionnaire.EnCreation || gEtatDictionnaire.Finalise) return gEtatDictionnaire.Dictionnaire;
    gEtatDictionnaire.EnCreation = true;
    Ref<IDictionnaireTraductions> dictionnaire;
    try {
        dictionnaire = CreerRef<TDictionnaireTraductions>();
    } catch (...) {
        gEtatDictionnaire.EnCreation = false;
        // The creation flag is cleared before rethrowing, so a later call can try again.
        throw;
    }
    gEtatDictionnaire.EnCreation = false;
    gEtatDictionnaire.Dictionnaire = dictionnaire;
    // Registered as a listener so that later language changes reach its table.
    TChangementDeLangue::EnregistrerNotifiable(dictionnaire.get());
    if (!gEnregistre) {
        gEnregistre = true;
        // The finaliser is registered only once, even if the dictionary is created again after a
        // failed attempt.
        TClasseFinalisable::Enregistrer(&Finaliser);
    }
    return dictionnaire;
}

void TSingletonDictionnaireTraductions::Finaliser() {
    const Ref<IDictionnaireTraductions> dictionnaire = std::move(gEtatDictionnaire.Dictionnaire);
    gEtatDictionnaire.Dictionnaire = {};
    // Keeps GetDictionnaire from building a new dictionary after finalisation.
    gEtatDictionnaire.Finalise = true;
    if (dictionnaire) TChangementDeLangue::DesenregistrerNotifiable(dictionnaire.get());
}

QString ChargerChaineTraduite(const char* identifiant, const QString& defaut) {
    const Ref<IDictionnaireTraductions> dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    if (!dictionnaire) return defaut;
    const QString texte = dictionnaire->Traduire(QString::fromLatin1(identifiant));
    // An empty translation counts as missing, so the default is returned.
    return texte.isEmpty() ? defaut : texte;
}

void VerifierModuleDeRessources() {
    const Ref<IDictionnaireTraductions> dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    // Raises when there is no dictionary, which includes any call made off the main thread.
    if (!dictionnaire || !dictionnaire->EstCharge())
        throw EInstallationIncorrecte(DictionnaireTraductions_RS_InstallationIncorrecte.Texte());
}
