#pragma once
// A service registered for a scope's duration: its GUIDs are taken back when
// the scope ends, on every path (a failed assertion or an exception
// included), so that the next test, or the same one repeated, finds the
// registry as it was. A GUID already held raises, as the registry does, and
// leaves nothing registered.

#include "Objets/Noyau/DictionnaireExtensions.h"

#include <initializer_list>
#include <vector>

class TServiceEnPlace {
public:
    TServiceEnPlace(const TGUID& guid, IInterface* service) : TServiceEnPlace({guid}, service) {}
    TServiceEnPlace(std::initializer_list<TGUID> guids, IInterface* service) : FGuids(guids), FService(service) {
        Remettre();
    }
    ~TServiceEnPlace() { Retirer(); }
    TServiceEnPlace(const TServiceEnPlace&) = delete;
    TServiceEnPlace& operator=(const TServiceEnPlace&) = delete;

    // Takes the GUIDs back before the scope ends (a test that goes on
    // without the service, or with another in its place); only those that
    // still hold this service.
    void Retirer() {
        for (const TGUID& guid : FTenus)
            if (TSingletonDictionnaireExtensions::GetExtension(guid).get() == FService)
                TSingletonDictionnaireExtensions::SupprimerExtension(guid);
        FTenus.clear();
    }
    // Registers the service again after Retirer.
    void Remettre() {
        try {
            for (const TGUID& guid : FGuids) {
                TSingletonDictionnaireExtensions::AjouterExtension(guid, FService);
                FTenus.push_back(guid);
            }
        } catch (...) {
            Retirer();
            throw;
        }
    }

private:
    const std::vector<TGUID> FGuids;
    IInterface* const FService;
    std::vector<TGUID> FTenus;
};
