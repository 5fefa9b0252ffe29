#pragma once
// The choice and loading of the language module: the module that
// "Config.lng" names for a locale (refreshed first from its update location
// when it gives one) becomes the program's, and the registered listeners are
// told before (they may refuse it) and after the change.

#include "Cadre/Traduction/ModuleDeRessources.h"
#include "Objets/Noyau/DictionnaireExtensions.h"

#include <QLocale>
#include <QString>
#include <optional>

class TCustomTraceur;

struct INotifiableChangementDeLangue : virtual IInterface {
    ORVO_GUID("{6A839580-0498-4E00-B216-1882F1485993}")
    // False refuses the new module.
    virtual bool PreparerModule(TypeHandleModule module) = 0;
    // The module is now the program's.
    virtual void ModuleChange(TypeHandleModule module) = 0;
};

class TChangementDeLangue : public TClasseNonInstanciable {
public:
    static bool EnregistrerNotifiable(INotifiableChangementDeLangue* notifiable);
    static bool DesenregistrerNotifiable(INotifiableChangementDeLangue* notifiable);

    static bool MenuChangementDeLangueAutorise();

    // Loads the module file (refreshed first when "Config.lng" gives an
    // update location); false when it cannot be loaded or is refused.
    static bool ChargerModuleDeRessources(const QString& fichier, TCustomTraceur* traceur);
    // The same for the module of a locale (none: at start, "Defaut");
    // false when "Config.lng" names none.
    static bool ChargerModuleDeRessources(const std::optional<QLocale>& locale, TCustomTraceur* traceur);
    // The full path of the module of a locale; empty when "Config.lng" is
    // missing or empty. Raises EConfigLngIncorrect when no line matches.
    static QString NomModulePourLaLocale(const std::optional<QLocale>& locale, bool avecVerifPresence);

    // The program's module, the module of "Defaut" being loaded at the first
    // call: what every lookup of the program's resources asks first. A
    // module that cannot be loaded leaves the program without one.
    static TypeHandleModule ModuleDuProgramme();

    // The text of "Config.lng", read at the first need and kept.
    static QString ContenuConfigLng();
    // Forgets that text and the first load (tests).
    static void Reinitialiser();
};
