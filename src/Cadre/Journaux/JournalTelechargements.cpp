/*
 * Sends a refusal to the registered journals as a warning of level 1. When no journals are
 * registered, the event is dropped without a trace.
 */
#include "Cadre/Journaux/JournalTelechargements.h"

#include "Objets/Services/JournauxEvenements.h"

void JournaliserRefusTelechargement(const QString& information, const QString& detail) {
    Ref<IJournauxEvenements> journaux;
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(QStringLiteral("Sécurité"), I_JournalEvenements_RS_PrioriteWarning.Texte(),
                                   information, detail, 1);
}
