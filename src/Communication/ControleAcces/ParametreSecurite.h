#pragma once
// The kinds of address list and of peer program, shared by the black-listing,
// the parameters text (which names them by their value names) and the
// security panels.

#include "Plateforme/TypeInfo/TypeInfo.h"

enum TypeParametreSecuriteClientServeur : quint8 {
    ParametreSecuriteClientServeur_Erreur,
    ParametreSecuriteClientServeur_Aucune,
    ParametreSecuriteClientServeur_AdresseControlee,
    ParametreSecuriteClientServeur_AdressePrivilegiee,
    ParametreSecuriteClientServeur_AdresseInderdite,
    ParametreSecuriteClientServeur_AdresseServeur,
    ParametreSecuriteClientServeur_AdresseServeurHttp,
    ParametreSecuriteClientServeur_AdresseRazide,
    ParametreSecuriteClientServeur_AdresseServiceWeb,
    ParametreSecuriteClientServeur_AdresseClient,
};
ORVO_ENUM(TypeParametreSecuriteClientServeur, ParametreSecuriteClientServeur_Erreur,
          ParametreSecuriteClientServeur_Aucune, ParametreSecuriteClientServeur_AdresseControlee,
          ParametreSecuriteClientServeur_AdressePrivilegiee, ParametreSecuriteClientServeur_AdresseInderdite,
          ParametreSecuriteClientServeur_AdresseServeur, ParametreSecuriteClientServeur_AdresseServeurHttp,
          ParametreSecuriteClientServeur_AdresseRazide, ParametreSecuriteClientServeur_AdresseServiceWeb,
          ParametreSecuriteClientServeur_AdresseClient)

inline constexpr quint32 kNombreParametresSecurite = 10;
