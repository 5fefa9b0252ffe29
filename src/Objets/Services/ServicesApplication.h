#pragma once
// The table of the cooperative services, by kind and priority. The
// application's message loop runs the S_Defaut services before a message
// when no input is waiting, the S_OnIdle services from its idle handler;
// each kind priority by priority, PS_1 first, each priority in the order of
// registration. Main thread only.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Services/ServiceOrvo.h"

#include <QList>

class TServicesApplication : public TClasseFinalisable {
public:
    enum TypeGenreService { S_Defaut, S_OnIdle };
    enum TypePriorite { PS_1, PS_2, PS_3 };

    // Registers the service (counted) at the end of the list of the kind and
    // priority, taking it out of any other first; switches it on when asked.
    // True when it was not registered before, false when it was moved.
    static bool Ajouter(IServiceOrvo* service, TypeGenreService genre, TypePriorite priorite, bool activer);
    // Takes the service out of the table; it stays as active as it was.
    // False when it was not registered.
    static bool Enlever(IServiceOrvo* service);
    // Runs the active services of the kind. A service added during the pass
    // waits for the next one; one taken out during it is not run. What a
    // service raises ends the pass and goes to the caller; errors it
    // returns are left to its own error event.
    static void Invoquer(TypeGenreService genre);
    // Switches every registered service off.
    static void Arreter();

    // The services registered under a kind and priority, in order.
    static QList<Ref<IServiceOrvo>> Services(TypeGenreService genre, TypePriorite priorite);

private:
    static void Finaliser();
};
