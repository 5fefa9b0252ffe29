#pragma once
// The event journals, registered as a service by the application object;
// the application framework implements them (Cadre/Journaux).

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Plateforme/Rtl/ChaineRessource.h"

class TStream;

// The journals' priority texts that their callers pass.
ORVO_CHAINE_RESSOURCE(I_JournalEvenements, PrioriteInfo, u"Informations")
ORVO_CHAINE_RESSOURCE(I_JournalEvenements, PrioriteWarning, u"Avertissement")
ORVO_CHAINE_RESSOURCE(I_JournalEvenements, PrioriteErreur, u"Anomalie")
ORVO_CHAINE_RESSOURCE(I_JournalEvenements, PrioriteSuccesSecurite, u"SuccesSecurite")
ORVO_CHAINE_RESSOURCE(I_JournalEvenements, PrioriteEchecSecurite, u"EchecSecurite")

// The two journals: the HTML file, and the machine's journal (syslog here,
// where the kind keeps its historical name).
enum TypeGenreJournalEvenement { GJE_HTML = 0, GJE_Windows = 1 };

// One journal. No operation reports a failure to its caller.
struct IJournalEvenements : virtual IInterface {
    ORVO_GUID("{BE4C30A3-9420-45EA-9283-8518D5A630CE}")
    virtual void AjouterEvenement(const QString& categorie, const QString& priorite, const QString& information,
                                  const QString& detail, quint32 niveau) = 0;
    virtual void DeclarerCategorie(const QString& identifiant, const QString& nom, const QString& description,
                                   bool obligatoire, quint32 niveauActivationMax, quint32 niveauActivation) = 0;
    virtual void Afficher() = 0;
    virtual void SetNiveauActivation(const QString& categorie, quint32 niveau) = 0;
};

// A journal kept in a file.
struct IJournalEvenementsFichier : virtual IJournalEvenements {
    ORVO_GUID("{EA277627-289A-4434-93DA-8AB7513BAA7A}")
    virtual QString GetNomFichier() = 0;
    // The open file, borrowed; nil while none is open.
    virtual TStream* GetFlux() = 0;
    virtual qint32 GetNombreMaxSauvegardes() = 0;
    virtual void SetNombreMaxSauvegardes(qint32 nombre) = 0;
};

// Both journals. Journals that only record events (test doubles) implement
// AjouterEvenement alone: the other operations do nothing by default.
struct IJournauxEvenements : virtual IInterface {
    ORVO_GUID("{1BDF5D05-4FA1-4F53-8A36-8E61D8EABA88}")
    virtual void CreerJournaux() {}
    // Adds one event to every active journal; nothing when none is active.
    virtual void AjouterEvenement(const QString& categorie, const QString& priorite, const QString& information,
                                  const QString& detail, quint32 niveau) = 0;
    virtual void DeclarerCategorie(const QString& /*identifiant*/, const QString& /*nom*/,
                                   const QString& /*description*/, bool /*obligatoire*/,
                                   quint32 /*niveauActivationMax*/, quint32 /*niveauActivation*/) {}
    virtual void SetNiveauActivation(const QString& /*categorie*/, quint32 /*niveau*/) {}
    virtual void SetJournalActif(TypeGenreJournalEvenement /*genre*/, bool /*actif*/) {}
    virtual Ref<IJournalEvenements> GetJournal(TypeGenreJournalEvenement /*genre*/) { return {}; }
    virtual QString GetNomFichier(TypeGenreJournalEvenement /*genre*/) { return {}; }
    virtual TStream* GetFlux(TypeGenreJournalEvenement /*genre*/) { return nullptr; }
    virtual void Afficher(TypeGenreJournalEvenement /*genre*/) {}
};

inline Ref<IJournauxEvenements> GetJournauxEvenements() { return GetService<IJournauxEvenements>(); }
inline bool TryGetJournauxEvenements(Ref<IJournauxEvenements>& journaux) { return TryGetService(journaux); }
