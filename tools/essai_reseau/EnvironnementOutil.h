#pragma once
// What a network tool puts in the registry while it works: the headless
// user interface and an interlocutor manager, both taken out (the manager
// emptied, the objects freed later freed) when the object goes.

#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Objets/Services/SansEcran.h"

#include <functional>

class TEnvironnementOutil {
public:
    TEnvironnementOutil();
    ~TEnvironnementOutil();
    TEnvironnementOutil(const TEnvironnementOutil&) = delete;
    TEnvironnementOutil& operator=(const TEnvironnementOutil&) = delete;

    TGestionnaireInterlocuteurs& Gestionnaire() { return *FGestionnaire; }

private:
    const Ref<TServicesInterfaceUtilisateurSansEcran> FUi;
    const Ref<TGestionnaireInterlocuteurs> FGestionnaire;
};

// The heap kept between messages: each login has the user base written into
// (and read from) fresh blocks of some hundred kilobytes, which the C library
// would give back to the system at each free and take again, page by page,
// at the next login. The load tools call it first.
void GarderTasEntreMessages();

// Keeps the heap, initialises the libraries and declares the tools' orders, runs the tool,
// then finalises. An exception out of it is told on the error output
// ("programme : message") and answered with code 1.
int ExecuterOutil(const QString& programme, const std::function<int()>& outil);
