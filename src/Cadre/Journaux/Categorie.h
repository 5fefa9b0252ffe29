#pragma once
// A category of events as a journal knows it, and the categories whose
// numbers the system journal presets.

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>

ORVO_CHAINE_RESSOURCE(ConstJournalEvenements, IdDivers, u"Divers")
ORVO_CHAINE_RESSOURCE(ConstJournalEvenements, IdBase, u"Base")
ORVO_CHAINE_RESSOURCE(ConstJournalEvenements, IdArchivage, u"Archivage")
ORVO_CHAINE_RESSOURCE(ConstJournalEvenements, IdSauvegarde, u"Sauvegarde")
ORVO_CHAINE_RESSOURCE(ConstJournalEvenements, IdAnalyse, u"Analyse")
ORVO_CHAINE_RESSOURCE(ConstJournalEvenements, IdTacheDeFond, u"TacheDeFond")
ORVO_CHAINE_RESSOURCE(ConstJournalEvenements, IdAntivirus, u"AntiVirus")
ORVO_CHAINE_RESSOURCE(ConstJournalEvenements, IdExport, u"Export")

struct TCategorie {
    QString FIdent;
    QString FNom;  // shown in the journal
    QString FDescription;
    bool FObligatoire = false;
    quint32 FNiveauActivation = 0;
    quint32 FNiveauActivationMax = 0;
};
