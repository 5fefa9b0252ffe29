#pragma once
// Language modules: Qt binary resource files ("fr.rcc") registered at run
// time. Each registered module has a handle of its own and its resources
// lie under a root of their own; the module attached to the program is the
// one its texts, pictures and help pages come from. Handle 1 stands for the
// program itself (no module attached).

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class TCustomTraceur;

using TypeHandleModule = quint32;
inline constexpr TypeHandleModule kModuleProgramme = 1;

// The path of a resource of a module (":/langue/<handle>/<nom>").
QString CheminRessourceModule(TypeHandleModule module, const QString& nom);
// The bytes of a resource of a module; empty when it has none.
QByteArray LireRessourceModule(TypeHandleModule module, const QString& nom);

// The module attached to the program, kModuleProgramme when none is.
TypeHandleModule ModuleAttache();
// Its resource (the program's pictures, help pages...).
inline QByteArray LireRessourceProgramme(const QString& nom) { return LireRessourceModule(ModuleAttache(), nom); }

class TModuleDeRessources {
public:
    // The traceur is borrowed and may be nil.
    TModuleDeRessources(const QString& nomFichier, TCustomTraceur* traceur);
    // Unregisters the module it still holds.
    ~TModuleDeRessources();
    TModuleDeRessources(const TModuleDeRessources&) = delete;
    TModuleDeRessources& operator=(const TModuleDeRessources&) = delete;

    const QString& NomFichier() const { return FNomFichier; }

    // Registers the file at the first call and keeps it; 0 when it is not a
    // resource file. With appelantProprietaire the caller takes the module
    // and the object forgets it (a next call registers it again).
    TypeHandleModule Handle(bool appelantProprietaire);
    // Makes the module the program's: the previous one is unregistered.
    void AttacherATousLesModules();
    // Refreshes the file from the folder URL (ModuleDeRessourcesMaj.cpp);
    // true when it is up to date afterwards. Raises EExceptionWinhttp when
    // the server cannot be reached.
    bool MettreAJour(const QString& cheminMiseAJour);

private:
    void Tracer(const QString& texte) const;

    QString FNomFichier;
    TCustomTraceur* FTraceur;         // borrowed, may be nil
    TypeHandleModule FDernierHandle = 0;  // registered and not handed over
};
