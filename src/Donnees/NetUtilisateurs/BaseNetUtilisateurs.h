#pragma once
// What the user-base formats see of the network user base, beyond what every
// format sees (IBaseNetFichier): the record tables the old format fills, and
// the converter that brings old records to the current layout.

#include "Donnees/NetFormat/FichierNet.h"
#include "Donnees/Utilisateurs/BaseXiUtilisateurs.h"

// Brings records of an older version (1.0.0.n, n the record version) to the
// current layout.
struct IConvertisseurEnregistrementsUtilisateurs : virtual IInterface {
    ORVO_GUID("{6AC0E17F-A894-4693-964C-2F83CE8317C1}")
    virtual void ConvertirProfil(const TypeVersion& version, TypeProfilServeur& profil) = 0;
    virtual void ConvertirGroupe(const TypeVersion& version, TypeGroupeUtilisateurs& groupe) = 0;
};

struct IBaseNetUtilisateurs : virtual IInterface {
    ORVO_GUID("{160670B9-5E74-4AA9-A136-CEFDC61078E3}")
    // The record tables the base's net tables are bound to.
    virtual TBaseXiUtilisateurs& BaseUtilisateurs() = 0;
    // Null when the base has none.
    virtual IConvertisseurEnregistrementsUtilisateurs* ConvertisseurEnregistrements() = 0;
};

// The data names of the user base's tables, in the order the base creates
// them and the streams carry them.
namespace NomsTablesUtilisateurs {
inline const QString kProfils = QStringLiteral("ProfilServeur");
inline const QString kUtilisateurs = QStringLiteral("Utilisateur");
inline const QString kGroupes = QStringLiteral("GroupeUtilisateurs");
inline const QString kAffectations = QStringLiteral("AffectationUtilisateur");
}  // namespace NomsTablesUtilisateurs
