#pragma once
// The language module and the skin file that the build made
// (ORVO_DOSSIER_MODULE_LANGUE), registered for a test's length.

#include <QString>

// The folder of the built fr.rcc and ZEBSkin2011.skn.
QString DossierRessourcesConstruites();

// Registers a resource file under its own root; unregisters it at the end.
class TRessourceEnregistree {
public:
    TRessourceEnregistree(const QString& fichier, const QString& racine);
    ~TRessourceEnregistree();
    TRessourceEnregistree(const TRessourceEnregistree&) = delete;
    TRessourceEnregistree& operator=(const TRessourceEnregistree&) = delete;

    bool Enregistree() const { return FEnregistree; }

private:
    QString FFichier, FRacine;
    bool FEnregistree;
};
