#pragma once
// What a network base tells its data of itself: its versions and its state
// set (creation options and run-time states together, 32 bits).

#include "Objets/Outils/Version.h"

#include "Plateforme/Rtl/Interface.h"

enum TypeEtatNetBase : quint8 {
    ENB_LectureEnCours = 0,
    ENB_CreationEnCours = 2,
    ENB_ConversionNecessaire = 3,
    ENB_EnvoiPartiel = 8,
    ENB_Copie = 9,
    ENB_CreerFichiersManquants = 10,
    ENB_LectureFluxAgglomere = 11,
    ENB_LectureCommeFichier = 12,
    ENB_IdentifiantMasque = 13,
    ENB_EcritureEnCours = 14,
    ENB_Chargee = 15,
    ENB_SansNotificationSession = 17,
};

// A set of states, one bit per element.
using TypeEnsembleEtatsNetBase = quint32;

constexpr TypeEnsembleEtatsNetBase EtatNetBase(TypeEtatNetBase etat) { return TypeEnsembleEtatsNetBase(1) << etat; }
constexpr bool ContientEtat(TypeEnsembleEtatsNetBase ensemble, TypeEtatNetBase etat) {
    return (ensemble & EtatNetBase(etat)) != 0;
}

struct IInfosNetBase : virtual IInterface {
    ORVO_GUID("{21D37BB4-E6E1-4725-A068-48BD8F5B9CF1}")
    virtual TypeVersion VersionFichier() = 0;
    virtual TypeVersion VersionBase() = 0;
    // The program's version of the base.
    virtual TypeVersion VersionCourante() = 0;
    virtual TypeEnsembleEtatsNetBase Etat() = 0;
    // A detached copy.
    virtual bool Copie() = 0;
};
