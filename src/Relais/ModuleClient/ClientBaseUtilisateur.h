#pragma once
// The process's client components through which the user base is reached:
// the primary one (the relay's link to the data server) and a secondary
// one, each borrowed. The one answered is the first whose TCP link is up.

#include "Objets/Noyau/ClasseFinalisable.h"

class THvClient;

class ClientBaseUtilisateur : public TClasseNonInstanciable {
public:
    static void SetClientPrimaire(THvClient* client);
    static void SetClientSecondaire(THvClient* client);
    // Nil when neither link is up.
    static THvClient* GetClient();
    static THvClient* ClientPrimaire();
};
