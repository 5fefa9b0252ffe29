#pragma once
// The event journals, registered as a service by the application object.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Plateforme/Rtl/ChaineRessource.h"

// The journals' priority texts that their callers pass.
ORVO_CHAINE_RESSOURCE(I_JournalEvenements, PrioriteInfo, u"Informations")
ORVO_CHAINE_RESSOURCE(I_JournalEvenements, PrioriteErreur, u"Anomalie")

struct IJournauxEvenements : virtual IInterface {
    ORVO_GUID("{1BDF5D05-4FA1-4F53-8A36-8E61D8EABA88}")
    // Adds one event to every active journal; nothing when none is active.
    virtual void AjouterEvenement(const QString& categorie, const QString& priorite, const QString& information,
                                  const QString& detail, quint32 niveau) = 0;
};

inline Ref<IJournauxEvenements> GetJournauxEvenements() { return GetService<IJournauxEvenements>(); }
inline bool TryGetJournauxEvenements(Ref<IJournauxEvenements>& journaux) { return TryGetService(journaux); }
