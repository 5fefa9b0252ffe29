#pragma once
// The translation dictionary: every resource string of the program is
// answered from it. Its table is built from the language module: the texts
// of "CHAINES", then the ids of the program's map "DRC" (which also gives
// the program's own text of a string the module does not translate). It
// follows language changes as a listener of TChangementDeLangue.

#include "Cadre/Traduction/ChangementDeLangue.h"
#include "Cadre/Traduction/TableTraductions.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QRecursiveMutex>
#include <QString>
#include <memory>

ORVO_CHAINE_RESSOURCE(ChangementDeLangue, LocaleModuleDeRessources, u"1036")
ORVO_CHAINE_RESSOURCE(DictionnaireTraductions, InstallationIncorrecte,
                      u"Installation incorrecte : impossible de charger le module de ressources.")

class EInstallationIncorrecte : public Exception {
    ORVO_EXCEPTION(EInstallationIncorrecte, Exception)
};

// The id the map gives its first string: a module that carries the map
// answers it.
inline constexpr qint32 kIdPremiereChaine = 65535;

struct IPersonnalisationTraductions : virtual IInterface {
    ORVO_GUID("{A35DF146-8576-4B6C-9356-0EA39E5B0831}")
    virtual void PersonnaliserValeur(QString& valeur) = 0;
};

struct IDictionnaireTraductions : virtual INotifiableChangementDeLangue {
    ORVO_GUID("{78D992CA-0BA9-4117-9B85-4B7B3A511AAF}")
    // The text of an identifier (any letter case); empty when unknown.
    virtual QString Traduire(const QString& cle) = 0;
    virtual QString TraduireRessource(qint32 id, TypeHandleModule module) = 0;
    virtual void Personnaliser(IPersonnalisationTraductions& personnalisation) = 0;
    // A language module other than the program is current and carries both
    // the program's map and its texts.
    virtual bool EstCharge() = 0;
};

class TDictionnaireTraductions : public TObjetInterfacable, public virtual IDictionnaireTraductions {
    ORVO_CLASSE(TDictionnaireTraductions, TObjetInterfacable)

public:
    // Built from the program's module (ModuleDuProgramme, which loads it the
    // first time).
    TDictionnaireTraductions();
    // Built from the given module (tests).
    explicit TDictionnaireTraductions(TypeHandleModule module);

    bool PreparerModule(TypeHandleModule module) override;
    void ModuleChange(TypeHandleModule module) override;
    QString Traduire(const QString& cle) override;
    QString TraduireRessource(qint32 id, TypeHandleModule module) override;
    void Personnaliser(IPersonnalisationTraductions& personnalisation) override;
    bool EstCharge() override;

    // The table of a module: its CHAINES, then, when they hold a text, its DRC.
    static std::unique_ptr<TTableTraductions> ConstruireTable(TypeHandleModule module);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    QRecursiveMutex FVerrou;
    std::unique_ptr<TTableTraductions> FTable;
    TypeHandleModule FModule;
    std::unique_ptr<TTableTraductions> FTableEnAttente;
    TypeHandleModule FModuleEnAttente = 0;
};

class TSingletonDictionnaireTraductions : public TClasseNonInstanciable {
public:
    // The process's dictionary, created at the first call on the main thread
    // (which loads the language module); nil on another thread (whose
    // lookups answer the program's own texts), during its creation, and
    // after finalisation.
    static Ref<IDictionnaireTraductions> GetDictionnaire();

private:
    static void Finaliser();
};

// The text of a resource string: the dictionary's, else the program's own.
QString ChargerChaineTraduite(const char* identifiant, const QString& defaut);

// Raises EInstallationIncorrecte (its text above) when no language module
// is loaded: the program does not start without one.
void VerifierModuleDeRessources();
