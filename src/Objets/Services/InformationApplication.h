#pragma once
// The application's identity, registered as a service by the application
// object and read through GetInformationApplication.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/Version.h"

struct IInformationApplication : virtual IInterface {
    ORVO_GUID("{BA438C2C-D1FB-4457-82B3-52BF1C57E4E1}")
    virtual quint8 GetGenre() = 0;
    virtual TypeVersion GetVersion() = 0;
    virtual QString GetNom() = 0;
    virtual QString GetLibelle() = 0;
    virtual QString GetNomEtAnnee() = 0;
    // The title of a version: its first `nombre` numbers, with an extra text.
    virtual QString TitreVersion(const TypeVersion& version, int nombre, const QString& supplement) = 0;
    virtual QString GetProduit() = 0;
    virtual QString GetComposant() = 0;
    virtual QString GetAnnee() = 0;
    virtual QString GetPays() = 0;
    virtual qint32 GetValeur() = 0;
};

inline Ref<IInformationApplication> GetInformationApplication() { return GetService<IInformationApplication>(); }
